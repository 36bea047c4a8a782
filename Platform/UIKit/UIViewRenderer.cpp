// Cairo does the drawing, in points: the context's matrix maps a point to
// scale pixels, so every view, path and glyph is given in the units layout
// worked in, and text is laid out by the very calls that measured it.

#include "CairoSymbols.h"
#include "PangoText.h"

#include <UIKit/SymbolShapes.h>
#include <UIKit/UIImage.h>
#include <UIKit/UIImageView.h>
#include <UIKit/UILabel.h>
#include <UIKit/UIViewRenderer.h>
#include <UIKit/UIWindow.h>
#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace UIKit {

namespace {

constexpr const char* kErrorDomain = "UIKit.UIViewRenderer";

Foundation::NSError cairoError(cairo_status_t status, const std::string& what) {
    return Foundation::NSError{kErrorDomain, static_cast<long>(status),
                               what + ": " + cairo_status_to_string(status)};
}

void setSource(cairo_t* cr, const RGBA& colour) {
    cairo_set_source_rgba(cr, colour.red, colour.green, colour.blue, colour.alpha);
}

// The view's bounds with its layer's corner radius on the corners its mask
// names; a radius larger than half a side is cut to half, as Core Animation
// does, so two rounded corners meet in a half circle at most.
void traceBounds(cairo_t* cr, const CGRect& bounds, const CALayer& layer) {
    const double width = bounds.size.width;
    const double height = bounds.size.height;
    const double radius = std::clamp(layer.cornerRadius, 0.0, std::min(width, height) / 2);
    auto cornerRadius = [&](unsigned corner) {
        return (layer.maskedCorners & corner) ? radius : 0.0;
    };
    const double topLeft = cornerRadius(kCALayerMinXMinYCorner);
    const double topRight = cornerRadius(kCALayerMaxXMinYCorner);
    const double bottomRight = cornerRadius(kCALayerMaxXMaxYCorner);
    const double bottomLeft = cornerRadius(kCALayerMinXMaxYCorner);
    constexpr double kQuarter = M_PI / 2;

    cairo_new_path(cr);
    cairo_move_to(cr, topLeft, 0);
    cairo_line_to(cr, width - topRight, 0);
    if (topRight > 0)
        cairo_arc(cr, width - topRight, topRight, topRight, -kQuarter, 0);
    cairo_line_to(cr, width, height - bottomRight);
    if (bottomRight > 0)
        cairo_arc(cr, width - bottomRight, height - bottomRight, bottomRight, 0, kQuarter);
    cairo_line_to(cr, bottomLeft, height);
    if (bottomLeft > 0)
        cairo_arc(cr, bottomLeft, height - bottomLeft, bottomLeft, kQuarter, 2 * kQuarter);
    cairo_line_to(cr, 0, topLeft);
    if (topLeft > 0)
        cairo_arc(cr, topLeft, topLeft, topLeft, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

// Where content of size content goes in bounds under mode.
CGRect placedContent(CGSize content, const CGRect& bounds, UIViewContentMode mode) {
    const double width = bounds.size.width;
    const double height = bounds.size.height;
    if (content.width <= 0 || content.height <= 0)
        return bounds;
    auto centred = [&](double w, double h) {
        return CGRectMake((width - w) / 2, (height - h) / 2, w, h);
    };
    switch (mode) {
    case UIViewContentMode::scaleAspectFit:
    case UIViewContentMode::scaleAspectFill: {
        const double across = width / content.width;
        const double down = height / content.height;
        const double factor = mode == UIViewContentMode::scaleAspectFit ? std::min(across, down)
                                                                        : std::max(across, down);
        return centred(content.width * factor, content.height * factor);
    }
    case UIViewContentMode::center:
        return centred(content.width, content.height);
    case UIViewContentMode::scaleToFill:
    case UIViewContentMode::redraw:
        break;
    }
    return bounds;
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

struct UIViewRenderer::Drawing {
    UIViewRenderer& renderer;
    cairo_t* cr;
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

        cairo_save(cr);
        cairo_translate(cr, frame.origin.x, frame.origin.y);
        // A view's alpha fades its subtree as one picture: overlapping
        // subviews do not show through one another.
        const bool group = alpha < 1;
        if (group)
            cairo_push_group(cr);

        if (const auto background = view.presentationBackgroundColor(time)) {
            const RGBA colour = background->resolved(style);
            if (colour.alpha > 0) {
                traceBounds(cr, bounds, view.layer());
                setSource(cr, colour);
                cairo_fill(cr);
            }
        }
        if (view.clipsToBounds()) {
            traceBounds(cr, bounds, view.layer());
            cairo_clip(cr);
        }
        if (const auto* label = dynamic_cast<const UILabel*>(&view))
            drawLabel(*label, bounds);
        else if (const auto* imageView = dynamic_cast<const UIImageView*>(&view))
            drawImage(*imageView, bounds);
        for (const auto& subview : view.subviews())
            draw(*subview);

        if (group) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, alpha);
        }
        cairo_restore(cr);
    }

    void drawLabel(const UILabel& label, const CGRect& bounds) {
        if (label.text().empty() || label.font.pointSize() <= 0)
            return;
        const double width = bounds.size.width;
        const PangoText::Lock lock;
        const PangoText::LayoutPtr layout = PangoText::newLayout(lock);
        if (!layout)
            return;
        PangoText::configurePangoLayout(layout.get(), label.text(), label.font, width,
                                        label.numberOfLines, label.textAlignment,
                                        label.lineBreakMode);
        const TextMeasurement measured =
            PangoText::measurePangoLayout(layout.get(), width, label.numberOfLines);

        // A layout without a width of its own is as wide as its text; it is
        // placed by the label's alignment here. One with a width aligns its
        // lines itself.
        double x = 0;
        if (pango_layout_get_width(layout.get()) < 0) {
            PangoRectangle logical{};
            pango_layout_get_extents(layout.get(), nullptr, &logical);
            const double textWidth = static_cast<double>(logical.width) / PANGO_SCALE;
            NSTextAlignment alignment = label.textAlignment;
            if (alignment == NSTextAlignment::natural) {
                const PangoLayoutLine* first = pango_layout_get_line_readonly(layout.get(), 0);
                alignment = first && first->resolved_dir == PANGO_DIRECTION_RTL
                                ? NSTextAlignment::right
                                : NSTextAlignment::left;
            }
            if (alignment == NSTextAlignment::center)
                x = (width - textWidth) / 2;
            else if (alignment == NSTextAlignment::right)
                x = width - textWidth;
        }
        // The lines sit in the middle of the label's height, as UIKit draws
        // them; lines past numberOfLines are in the layout but not shown.
        const double y = (bounds.size.height - measured.size.height) / 2;

        cairo_save(cr);
        cairo_rectangle(cr, 0, std::max(0.0, y), width,
                        std::min(bounds.size.height, measured.size.height));
        cairo_clip(cr);
        setSource(cr, label.textColor.resolved(style));
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, layout.get());
        cairo_restore(cr);
    }

    void drawImage(const UIImageView& imageView, const CGRect& bounds) {
        const std::shared_ptr<UIImage>& image = imageView.image();
        if (!image)
            return;
        const CGRect rect = placedContent(image->size(), bounds, imageView.contentMode);
        if (rect.size.width <= 0 || rect.size.height <= 0)
            return;

        if (const auto& name = image->symbolName()) {
            if (const SymbolShape* shape = symbolShapeNamed(*name)) {
                traceSymbolPath(cr, *shape, rect);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                setSource(cr, effectiveTint(imageView).resolved(style));
                cairo_fill(cr);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                return;
            }
        }

        const DecodedImage* decoded = renderer.decodedImage(image);
        if (!decoded)
            return;
        cairo_surface_t* surface = cairo_image_surface_create_for_data(
            const_cast<unsigned char*>(decoded->argb.data()), CAIRO_FORMAT_ARGB32, decoded->width,
            decoded->height, decoded->stride);
        cairo_save(cr);
        cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        cairo_translate(cr, rect.origin.x, rect.origin.y);
        cairo_scale(cr, rect.size.width / decoded->width, rect.size.height / decoded->height);
        cairo_set_source_surface(cr, surface, 0, 0);
        // Padded, so the edge pixels are not blended with nothing when scaled.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_surface_destroy(surface);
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
        return found->second.argb.empty() ? nullptr : &found->second;

    DecodedImage decoded;
    decoded.image = image;
    if (const auto pixels = image->decodedRGBAPixels();
        pixels && pixels->width > 0 && pixels->height > 0) {
        decoded.width = pixels->width;
        decoded.height = pixels->height;
        decoded.stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, decoded.width);
        decoded.argb.assign(static_cast<std::size_t>(decoded.stride) * decoded.height, 0);
        for (int row = 0; row < decoded.height; ++row) {
            auto* out = reinterpret_cast<std::uint32_t*>(
                decoded.argb.data() + static_cast<std::size_t>(row) * decoded.stride);
            const std::uint8_t* in =
                pixels->rgba.data() + static_cast<std::size_t>(row) * decoded.width * 4;
            for (int column = 0; column < decoded.width; ++column, in += 4) {
                const std::uint32_t alpha = in[3];
                auto premultiplied = [alpha](std::uint32_t channel) {
                    return (channel * alpha + 127) / 255;
                };
                out[column] = alpha << 24 | premultiplied(in[0]) << 16 | premultiplied(in[1]) << 8 |
                              premultiplied(in[2]);
            }
        }
    }
    // An image that cannot be decoded is remembered too, so it is not tried
    // again every frame; it draws nothing.
    const auto& stored = m_decodedImages.emplace(image.get(), std::move(decoded)).first->second;
    return stored.argb.empty() ? nullptr : &stored;
}

Foundation::Status UIViewRenderer::drawIntoPixels(const UIWindow& window, double time,
                                                  std::uint8_t* pixels, int width, int height,
                                                  int stride) {
    if (!pixels || width <= 0 || height <= 0 ||
        stride < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width))
        return Foundation::NSError{kErrorDomain, CAIRO_STATUS_INVALID_STRIDE,
                                   "the pixels do not hold a picture of that size"};
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (const cairo_status_t status = cairo_surface_status(surface);
        status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return cairoError(status, "cannot draw into the pixels");
    }
    cairo_t* cr = cairo_create(surface);
    const CGRect bounds = window.bounds();
    if (bounds.size.width > 0 && bounds.size.height > 0)
        cairo_scale(cr, width / bounds.size.width, height / bounds.size.height);

    const UIUserInterfaceStyle style = window.userInterfaceStyle;
    setSource(cr, UIColor::systemBackgroundColor().resolved(style));
    cairo_paint(cr);
    // Images that are gone take their pixels with them; another image may
    // since have been made at the same address. None goes while the tree,
    // which holds its images, is drawn.
    std::erase_if(m_decodedImages, [](const auto& entry) { return entry.second.image.expired(); });
    Drawing{*this, cr, time, style}.draw(window);

    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return cairoError(status, "cannot draw the views");
    return Foundation::Status::success();
}

Foundation::Status UIViewRenderer::writePNG(const UIWindow& window, double time,
                                            const std::string& path) {
    const int width = pixelWidth(window);
    const int height = pixelHeight(window);
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (stride <= 0)
        return cairoError(CAIRO_STATUS_INVALID_STRIDE, "cannot make a picture of that size");
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride) * height, 0);
    if (auto error = drawIntoPixels(window, time, pixels.data(), width, height, stride);
        !error.ok())
        return error;

    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        pixels.data(), CAIRO_FORMAT_ARGB32, width, height, stride);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return cairoError(status, "cannot write " + path);
    return Foundation::Status::success();
}

} // namespace UIKit
