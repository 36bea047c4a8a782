#pragma once
// Draws views as pictures: a transparent canvas of a size in points at a
// scale (pixels per point), on which views are laid out as SwiftUI lays them
// out (a parent proposes, the child chooses, stacks share their space) and
// drawn with Cairo, text with Pango exactly as UIKit measures it. Named
// colours resolve for the colour scheme a drawing asks for.
//
// A view's container background (containerBackground) fills the whole
// rectangle it is drawn in and is cut off at its edges; the content is laid
// out inside that rectangle less the content margins and centred in it.
// Images scale to the frame they are given (cap insets and tiling are not
// drawn: every resizable image stretches); symbols are filled from the
// platform's symbol outlines in the foreground colour, at the size that goes with the
// font; a symbol we have no outline for takes no space and draws nothing.
//
// Ownership and threads: a renderer owns its pixels; it is moved, not
// copied, and used from one thread at a time. Text drawing takes the
// Pango lock. Making a renderer fails (with an NSError) for a size or scale
// that is not positive and finite or too large, or when Cairo cannot make
// the surface; nothing else fails but encoding and writing the PNG.

#include <Foundation/Data.h>
#include <Foundation/Result.h>
#include <SwiftUI/Color.h>
#include <SwiftUI/ColorScheme.h>
#include <SwiftUI/Edge.h>
#include <SwiftUI/ProposedViewSize.h>
#include <SwiftUI/View.h>
#include <UIKit/CGGeometry.h>
#include <UIKit/UIColor.h>
#include <memory>
#include <optional>
#include <string>

namespace SwiftUI {

class ViewRenderer {
public:
    // A phone's densest screens.
    static constexpr CGFloat kDefaultScale = 3;
    // Far beyond any presentation; keeps a canvas to a few hundred megabytes.
    static constexpr int kMaxPixelDimension = 8192;

    static Foundation::Result<ViewRenderer> make(CGSize size, CGFloat scale = kDefaultScale);

    ~ViewRenderer();
    ViewRenderer(ViewRenderer&&) noexcept;
    ViewRenderer& operator=(ViewRenderer&&) noexcept;

    CGSize size() const;
    CGFloat scale() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // The size the view chooses when offered proposal, as its parent sees it.
    static CGSize sizeThatFits(const View& view, ProposedViewSize proposal);

    // The colour's sRGB components and opacity in that scheme.
    static UIKit::RGBA resolve(Color color, ColorScheme colorScheme);

    // Lays the view out in rect less contentMargins and draws it over what is
    // already there; its container background, if any, fills rect first.
    void draw(const View& view, UIKit::CGRect rect, ColorScheme colorScheme,
              EdgeInsets contentMargins = {});

    // Fills a rectangle with circular corners of cornerRadius (held to half
    // the shorter side: a capsule, or a circle for a square).
    void fillRoundedRect(UIKit::CGRect rect, CGFloat cornerRadius, Color color,
                         ColorScheme colorScheme);
    // Makes everything outside that rounded rectangle transparent.
    void maskToRoundedRect(UIKit::CGRect rect, CGFloat cornerRadius);

    // The pixel under a point (in points), straight (not premultiplied)
    // components in 0...1; none outside the canvas.
    std::optional<UIKit::RGBA> pixelAt(UIKit::CGPoint point) const;

    Foundation::Result<Foundation::Data> pngData() const;
    Foundation::Status writePNG(const std::string& path) const;

private:
    struct Surface;
    explicit ViewRenderer(std::unique_ptr<Surface> surface);
    std::unique_ptr<Surface> m_surface;
};

} // namespace SwiftUI
