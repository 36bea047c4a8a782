// Cairo draws; ViewLayout decides where. Each layer of an element is drawn
// in the rectangle its parent placed it in, the outermost modifier first,
// down to the content.

#include "LineLimitedText.h"
#include "ViewLayout.h"

#include <Graphics/ArgbPixels.h>
#include <Graphics/Canvas.h>
#include <Graphics/PangoText.h>
#include <Graphics/SymbolPaths.h>
#include <SwiftUI/ViewRenderer.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace SwiftUI {

using UIKit::CGPoint;
using UIKit::CGRect;
using UIKit::RGBA;
using Environment = ViewLayout::Environment;
using Graphics::Canvas;
using Graphics::PangoText;

namespace {

// Failures made here share one domain and the code 1, so the message alone tells them apart.
Foundation::NSError renderError(const std::string& message) {
    return Foundation::NSError{"SwiftUI.ViewRenderer", 1, message};
}

UIKit::UIUserInterfaceStyle interfaceStyle(ColorScheme scheme) {
    return scheme == ColorScheme::dark ? UIKit::UIUserInterfaceStyle::dark
                                       : UIKit::UIUserInterfaceStyle::light;
}

Graphics::RGBA canvasColor(const RGBA& color) {
    return {color.red, color.green, color.blue, color.alpha};
}

Graphics::Rect canvasRect(CGRect rect) {
    return {{rect.origin.x, rect.origin.y}, {rect.size.width, rect.size.height}};
}

// rect less insets, never less than empty.
CGRect inset(CGRect rect, EdgeInsets insets) {
    // The origin moves by the full leading and top insets even when the size is held at zero: a
    // rect 100 wide with 60 on both sides becomes empty, 60 in from its left edge.
    return {{rect.origin.x + insets.leading, rect.origin.y + insets.top},
            {std::max<CGFloat>(0, rect.size.width - insets.leading - insets.trailing),
             std::max<CGFloat>(0, rect.size.height - insets.top - insets.bottom)}};
}

// Leading and trailing are left and right: the widgets' languages (English
// and Russian) are written left to right.
PangoText::Alignment textAlignment(TextAlignment alignment) {
    return alignment == TextAlignment::center     ? PangoText::Alignment::center
           : alignment == TextAlignment::trailing ? PangoText::Alignment::right
                                                  : PangoText::Alignment::left;
}

// The system family at the font's size and weight, as UIKit measures it.
PangoText::Font textFont(const UIKit::UIFont& font) {
    return {font.familyName(), font.pointSize(), font.weight()};
}

// Walks an element tree and draws it, carrying the rectangle and the environment down as
// arguments, so nothing set for one child leaks into its siblings. It holds the canvas by
// reference and must not outlive it.
class Painter {
public:
    Painter(Canvas& canvas, ColorScheme scheme) : m_canvas(canvas), m_scheme(scheme) {}

    // Peels one modifier per call. With two modifiers, level 2 handles modifiers[1], level 1
    // handles modifiers[0] and level 0 draws the content. The rect is already this layer's final
    // place, so nothing here moves the layer itself.
    void drawLayer(const Element& element, std::size_t level, CGRect rect,
                   const Environment& environment) {
        if (level == 0) {
            drawContent(element, rect, environment);
            return;
        }
        const Modifier& modifier = element.modifiers[level - 1];
        // Two environments are in play: the outer one belongs to this layer, and inside, with this
        // modifier applied, goes to the layers within. Passing the outer one inwards would lose a
        // font or colour set here.
        const Environment inside = ViewLayout::environmentInside(modifier, environment);
        if (std::holds_alternative<PaddingModifier>(modifier) ||
            std::holds_alternative<PaddingInsetsModifier>(modifier)) {
            // The padded rect goes inwards without measuring again, since the inner layer gets all
            // that the insets leave.
            drawLayer(element, level - 1, inset(rect, ViewLayout::paddingInsets(modifier)), inside);
            return;
        }
        // For modifiers whose rect may differ from the size of what they hold: the inner layer is
        // offered what the modifier would propose, picks its size and is aligned in rect. A 40 x
        // 20 child centred in a 100 x 50 rect starts 30 across and 15 down. A child that picks a
        // larger size is not cut here.
        const auto childIn = [&](Alignment alignment) {
            const ProposedViewSize offer = ViewLayout::proposalInside(
                element, level, {rect.size.width, rect.size.height}, environment);
            const CGSize size = ViewLayout::sizeThatFits(element, level - 1, offer, inside);
            drawLayer(element, level - 1, ViewLayout::aligned(size, rect, alignment), inside);
        };
        if (const auto* frame = std::get_if<FrameModifier>(&modifier))
            childIn(frame->alignment);
        else if (const auto* flexible = std::get_if<FlexibleFrameModifier>(&modifier))
            childIn(flexible->alignment);
        else if (std::holds_alternative<AspectRatioModifier>(modifier))
            childIn(Alignment::center);
        else if (std::holds_alternative<ClippedModifier>(modifier)) {
            // The save and restore pair limits the clip to this subtree; without the restore,
            // siblings drawn later would be cut to this rect too.
            m_canvas.save();
            m_canvas.clip(canvasRect(rect));
            drawLayer(element, level - 1, rect, inside);
            m_canvas.restore();
        } else {
            // The remaining modifiers leave the rect as it is. A container background also ends up
            // here and paints nothing, because draw has painted it before the tree is walked.
            drawLayer(element, level - 1, rect, inside);
        }
    }

private:
    RGBA foreground(const Environment& environment) const {
        // Without a colour from any modifier, text and symbols use primary, which follows the
        // scheme.
        return ViewRenderer::resolve(environment.foregroundColor.value_or(Color::primary),
                                     m_scheme);
    }

    void drawContent(const Element& element, CGRect rect, const Environment& environment) {
        // kind() is the index of the variant's alternative, so each std::get below matches as long
        // as Kind and Content list their entries in the same order.
        switch (element.kind()) {
        case Element::Kind::text:
            drawText(std::get<TextContent>(element.content).string, rect, environment);
            break;
        case Element::Kind::image:
            drawImage(std::get<ImageContent>(element.content), rect, environment);
            break;
        case Element::Kind::color:
            m_canvas.fill(canvasRect(rect),
                          canvasColor(ViewRenderer::resolve(
                              std::get<ColorContent>(element.content).color, m_scheme)));
            break;
        case Element::Kind::linearGradient:
            drawGradient(std::get<LinearGradientContent>(element.content), rect);
            break;
        case Element::Kind::vStack:
        case Element::Kind::hStack: {
            // frames[i] is the place of children[i]. Each child starts at its own outermost
            // modifier and receives the stack's environment, which is how a font set on a stack
            // reaches the texts inside.
            const auto frames = ViewLayout::placeStackChildren(element, rect, environment);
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
        const UIKit::UIFont font = ViewLayout::uiFont(environment.font);
        // An unset limit is passed on as 0, both to the shortening below and to Pango.
        const int lines = environment.lineLimit.value_or(0);
        // Laid out as it was measured: a line-limited text only as far as
        // it can be seen.
        const LineLimitedText shown = LineLimitedText::make(text, font, rect.size.width, lines);
        // Declared before the layout so that it is destroyed after it: the layout is configured,
        // measured, shown and released under one lock. It is taken once LineLimitedText::make has
        // returned.
        const PangoText::Lock lock;
        const Graphics::PangoLayoutPtr layout = PangoText::newLayout(lock);
        if (!layout)
            return;
        const PangoText::Alignment alignment = textAlignment(environment.multilineTextAlignment);
        // The width comes from shown, not from rect, and the measurement below uses the same one,
        // so the line breaks and the height describe the same layout.
        PangoText::configurePangoLayout(layout.get(), shown.text, textFont(font), shown.width,
                                        lines, alignment, PangoText::LineBreak::byTruncatingTail);
        const PangoText::Measurement measured =
            PangoText::measurePangoLayout(layout.get(), shown.width, lines);
        // A layout without a width is as wide as its text; it is placed in
        // the frame here, as the alignment says.
        const CGFloat dx = PangoText::lineOffset(layout.get(), rect.size.width, alignment);
        // Only the lines measured are shown; a line too long for one line
        // that was not ellipsised is cut at the frame's edge.
        const Graphics::Rect visible{{rect.origin.x, rect.origin.y},
                                     {rect.size.width, measured.size.height}};
        m_canvas.showText(layout.get(), {rect.origin.x + dx, rect.origin.y}, visible,
                          canvasColor(foreground(environment)));
    }

    void drawImage(const ImageContent& image, CGRect rect, const Environment& environment) {
        // An empty rect ends here, before any pixels are decoded.
        if (rect.size.width <= 0 || rect.size.height <= 0)
            return;
        // A symbol name takes precedence over a uiImage, and a name without a known symbol draws
        // nothing.
        if (image.systemName) {
            if (const auto* symbol = Graphics::SymbolPath::named(*image.systemName))
                m_canvas.fillSymbol(*symbol, canvasRect(rect),
                                    canvasColor(foreground(environment)));
            return;
        }
        if (!image.uiImage)
            return;
        // An image that yields no pixels is left out, and the rest of the view is still drawn.
        const auto pixels = image.uiImage->decodedRGBAPixels();
        if (!pixels)
            return;
        // Images scale to the frame they are given.
        m_canvas.drawImage(
            Graphics::ArgbPixels::fromRGBA(pixels->rgba, pixels->width, pixels->height),
            canvasRect(rect));
    }

    void drawGradient(const LinearGradientContent& gradient, CGRect rect) {
        std::vector<Graphics::RGBA> colors;
        for (const Color& color : gradient.gradient.colors)
            colors.push_back(canvasColor(ViewRenderer::resolve(color, m_scheme)));
        // The start and end go on as unit points, as they stand in the element; they are not
        // multiplied by the rect here.
        m_canvas.fillLinearGradient(canvasRect(rect),
                                    {gradient.startPoint.x, gradient.startPoint.y},
                                    {gradient.endPoint.x, gradient.endPoint.y}, colors);
    }

    Canvas& m_canvas;
    ColorScheme m_scheme;
};

// The first container background in the tree, outermost first.
const ContainerBackgroundModifier* containerBackground(const Element& element) {
    // The last modifier applied is the outermost, hence the reverse walk. The pointer returned
    // points into the element tree and is valid only while that tree lives unchanged.
    for (auto it = element.modifiers.rbegin(); it != element.modifiers.rend(); ++it)
        if (const auto* background = std::get_if<ContainerBackgroundModifier>(&*it))
            return background;
    // Depth first: a background deep inside the first child is found before one directly on the
    // second child.
    for (const auto& child : element.children)
        if (const auto* background = containerBackground(child))
            return background;
    return nullptr;
}

} // namespace

// What a renderer owns. size is in points, while the canvas has its own size in pixels; scale is
// kept to convert between them when pixels are read back.
struct ViewRenderer::Surface {
    CGSize size;
    CGFloat scale = kDefaultScale;
    Canvas canvas;
};

// These members are defined where Surface is complete, since unique_ptr needs the whole type to
// delete it. A renderer that was moved from has no surface, so it may only be assigned to or
// destroyed.
ViewRenderer::ViewRenderer(std::unique_ptr<Surface> surface) : m_surface(std::move(surface)) {}
ViewRenderer::~ViewRenderer() = default;
ViewRenderer::ViewRenderer(ViewRenderer&&) noexcept = default;
ViewRenderer& ViewRenderer::operator=(ViewRenderer&&) noexcept = default;

// Checks the arguments, then the pixel size, then the surface, and hands out a renderer only if
// all three pass.
Foundation::Result<ViewRenderer> ViewRenderer::make(CGSize size, CGFloat scale) {
    const bool usable = std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 &&
                        size.height > 0 && std::isfinite(scale) && scale > 0;
    if (!usable)
        return renderError("a picture needs a positive, finite size and scale");
    // Rounded up so that a partly covered pixel still exists: 100.3 points at scale 3 is 300.9,
    // which gives 301 pixels.
    const double width = std::ceil(size.width * scale);
    const double height = std::ceil(size.height * scale);
    // Must come before the casts to int below, as converting a double that does not fit an int is
    // undefined. A product that overflowed to infinity is caught here too.
    if (width > kMaxPixelDimension || height > kMaxPixelDimension)
        return renderError("a picture of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels is too large");
    auto surface = std::make_unique<Surface>(
        Surface{size, scale, Canvas::withSize(static_cast<int>(width), static_cast<int>(height))});
    if (surface->canvas.surfaceStatus() != CAIRO_STATUS_SUCCESS)
        return renderError("cannot make a picture surface");
    if (surface->canvas.status() != CAIRO_STATUS_SUCCESS)
        return renderError("cannot draw on a picture surface");
    // Set once for the life of the canvas, so the drawing methods work in points: at scale 3 a
    // rect 10 wide covers 30 pixels.
    surface->canvas.scale(scale, scale);
    return ViewRenderer(std::move(surface));
}

CGSize ViewRenderer::size() const {
    return m_surface->size;
}
CGFloat ViewRenderer::scale() const {
    return m_surface->scale;
}
int ViewRenderer::pixelWidth() const {
    return m_surface->canvas.pixelWidth();
}
int ViewRenderer::pixelHeight() const {
    return m_surface->canvas.pixelHeight();
}

// Starts from the same empty environment as draw, so both measure alike. Content margins are not
// counted.
CGSize ViewRenderer::sizeThatFits(const View& view, ProposedViewSize proposal) {
    return ViewLayout::sizeThatFits(view.element(), proposal, {});
}

RGBA ViewRenderer::resolve(Color color, ColorScheme colorScheme) {
    const auto components = color.components();
    // A colour given by components is returned as it is, the same in both schemes.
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
    // The opacity is a factor on the system colour's own alpha: 0.6 at opacity 0.5 gives 0.3, and
    // clear stays clear.
    resolved.alpha *= components.opacity;
    return resolved;
}

// Paints over what the canvas already holds. The container background comes first and may use the
// whole rect; the view follows in what the content margins leave.
void ViewRenderer::draw(const View& view, CGRect rect, ColorScheme colorScheme,
                        EdgeInsets contentMargins) {
    Canvas& canvas = m_surface->canvas;
    Painter painter(canvas, colorScheme);
    const Environment environment;
    if (const auto* background = containerBackground(view.element());
        background && background->content) {
        const Element& content = *background->content;
        // Measured and drawn with the empty environment, so fonts and colours set on the view
        // around it do not reach the background.
        const CGSize size =
            ViewLayout::sizeThatFits(content, {rect.size.width, rect.size.height}, environment);
        // The background may choose a size larger than rect, and the clip cuts what spills over.
        canvas.save();
        canvas.clip(canvasRect(rect));
        painter.drawLayer(content, content.modifiers.size(),
                          ViewLayout::aligned(size, rect, background->alignment), environment);
        canvas.restore();
    }
    const CGRect inner = inset(rect, contentMargins);
    const Element& element = view.element();
    const CGSize size =
        ViewLayout::sizeThatFits(element, {inner.size.width, inner.size.height}, environment);
    // The view is centred at the size it chose and is not clipped, so one larger than the inner
    // rect runs into the margins.
    painter.drawLayer(element, element.modifiers.size(),
                      ViewLayout::aligned(size, inner, Alignment::center), environment);
    // Cairo may hold drawing back; it has to be flushed before pixelAt reads the memory directly.
    canvas.flush();
}

void ViewRenderer::fillRoundedRect(CGRect rect, CGFloat cornerRadius, Color color,
                                   ColorScheme colorScheme) {
    Canvas& canvas = m_surface->canvas;
    canvas.fillRoundedRect(canvasRect(rect), Canvas::CornerRadii::all(cornerRadius),
                           canvasColor(resolve(color, colorScheme)));
    canvas.flush();
}

// Clears pixels already drawn and sets no lasting clip, so call it after the drawing it should
// cut; later drawing can fill the corners again.
void ViewRenderer::maskToRoundedRect(CGRect rect, CGFloat cornerRadius) {
    Canvas& canvas = m_surface->canvas;
    // The whole canvas less the rounded rectangle.
    canvas.clearOutsideRoundedRect({{0, 0}, {m_surface->size.width, m_surface->size.height}},
                                   canvasRect(rect), Canvas::CornerRadii::all(cornerRadius));
    canvas.flush();
}

// Takes a point in points and gives the colour with straight alpha, or nullopt outside the canvas.
std::optional<RGBA> ViewRenderer::pixelAt(CGPoint point) const {
    // floor, not a plain cast, which would turn -0.4 into pixel 0 instead of -1, outside. At scale
    // 2, 10.3 becomes 20.6 and so pixel 20.
    const int x = static_cast<int>(std::floor(point.x * m_surface->scale));
    const int y = static_cast<int>(std::floor(point.y * m_surface->scale));
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight())
        return std::nullopt;
    const unsigned char* data = m_surface->canvas.data();
    const int stride = m_surface->canvas.stride();
    // The stride counts bytes, so the row is found on the byte pointer before the cast; x then
    // counts 32-bit pixels.
    const std::uint32_t word =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride)[x];
    const double alpha = ((word >> 24) & 0xff) / 255.0;
    // Avoids dividing by zero below.
    if (alpha == 0)
        return RGBA{0, 0, 0, 0};
    // Colours are stored multiplied by alpha, so this divides it out: in 0x80400000 alpha is
    // 128/255 and red 64/255, which gives red 0.5. The caps at 1 below absorb rounding.
    const auto channel = [&](int shift) { return ((word >> shift) & 0xff) / 255.0 / alpha; };
    return RGBA{std::min(1.0, channel(16)), std::min(1.0, channel(8)), std::min(1.0, channel(0)),
                alpha};
}

Foundation::Result<Foundation::Data> ViewRenderer::pngData() const {
    auto bytes = m_surface->canvas.pngData();
    if (!bytes)
        return renderError("cannot encode the picture as PNG");
    return Foundation::Data(std::move(*bytes));
}

// Encodes first, so a failed encoding returns before the file is touched.
Foundation::Status ViewRenderer::writePNG(const std::string& path) const {
    auto png = pngData();
    if (!png.ok())
        return png.error();
    // Keeps the domain and code of the failed write, so callers can still tell its cause, and adds
    // the path to the message.
    if (auto error = png.value().writeToURL(Foundation::URL::fileURLWithPath(path)); !error.ok())
        return Foundation::NSError{error.error().domain, error.error().code,
                                   "cannot write " + path + ": " +
                                       error.error().localizedDescription};
    return Foundation::Status::success();
}

} // namespace SwiftUI
