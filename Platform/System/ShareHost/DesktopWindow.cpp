// SDL draws nothing itself here: each frame the UIKit renderer paints the
// views straight into a streaming texture's pixels (Cairo's ARGB32 is SDL's
// ARGB8888), and SDL puts the texture on screen.

#include "DesktopWindow.h"

#include <Dispatch/DispatchQueue.h>
#include <SDL.h>
#include <UIKit/UIViewAnimation.h>
#include <UIKit/UIViewRenderer.h>
#include <UIKit/UIWindow.h>
#include <cmath>
#include <cstdint>

namespace System {

namespace {

constexpr const char* kErrorDomain = "System.DesktopWindow";
// About 60 frames a second when the display does not pace us itself.
constexpr std::uint64_t kFrameMilliseconds = 16;

Foundation::NSError sdlError(const std::string& what) {
    return Foundation::NSError{kErrorDomain, 1, what + ": " + SDL_GetError()};
}

} // namespace

Foundation::Result<std::shared_ptr<DesktopWindow>>
DesktopWindow::open(const std::string& title, double width, double height) {
    auto desktop = std::make_shared<DesktopWindow>(Key{});
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return sdlError("cannot open the display");

    const int pointWidth = std::max(1, static_cast<int>(std::lround(width)));
    const int pointHeight = std::max(1, static_cast<int>(std::lround(height)));
    desktop->m_window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, pointWidth, pointHeight,
                                             SDL_WINDOW_ALLOW_HIGHDPI));
    if (!desktop->m_window)
        return sdlError("cannot open a window");
    desktop->m_renderer.reset(
        SDL_CreateRenderer(desktop->m_window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
    if (!desktop->m_renderer)
        desktop->m_renderer.reset(
            SDL_CreateRenderer(desktop->m_window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!desktop->m_renderer)
        return sdlError("cannot draw in the window");
    // The display's density: a high-density display gives more pixels than
    // points, and the views are drawn at that many.
    if (SDL_GetRendererOutputSize(desktop->m_renderer.get(), &desktop->m_pixelWidth,
                                  &desktop->m_pixelHeight) != 0 ||
        desktop->m_pixelWidth <= 0 || desktop->m_pixelHeight <= 0) {
        desktop->m_pixelWidth = pointWidth;
        desktop->m_pixelHeight = pointHeight;
    }
    desktop->m_texture.reset(SDL_CreateTexture(desktop->m_renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STREAMING, desktop->m_pixelWidth,
                                               desktop->m_pixelHeight));
    if (!desktop->m_texture)
        return sdlError("cannot make the window's picture");
    return desktop;
}

// SDL's video stays started until the process ends. Stopping it unloads the
// libdbus that SDL opened for the input-method and screen-saver services
// while that library still holds what it allocated, which LeakSanitizer then
// reports as leaks of a library no longer there; the host opens one window
// and ends soon after it closes.
void DesktopWindow::DestroySDL::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}
void DesktopWindow::DestroySDL::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}
void DesktopWindow::DestroySDL::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

Foundation::Status DesktopWindow::run(UIKit::UIWindow& window,
                                      const std::function<bool()>& finished) {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_window.get(), &windowWidth, &windowHeight);
    const UIKit::CGRect screen = window.bounds();
    // SDL gives the mouse in the window's own units; the screen's points may
    // differ from them when the window manager scaled the window.
    auto screenPoint = [&](int x, int y) {
        return UIKit::CGPoint{windowWidth > 0 ? x * screen.size.width / windowWidth : x,
                              windowHeight > 0 ? y * screen.size.height / windowHeight : y};
    };

    UIKit::UIViewRenderer renderer(static_cast<double>(m_pixelWidth) /
                                   std::max(1.0, screen.size.width));
    bool pressed = false;
    while (true) {
        const std::uint64_t frameStart = SDL_GetTicks64();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
            case SDL_QUIT:
                return Foundation::Status::success();
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                    return Foundation::Status::success();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !pressed) {
                    pressed = true;
                    window.sendTouch(UIKit::UITouchPhase::began,
                                     screenPoint(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (pressed)
                    window.sendTouch(UIKit::UITouchPhase::moved,
                                     screenPoint(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && pressed) {
                    pressed = false;
                    window.sendTouch(UIKit::UITouchPhase::ended,
                                     screenPoint(event.button.x, event.button.y));
                }
                break;
            default:
                break;
            }
        }
        // What the touches and the share's loads queued runs now, so the frame
        // below shows its effect.
        Dispatch::runMainQueueUntilIdle();
        if (finished())
            return Foundation::Status::success();
        window.layoutIfNeeded();

        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(m_texture.get(), nullptr, &pixels, &pitch) != 0)
            return sdlError("cannot draw the window's picture");
        const Foundation::Status drawn = renderer.drawIntoPixels(
            window, UIKit::animationClockNow(), static_cast<std::uint8_t*>(pixels), m_pixelWidth,
            m_pixelHeight, pitch);
        SDL_UnlockTexture(m_texture.get());
        if (!drawn.ok())
            return drawn;
        SDL_RenderClear(m_renderer.get());
        SDL_RenderCopy(m_renderer.get(), m_texture.get(), nullptr, nullptr);
        SDL_RenderPresent(m_renderer.get());

        const std::uint64_t spent = SDL_GetTicks64() - frameStart;
        if (spent < kFrameMilliseconds)
            SDL_Delay(static_cast<std::uint32_t>(kFrameMilliseconds - spent));
    }
}

} // namespace System
