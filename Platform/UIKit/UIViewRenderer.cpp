// Cairo does the drawing, in points: the context's matrix maps a point to
// scale pixels, so every view, path and glyph is given in the units layout
// worked in, and text is laid out by the very calls that measured it.

#include "GraphicsText.h"

#include <Graphics/ArgbPixels.h>
#include <Graphics/Canvas.h>
#include <Graphics/PangoText.h>
#include <Graphics/SymbolPaths.h>
#include <UIKit/UIImage.h>
#include <UIKit/UIImageView.h>
#include <UIKit/UILabel.h>
#include <UIKit/UIViewRenderer.h>
#include <UIKit/UIWindow.h>
#include <algorithm>
#include <cmath>

namespace UIKit {

namespace {

using Graphics::Canvas;
using Graphics::PangoText;

constexpr const char* kErrorDomain = "UIKit.UIViewRenderer";

Foundation::NSError cairoError(cairo_status_t status, const std::string& what) {
    return Foundation::NSError{kErrorDomain, static_cast<long>(status),
                               what + ": " + cairo_status_to_string(status)};
}

Graphics::RGBA graphicsColour(const RGBA& colour) {
    return {colour.red, colour.green, colour.blue, colour.alpha};
}

Graphics::Rect graphicsRect(const CGRect& rect) {
    return {{rect.origin.x, rect.origin.y}, {rect.size.width, rect.size.height}};
}

// The layer's corner radius on the corners its mask names; the canvas cuts a
// radius larger than half a side to half, as Core Animation does.
Canvas::CornerRadii cornerRadii(const CALayer& layer) {
    auto cornerRadius = [&](unsigned corner) {
        return (layer.maskedCorners & corner) ? layer.cornerRadius : 0.0;
    };
    return {cornerRadius(kCALayerMinXMinYCorner), cornerRadius(kCALayerMaxXMinYCorner),
            cornerRadius(kCALayerMaxXMaxYCorner), cornerRadius(kCALayerMinXMaxYCorner)};
}

Canvas::ContentMode contentMode(UIViewContentMode mode) {
    switch (mode) {
    case UIViewContentMode::scaleAspectFit:
        return Canvas::ContentMode::scaleAspectFit;
    case UIViewContentMode::scaleAspectFill:
        return Canvas::ContentMode::scaleAspectFill;
    case UIViewContentMode::center:
        return Canvas::ContentMode::center;
    case UIViewContentMode::scaleToFill:
    case UIViewContentMode::redraw:
        break;
    }
    return Canvas::ContentMode::scaleToFill;
}

// The tint a view draws its template content in: its own, else the nearest
// ancestor's, else the system's blue, as UIKit inherits it.
UIColor effectiveTint(const UIView& view) {
    if (view.tintColor)
        return *view.tintColor;
    for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview())
        if (ancestor->tintColor)
            return *ancestor->tintColor;
    return UIColor::systemBlueColor();
}

} // namespace

// An image's pixels as the canvas draws them, for as long as the image lives.
struct UIViewRenderer::DecodedImage {
    std::weak_ptr<const UIImage> image;
    Graphics::ArgbPixels pixels;
};

struct UIViewRenderer::Drawing {
    UIViewRenderer& renderer;
    Canvas& canvas;
    double time;
    UIUserInterfaceStyle style;

    void draw(const UIView& view) {
        if (view.hidden)
            return;
        const double alpha = std::clamp(view.presentationAlpha(time), 0.0, 1.0);
        if (alpha <= 0)
            return;
        const CGRect frame = view.presentationFrame(time);
        const CGRect bounds{{0, 0}, frame.size};

        canvas.save();
        canvas.translate(frame.origin.x, frame.origin.y);
        // A view's alpha fades its subtree as one picture: overlapping
        // subviews do not show through one another.
        const bool group = alpha < 1;
        if (group)
            canvas.beginGroup();

        if (const auto background = view.presentationBackgroundColor(time)) {
            const RGBA colour = background->resolved(style);
            if (colour.alpha > 0)
                canvas.fillRoundedRect(graphicsRect(bounds), cornerRadii(view.layer()),
                                       graphicsColour(colour));
        }
        if (view.clipsToBounds())
            canvas.clipToRoundedRect(graphicsRect(bounds), cornerRadii(view.layer()));
        if (const auto* label = dynamic_cast<const UILabel*>(&view))
            drawLabel(*label, bounds);
        else if (const auto* imageView = dynamic_cast<const UIImageView*>(&view))
            drawImage(*imageView, bounds);
        for (const auto& subview : view.subviews())
            draw(*subview);

        if (group)
            canvas.endGroup(alpha);
        canvas.restore();
    }

    void drawLabel(const UILabel& label, const CGRect& bounds) {
        if (label.text().empty() || label.font.pointSize() <= 0)
            return;
        const double width = bounds.size.width;
        const PangoText::Lock lock;
        const Graphics::PangoLayoutPtr layout = PangoText::newLayout(lock);
        if (!layout)
            return;
        const PangoText::Alignment alignment = graphicsAlignment(label.textAlignment);
        PangoText::configurePangoLayout(layout.get(), label.text(), graphicsFont(label.font), width,
                                        label.numberOfLines, alignment,
                                        graphicsLineBreak(label.lineBreakMode));
        const PangoText::Measurement measured =
            PangoText::measurePangoLayout(layout.get(), width, label.numberOfLines);

        // A layout without a width of its own is as wide as its text; it is
        // placed by the label's alignment here. One with a width aligns its
        // lines itself.
        const double x = PangoText::lineOffset(layout.get(), width, alignment);
        // The lines sit in the middle of the label's height, as UIKit draws
        // them; lines past numberOfLines are in the layout but not shown.
        const double y = (bounds.size.height - measured.size.height) / 2;
        const Graphics::Rect shown{{0, std::max(0.0, y)},
                                   {width, std::min(bounds.size.height, measured.size.height)}};
        canvas.showText(layout.get(), {x, y}, shown,
                        graphicsColour(label.textColor.resolved(style)));
    }

    void drawImage(const UIImageView& imageView, const CGRect& bounds) {
        const std::shared_ptr<UIImage>& image = imageView.image();
        if (!image)
            return;
        const CGSize size = image->size();
        const Graphics::Rect rect = Canvas::placedContent(
            {size.width, size.height}, graphicsRect(bounds), contentMode(imageView.contentMode));
        if (rect.size.width <= 0 || rect.size.height <= 0)
            return;

        if (const auto& name = image->symbolName()) {
            if (const Graphics::SymbolPath* symbol = Graphics::SymbolPath::named(*name)) {
                canvas.fillSymbol(*symbol, rect,
                                  graphicsColour(effectiveTint(imageView).resolved(style)));
                return;
            }
        }
        if (const DecodedImage* decoded = renderer.decodedImage(image))
            canvas.drawImage(decoded->pixels, rect);
    }
};

UIViewRenderer::UIViewRenderer(CGFloat scale)
    : m_scale(std::isfinite(scale) && scale > 0 ? scale : kDefaultScale) {}

int UIViewRenderer::pixelWidth(const UIWindow& window) const {
    return std::max(1, static_cast<int>(std::lround(window.bounds().size.width * m_scale)));
}

int UIViewRenderer::pixelHeight(const UIWindow& window) const {
    return std::max(1, static_cast<int>(std::lround(window.bounds().size.height * m_scale)));
}

const UIViewRenderer::DecodedImage*
UIViewRenderer::decodedImage(const std::shared_ptr<const UIImage>& image) {
    if (auto found = m_decodedImages.find(image.get()); found != m_decodedImages.end())
        return found->second->pixels.empty() ? nullptr : found->second.get();

    auto decoded = std::make_shared<DecodedImage>();
    decoded->image = image;
    if (const auto pixels = image->decodedRGBAPixels())
        decoded->pixels =
            Graphics::ArgbPixels::fromRGBA(pixels->rgba, pixels->width, pixels->height);
    // An image that cannot be decoded is remembered too, so it is not tried
    // again every frame; it draws nothing.
    const auto& stored = m_decodedImages.emplace(image.get(), std::move(decoded)).first->second;
    return stored->pixels.empty() ? nullptr : stored.get();
}

Foundation::Status UIViewRenderer::drawIntoPixels(const UIWindow& window, double time,
                                                  std::uint8_t* pixels, int width, int height,
                                                  int stride) {
    if (!pixels || width <= 0 || height <= 0 || stride < Canvas::strideForWidth(width))
        return Foundation::NSError{kErrorDomain, CAIRO_STATUS_INVALID_STRIDE,
                                   "the pixels do not hold a picture of that size"};
    Canvas canvas = Canvas::onPixels(pixels, width, height, stride);
    if (const cairo_status_t status = canvas.surfaceStatus(); status != CAIRO_STATUS_SUCCESS)
        return cairoError(status, "cannot draw into the pixels");
    const CGRect bounds = window.bounds();
    if (bounds.size.width > 0 && bounds.size.height > 0)
        canvas.scale(width / bounds.size.width, height / bounds.size.height);

    const UIUserInterfaceStyle style = window.userInterfaceStyle;
    canvas.paint(graphicsColour(UIColor::systemBackgroundColor().resolved(style)));
    // Images that are gone take their pixels with them; another image may
    // since have been made at the same address. None goes while the tree,
    // which holds its images, is drawn.
    std::erase_if(m_decodedImages, [](const auto& entry) { return entry.second->image.expired(); });
    Drawing{*this, canvas, time, style}.draw(window);

    const cairo_status_t status = canvas.status();
    canvas.flush();
    if (status != CAIRO_STATUS_SUCCESS)
        return cairoError(status, "cannot draw the views");
    return Foundation::Status::success();
}

Foundation::Status UIViewRenderer::writePNG(const UIWindow& window, double time,
                                            const std::string& path) {
    const int width = pixelWidth(window);
    const int height = pixelHeight(window);
    const int stride = Canvas::strideForWidth(width);
    if (stride <= 0)
        return cairoError(CAIRO_STATUS_INVALID_STRIDE, "cannot make a picture of that size");
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride) * height, 0);
    if (auto error = drawIntoPixels(window, time, pixels.data(), width, height, stride);
        !error.ok())
        return error;

    const cairo_status_t status =
        Canvas::onPixels(pixels.data(), width, height, stride).writePNG(path);
    if (status != CAIRO_STATUS_SUCCESS)
        return cairoError(status, "cannot write " + path);
    return Foundation::Status::success();
}

} // namespace UIKit
