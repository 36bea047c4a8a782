#pragma once
// Outlines of the system symbols the platform draws itself ("chevron.right",
// "lock.fill", "photo.on.rectangle.angled", "checkmark.circle.fill",
// "checkmark"), in UIKit's geometry: a symbol's size beside text of a point
// size, and its outline. They are the outlines that UIImage's
// systemImageNamed and the renderers fill (Graphics/SymbolPaths.h, private
// to the frameworks), converted once.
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

#include <UIKit/CGGeometry.h>

#include <string>
#include <string_view>
#include <vector>

namespace UIKit {

struct SymbolPathElement {
    enum class Kind {
        moveTo,  // points[0]
        lineTo,  // points[0]
        curveTo, // a cubic Bézier: control points[0], points[1], end points[2]
        closePath,
    };
    Kind kind = Kind::moveTo;
    CGPoint points[3] = {};

    bool operator==(const SymbolPathElement&) const = default;
};

struct SymbolShape {
    // The default configuration's point size: body text, 17 points.
    static constexpr CGFloat kDefaultPointSize = 17;

    std::string name;
    // In points, at kDefaultPointSize.
    CGSize size;
    // The outline in the unit box, filled even-odd.
    std::vector<SymbolPathElement> path;

    // The size that goes with a font of pointSize: symbols grow with the text
    // they stand beside.
    CGSize sizeForPointSize(CGFloat pointSize) const {
        const CGFloat factor = pointSize / kDefaultPointSize;
        return {size.width * factor, size.height * factor};
    }
};

// The symbol of that name; nullptr for a name we draw no symbol for.
const SymbolShape* symbolShapeNamed(std::string_view name);

// Every symbol we draw, in a fixed order.
const std::vector<SymbolShape>& allSymbolShapes();

} // namespace UIKit
