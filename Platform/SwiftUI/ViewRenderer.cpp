// Cairo draws; StackLayout decides where. Each layer of an element is drawn
// in the rectangle its parent placed it in, the outermost modifier first,
// down to the content.

#include "CairoSymbols.h"
#include "LineLimitedText.h"
#include "PangoText.h"
#include "StackLayout.h"

#include <SwiftUI/ViewRenderer.h>
#include <UIKit/SymbolShapes.h>
#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <pango/pangocairo.h>
#include <vector>

namespace SwiftUI {

using UIKit::CGPoint;
using UIKit::CGRect;
using UIKit::RGBA;
using Environment = StackLayout::Environment;

namespace {

Foundation::NSError renderError(const std::string& message) {
    return Foundation::NSError{"SwiftUI.ViewRenderer", 1, message};
}

UIKit::UIUserInterfaceStyle interfaceStyle(ColorScheme scheme) {
    return scheme == ColorScheme::dark ? UIKit::UIUserInterfaceStyle::dark
                                       : UIKit::UIUserInterfaceStyle::light;
}

void setSource(cairo_t* cr, const RGBA& color) {
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

void roundedRectPath(cairo_t* cr, CGRect rect, CGFloat radius) {
    radius = std::clamp<CGFloat>(radius, 0, std::min(rect.size.width, rect.size.height) / 2);
    const CGFloat x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// rect less insets, never less than empty.
CGRect inset(CGRect rect, EdgeInsets insets) {
    return {{rect.origin.x + insets.leading, rect.origin.y + insets.top},
            {std::max<CGFloat>(0, rect.size.width - insets.leading - insets.trailing),
             std::max<CGFloat>(0, rect.size.height - insets.top - insets.bottom)}};
}

UIKit::NSTextAlignment nsAlignment(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::center:
        return UIKit::NSTextAlignment::center;
    case TextAlignment::trailing:
        return UIKit::NSTextAlignment::right;
    case TextAlignment::leading:
        break;
    }
    return UIKit::NSTextAlignment::left;
}

// Cairo wants premultiplied pixels in native-endian ARGB words.
cairo_surface_t* newImageSurface(const UIKit::UIImage::RGBAPixels& pixels) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return surface;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < pixels.height; ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(row) * stride);
        for (int column = 0; column < pixels.width; ++column) {
            const std::uint8_t* in =
                &pixels.rgba[(static_cast<std::size_t>(row) * pixels.width + column) * 4];
            const std::uint32_t a = in[3];
            const auto premultiplied = [&](std::uint8_t c) { return (c * a + 127) / 255; };
            out[column] = (a << 24) | (premultiplied(in[0]) << 16) | (premultiplied(in[1]) << 8) |
                          premultiplied(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

class Painter {
public:
    Painter(cairo_t* cr, ColorScheme scheme) : m_cr(cr), m_scheme(scheme) {}

    void drawLayer(const Element& element, std::size_t level, CGRect rect,
                   const Environment& environment) {
        if (level == 0) {
            drawContent(element, rect, environment);
            return;
        }
        const Modifier& modifier = element.modifiers[level - 1];
        const Environment inside = StackLayout::environmentInside(modifier, environment);
        if (std::holds_alternative<PaddingModifier>(modifier) ||
            std::holds_alternative<PaddingInsetsModifier>(modifier)) {
            drawLayer(element, level - 1, inset(rect, StackLayout::paddingInsets(modifier)),
                      inside);
            return;
        }
        const auto childIn = [&](Alignment alignment) {
            const ProposedViewSize offer = StackLayout::proposalInside(
                element, level, {rect.size.width, rect.size.height}, environment);
            const CGSize size = StackLayout::sizeThatFits(element, level - 1, offer, inside);
            drawLayer(element, level - 1, StackLayout::aligned(size, rect, alignment), inside);
        };
        if (const auto* frame = std::get_if<FrameModifier>(&modifier))
            childIn(frame->alignment);
        else if (const auto* flexible = std::get_if<FlexibleFrameModifier>(&modifier))
            childIn(flexible->alignment);
        else if (std::holds_alternative<AspectRatioModifier>(modifier))
            childIn(Alignment::center);
        else if (std::holds_alternative<ClippedModifier>(modifier)) {
            cairo_save(m_cr);
            cairo_rectangle(m_cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
            cairo_clip(m_cr);
            drawLayer(element, level - 1, rect, inside);
            cairo_restore(m_cr);
        } else {
            drawLayer(element, level - 1, rect, inside);
        }
    }

private:
    RGBA foreground(const Environment& environment) const {
        return ViewRenderer::resolve(environment.foregroundColor.value_or(Color::primary),
                                     m_scheme);
    }

    void drawContent(const Element& element, CGRect rect, const Environment& environment) {
        switch (element.kind()) {
        case Element::Kind::text:
            drawText(std::get<TextContent>(element.content).string, rect, environment);
            break;
        case Element::Kind::image:
            drawImage(std::get<ImageContent>(element.content), rect, environment);
            break;
        case Element::Kind::color:
            setSource(m_cr, ViewRenderer::resolve(std::get<ColorContent>(element.content).color,
                                                  m_scheme));
            cairo_rectangle(m_cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
            cairo_fill(m_cr);
            break;
        case Element::Kind::linearGradient:
            drawGradient(std::get<LinearGradientContent>(element.content), rect);
            break;
        case Element::Kind::vStack:
        case Element::Kind::hStack: {
            const auto frames = StackLayout::placeStackChildren(element, rect, environment);
            for (std::size_t i = 0; i < frames.size(); ++i)
                drawLayer(element.children[i], element.children[i].modifiers.size(), frames[i],
                          environment);
            break;
        }
        case Element::Kind::emptyView:
        case Element::Kind::spacer:
            break;
        }
    }

    void drawText(const std::string& text, CGRect rect, const Environment& environment) {
        const UIKit::UIFont font = StackLayout::uiFont(environment.font);
        const int lines = environment.lineLimit.value_or(0);
        // Laid out as it was measured: a line-limited text only as far as
        // it can be seen.
        const LineLimitedText shown = LineLimitedText::make(text, font, rect.size.width, lines);
        const UIKit::PangoText::Lock lock;
        const auto layout = UIKit::PangoText::newLayout(lock);
        if (!layout)
            return;
        UIKit::PangoText::configurePangoLayout(layout.get(), shown.text, font, shown.width, lines,
                                               nsAlignment(environment.multilineTextAlignment),
                                               UIKit::NSLineBreakMode::byTruncatingTail);
        const auto measured =
            UIKit::PangoText::measurePangoLayout(layout.get(), shown.width, lines);
        // A layout without a width is as wide as its text; it is placed in
        // the frame here, as the alignment says.
        CGFloat dx = 0;
        if (pango_layout_get_width(layout.get()) < 0) {
            PangoRectangle logical{};
            pango_layout_get_extents(layout.get(), nullptr, &logical);
            const CGFloat slack =
                rect.size.width - static_cast<CGFloat>(logical.width) / PANGO_SCALE;
            if (environment.multilineTextAlignment == TextAlignment::center)
                dx = slack / 2;
            else if (environment.multilineTextAlignment == TextAlignment::trailing)
                dx = slack;
        }
        cairo_save(m_cr);
        // Only the lines measured are shown; a line too long for one line
        // that was not ellipsised is cut at the frame's edge.
        cairo_rectangle(m_cr, rect.origin.x, rect.origin.y, rect.size.width, measured.size.height);
        cairo_clip(m_cr);
        setSource(m_cr, foreground(environment));
        cairo_move_to(m_cr, rect.origin.x + dx, rect.origin.y);
        pango_cairo_show_layout(m_cr, layout.get());
        cairo_restore(m_cr);
    }

    void drawImage(const ImageContent& image, CGRect rect, const Environment& environment) {
        if (rect.size.width <= 0 || rect.size.height <= 0)
            return;
        if (image.systemName) {
            const auto* shape = UIKit::symbolShapeNamed(*image.systemName);
            if (!shape)
                return;
            cairo_save(m_cr);
            cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
            UIKit::traceSymbolPath(m_cr, *shape, rect);
            setSource(m_cr, foreground(environment));
            cairo_fill(m_cr);
            cairo_restore(m_cr);
            return;
        }
        if (!image.uiImage)
            return;
        const auto pixels = image.uiImage->decodedRGBAPixels();
        if (!pixels || pixels->width <= 0 || pixels->height <= 0)
            return;
        cairo_surface_t* source = newImageSurface(*pixels);
        if (cairo_surface_status(source) == CAIRO_STATUS_SUCCESS) {
            cairo_save(m_cr);
            cairo_rectangle(m_cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
            cairo_clip(m_cr);
            cairo_translate(m_cr, rect.origin.x, rect.origin.y);
            cairo_scale(m_cr, rect.size.width / pixels->width, rect.size.height / pixels->height);
            cairo_set_source_surface(m_cr, source, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
            cairo_pattern_set_extend(cairo_get_source(m_cr), CAIRO_EXTEND_PAD);
            cairo_paint(m_cr);
            cairo_restore(m_cr);
        }
        cairo_surface_destroy(source);
    }

    void drawGradient(const LinearGradientContent& gradient, CGRect rect) {
        const auto& colors = gradient.gradient.colors;
        if (colors.empty())
            return;
        cairo_pattern_t* pattern =
            cairo_pattern_create_linear(rect.origin.x + gradient.startPoint.x * rect.size.width,
                                        rect.origin.y + gradient.startPoint.y * rect.size.height,
                                        rect.origin.x + gradient.endPoint.x * rect.size.width,
                                        rect.origin.y + gradient.endPoint.y * rect.size.height);
        for (std::size_t i = 0; i < colors.size(); ++i) {
            const RGBA c = ViewRenderer::resolve(colors[i], m_scheme);
            const double offset =
                colors.size() == 1 ? 0 : static_cast<double>(i) / (colors.size() - 1);
            cairo_pattern_add_color_stop_rgba(pattern, offset, c.red, c.green, c.blue, c.alpha);
        }
        cairo_set_source(m_cr, pattern);
        cairo_rectangle(m_cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        cairo_fill(m_cr);
        cairo_pattern_destroy(pattern);
    }

    cairo_t* m_cr;
    ColorScheme m_scheme;
};

// The first container background in the tree, outermost first.
const ContainerBackgroundModifier* containerBackground(const Element& element) {
    for (auto it = element.modifiers.rbegin(); it != element.modifiers.rend(); ++it)
        if (const auto* background = std::get_if<ContainerBackgroundModifier>(&*it))
            return background;
    for (const auto& child : element.children)
        if (const auto* background = containerBackground(child))
            return background;
    return nullptr;
}

cairo_status_t appendToData(void* closure, const unsigned char* bytes, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), bytes, bytes + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

struct ViewRenderer::Surface {
    CGSize size;
    CGFloat scale = kDefaultScale;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;

    ~Surface() {
        if (cr)
            cairo_destroy(cr);
        if (surface)
            cairo_surface_destroy(surface);
    }
};

ViewRenderer::ViewRenderer(std::unique_ptr<Surface> surface) : m_surface(std::move(surface)) {}
ViewRenderer::~ViewRenderer() = default;
ViewRenderer::ViewRenderer(ViewRenderer&&) noexcept = default;
ViewRenderer& ViewRenderer::operator=(ViewRenderer&&) noexcept = default;

Foundation::Result<ViewRenderer> ViewRenderer::make(CGSize size, CGFloat scale) {
    const bool usable = std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 &&
                        size.height > 0 && std::isfinite(scale) && scale > 0;
    if (!usable)
        return renderError("a picture needs a positive, finite size and scale");
    const double width = std::ceil(size.width * scale);
    const double height = std::ceil(size.height * scale);
    if (width > kMaxPixelDimension || height > kMaxPixelDimension)
        return renderError("a picture of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels is too large");
    auto surface = std::make_unique<Surface>();
    surface->size = size;
    surface->scale = scale;
    surface->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                                  static_cast<int>(height));
    if (cairo_surface_status(surface->surface) != CAIRO_STATUS_SUCCESS)
        return renderError("cannot make a picture surface");
    surface->cr = cairo_create(surface->surface);
    if (cairo_status(surface->cr) != CAIRO_STATUS_SUCCESS)
        return renderError("cannot draw on a picture surface");
    cairo_scale(surface->cr, scale, scale);
    return ViewRenderer(std::move(surface));
}

CGSize ViewRenderer::size() const {
    return m_surface->size;
}
CGFloat ViewRenderer::scale() const {
    return m_surface->scale;
}
int ViewRenderer::pixelWidth() const {
    return cairo_image_surface_get_width(m_surface->surface);
}
int ViewRenderer::pixelHeight() const {
    return cairo_image_surface_get_height(m_surface->surface);
}

CGSize ViewRenderer::sizeThatFits(const View& view, ProposedViewSize proposal) {
    return StackLayout::sizeThatFits(view.element(), proposal, {});
}

RGBA ViewRenderer::resolve(Color color, ColorScheme colorScheme) {
    const auto components = color.components();
    if (!color.name())
        return {components.red, components.green, components.blue, components.opacity};
    UIKit::UIColor system;
    switch (*color.name()) {
    case Color::Name::clear:
        system = UIKit::UIColor::clearColor();
        break;
    case Color::Name::black:
        system = UIKit::UIColor::blackColor();
        break;
    case Color::Name::white:
        system = UIKit::UIColor::whiteColor();
        break;
    case Color::Name::gray:
        system = UIKit::UIColor::systemGrayColor();
        break;
    case Color::Name::red:
        system = UIKit::UIColor::systemRedColor();
        break;
    case Color::Name::green:
        system = UIKit::UIColor::systemGreenColor();
        break;
    case Color::Name::blue:
        system = UIKit::UIColor::systemBlueColor();
        break;
    case Color::Name::primary:
        system = UIKit::UIColor::labelColor();
        break;
    case Color::Name::secondary:
        system = UIKit::UIColor::secondaryLabelColor();
        break;
    }
    RGBA resolved = system.resolved(interfaceStyle(colorScheme));
    resolved.alpha *= components.opacity;
    return resolved;
}

void ViewRenderer::draw(const View& view, CGRect rect, ColorScheme colorScheme,
                        EdgeInsets contentMargins) {
    cairo_t* cr = m_surface->cr;
    Painter painter(cr, colorScheme);
    const Environment environment;
    if (const auto* background = containerBackground(view.element());
        background && background->content) {
        const Element& content = *background->content;
        const CGSize size =
            StackLayout::sizeThatFits(content, {rect.size.width, rect.size.height}, environment);
        cairo_save(cr);
        cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        cairo_clip(cr);
        painter.drawLayer(content, content.modifiers.size(),
                          StackLayout::aligned(size, rect, background->alignment), environment);
        cairo_restore(cr);
    }
    const CGRect inner = inset(rect, contentMargins);
    const Element& element = view.element();
    const CGSize size =
        StackLayout::sizeThatFits(element, {inner.size.width, inner.size.height}, environment);
    painter.drawLayer(element, element.modifiers.size(),
                      StackLayout::aligned(size, inner, Alignment::center), environment);
    cairo_surface_flush(m_surface->surface);
}

void ViewRenderer::fillRoundedRect(CGRect rect, CGFloat cornerRadius, Color color,
                                   ColorScheme colorScheme) {
    cairo_t* cr = m_surface->cr;
    roundedRectPath(cr, rect, cornerRadius);
    setSource(cr, resolve(color, colorScheme));
    cairo_fill(cr);
    cairo_surface_flush(m_surface->surface);
}

void ViewRenderer::maskToRoundedRect(CGRect rect, CGFloat cornerRadius) {
    cairo_t* cr = m_surface->cr;
    cairo_save(cr);
    // The whole canvas less the rounded rectangle, cleared; the corners'
    // edge pixels are cleared in proportion, which keeps them smooth.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, m_surface->size.width, m_surface->size.height);
    roundedRectPath(cr, rect, cornerRadius);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_flush(m_surface->surface);
}

std::optional<RGBA> ViewRenderer::pixelAt(CGPoint point) const {
    const int x = static_cast<int>(std::floor(point.x * m_surface->scale));
    const int y = static_cast<int>(std::floor(point.y * m_surface->scale));
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight())
        return std::nullopt;
    const unsigned char* data = cairo_image_surface_get_data(m_surface->surface);
    const int stride = cairo_image_surface_get_stride(m_surface->surface);
    const std::uint32_t word =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride)[x];
    const double alpha = ((word >> 24) & 0xff) / 255.0;
    if (alpha == 0)
        return RGBA{0, 0, 0, 0};
    const auto channel = [&](int shift) { return ((word >> shift) & 0xff) / 255.0 / alpha; };
    return RGBA{std::min(1.0, channel(16)), std::min(1.0, channel(8)), std::min(1.0, channel(0)),
                alpha};
}

Foundation::Result<Foundation::Data> ViewRenderer::pngData() const {
    std::vector<std::uint8_t> bytes;
    if (cairo_surface_write_to_png_stream(m_surface->surface, appendToData, &bytes) !=
        CAIRO_STATUS_SUCCESS)
        return renderError("cannot encode the picture as PNG");
    return Foundation::Data(std::move(bytes));
}

Foundation::Status ViewRenderer::writePNG(const std::string& path) const {
    auto png = pngData();
    if (!png.ok())
        return png.error();
    if (auto error = png.value().writeToURL(Foundation::URL::fileURLWithPath(path)); !error.ok())
        return Foundation::NSError{error.error().domain, error.error().code,
                                   "cannot write " + path + ": " +
                                       error.error().localizedDescription};
    return Foundation::Status::success();
}

} // namespace SwiftUI
