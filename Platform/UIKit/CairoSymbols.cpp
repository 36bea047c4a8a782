/*
 * Replays a shape's stored path elements as Cairo path calls, scaling their points into the target
 * rectangle; painting is left to the caller.
 */
#include "CairoSymbols.h"

namespace UIKit {

void traceSymbolPath(cairo_t* cr, const SymbolShape& shape, const CGRect& rect) {
    cairo_new_path(cr);
    for (const SymbolPathElement& element : shape.path) {
        // Points are fractions of rect: x 0.5 in a rect at 10 with width 20 lands on 10 + 0.5 * 20
        // = 20.
        const auto x = [&](int i) { return rect.origin.x + element.points[i].x * rect.size.width; };
        const auto y = [&](int i) {
            return rect.origin.y + element.points[i].y * rect.size.height;
        };
        switch (element.kind) {
        case SymbolPathElement::Kind::moveTo:
            cairo_move_to(cr, x(0), y(0));
            break;
        case SymbolPathElement::Kind::lineTo:
            cairo_line_to(cr, x(0), y(0));
            break;
        case SymbolPathElement::Kind::curveTo:
            cairo_curve_to(cr, x(0), y(0), x(1), y(1), x(2), y(2));
            break;
        case SymbolPathElement::Kind::closePath:
            cairo_close_path(cr);
            break;
        }
    }
}

} // namespace UIKit
