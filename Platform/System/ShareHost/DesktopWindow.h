#pragma once
// A desktop window (SDL2) that shows a UIWindow as a phone's screen would: as
// many points as the screen has, at the display's pixel density, redrawn
// about 60 times a second at the animation clock's time. The left mouse
// button is the finger: pressing, dragging and releasing it become touches
// that began, moved and ended, in screen points.
//
// Main thread only: run pumps the main queue between frames, so the share's
// own work goes on while the window is open. The window owns its SDL window,
// renderer and texture and gives them back when it is destroyed (SDL's video
// itself stays started until the process ends: one window per host); it
// keeps no reference to the views it shows. A display that cannot be opened is an NSError from
// open.

#include <Foundation/Result.h>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace UIKit {
class UIWindow;
}

namespace System {

class DesktopWindow {
    // Only open makes a window; the key lets it do so through make_shared.
    struct Key {
        explicit Key() = default;
    };

public:
    explicit DesktopWindow(Key) {}

    // A window titled title, width x height points large.
    static Foundation::Result<std::shared_ptr<DesktopWindow>> open(const std::string& title,
                                                                   double width, double height);
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Shows window until finished() is true after a frame or the person
    // closes the desktop window. A frame: the mouse's events as touches, the
    // main queue run until idle, layout, drawing.
    Foundation::Status run(UIKit::UIWindow& window, const std::function<bool()>& finished);

private:
    // Each is given back to SDL when the window goes, in the reverse of the
    // order they were made in: the texture, the renderer, the window.
    struct DestroySDL {
        void operator()(SDL_Window* window) const;
        void operator()(SDL_Renderer* renderer) const;
        void operator()(SDL_Texture* texture) const;
    };
    std::unique_ptr<SDL_Window, DestroySDL> m_window;
    std::unique_ptr<SDL_Renderer, DestroySDL> m_renderer;
    std::unique_ptr<SDL_Texture, DestroySDL> m_texture;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
};

} // namespace System
