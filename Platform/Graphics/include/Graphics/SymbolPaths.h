#pragma once
// Outlines of the system symbols the platform draws itself ("chevron.right",
// "lock.fill", "photo.on.rectangle.angled", "checkmark.circle.fill",
// "checkmark"), for whoever paints a symbol: UIKit's symbol images and
// their sizes (UIKit/SymbolSize.h), and both renderers, which fill the outline in a colour.
//
// Each outline is one path in a unit box: (0, 0) is the top-left and (1, 1)
// the bottom-right corner of the symbol's rectangle, x across its width and y
// down its height. To draw a symbol of size s at origin o, map (x, y) to
// (o.x + x * s.width, o.y + y * s.height) and fill the path with the even-odd
// rule; the holes (a check cut out of its disc, a picture's window) are
// sub-paths inside others. Round parts are cubic Bézier arcs.
//
// The outlines are made once, on first use, and never change: every function
// is safe on any thread, and a returned reference lasts the process.

#include <Graphics/Geometry.h>
#include <string>
#include <string_view>
#include <vector>

namespace Graphics {

struct SymbolPath {
    struct Element {
        enum class Kind {
            moveTo,  // points[0]
            lineTo,  // points[0]
            curveTo, // a cubic Bézier: control points[0], points[1], end points[2]
            closePath,
        };
        Kind kind = Kind::moveTo;
        Point points[3] = {};

        bool operator==(const Element&) const = default;
    };

    std::string name;
    // In points, at the default configuration's point size (17, body text).
    Size size;
    // The outline in the unit box, filled even-odd.
    std::vector<Element> elements;

    // The symbol of that name; nullptr for a name we draw no symbol for.
    static const SymbolPath* named(std::string_view name);

    // Every symbol we draw, in a fixed order.
    static const std::vector<SymbolPath>& all();
};

} // namespace Graphics
