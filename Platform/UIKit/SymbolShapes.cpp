// Our own drawings of the symbols, made of a few simple parts: strokes with
// round caps and joins (the chevron, the checks, the back picture's edge),
// circles and rounded rectangles. Each is drawn in points at the default size
// and then mapped into the unit box, so the numbers below read as a sketch on
// a 17-point grid.

#include <UIKit/SymbolShapes.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace UIKit {

namespace {

constexpr CGFloat kPi = std::numbers::pi;

CGPoint operator+(CGPoint a, CGPoint b) {
    return {a.x + b.x, a.y + b.y};
}
CGPoint operator-(CGPoint a, CGPoint b) {
    return {a.x - b.x, a.y - b.y};
}
CGPoint operator*(CGPoint a, CGFloat k) {
    return {a.x * k, a.y * k};
}
CGFloat cross(CGPoint a, CGPoint b) {
    return a.x * b.y - a.y * b.x;
}
CGPoint unit(CGPoint a) {
    return a * (1 / std::hypot(a.x, a.y));
}
// The direction turned a quarter clockwise on the page (y grows downwards).
CGPoint normal(CGPoint direction) {
    return {-direction.y, direction.x};
}
CGFloat angleOf(CGPoint a) {
    return std::atan2(a.y, a.x);
}
CGPoint onCircle(CGPoint centre, CGFloat radius, CGFloat angle) {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// A path in points, with the parts our symbols are made of.
class Outline {
public:
    void moveTo(CGPoint p) { add(SymbolPathElement::Kind::moveTo, {p}); }
    void lineTo(CGPoint p) { add(SymbolPathElement::Kind::lineTo, {p}); }
    void close() { add(SymbolPathElement::Kind::closePath, {}); }

    // From the point at angle `from` on the circle (where the path must be)
    // to the one at `to`; angles in radians, growing clockwise on the page.
    // Quarter turns at most per Bézier, which keeps the error far below what
    // can be seen.
    void arc(CGPoint centre, CGFloat radius, CGFloat from, CGFloat to) {
        const int pieces =
            std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / (kPi / 2))));
        const CGFloat step = (to - from) / pieces;
        const CGFloat handle = 4.0 / 3.0 * std::tan(step / 4) * radius;
        for (int i = 0; i < pieces; ++i) {
            const CGFloat a0 = from + step * i;
            const CGFloat a1 = a0 + step;
            const CGPoint p0 = onCircle(centre, radius, a0);
            const CGPoint p1 = onCircle(centre, radius, a1);
            const CGPoint c0 = p0 + CGPoint{-std::sin(a0), std::cos(a0)} * handle;
            const CGPoint c1 = p1 - CGPoint{-std::sin(a1), std::cos(a1)} * handle;
            add(SymbolPathElement::Kind::curveTo, {c0, c1, p1});
        }
    }

    void circle(CGPoint centre, CGFloat radius) {
        moveTo(onCircle(centre, radius, 0));
        arc(centre, radius, 0, 2 * kPi);
        close();
    }

    void roundedRect(CGRect r, CGFloat radius) {
        const CGFloat x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
        moveTo({x0 + radius, y0});
        lineTo({x1 - radius, y0});
        arc({x1 - radius, y0 + radius}, radius, -kPi / 2, 0);
        lineTo({x1, y1 - radius});
        arc({x1 - radius, y1 - radius}, radius, 0, kPi / 2);
        lineTo({x0 + radius, y1});
        arc({x0 + radius, y1 - radius}, radius, kPi / 2, kPi);
        lineTo({x0, y0 + radius});
        arc({x0 + radius, y0 + radius}, radius, kPi, 3 * kPi / 2);
        close();
    }

    void polygon(std::initializer_list<CGPoint> points) {
        bool first = true;
        for (const CGPoint& p : points) {
            if (first)
                moveTo(p);
            else
                lineTo(p);
            first = false;
        }
        close();
    }

    // The outline of a pen of that width drawn along the points, with round
    // ends and round outer corners, as one sub-path that never crosses
    // itself (so the even-odd rule fills all of it). Every segment must be
    // longer than the width.
    void stroke(const std::vector<CGPoint>& points, CGFloat width) {
        const CGFloat half = width / 2;
        std::vector<CGPoint> back(points.rbegin(), points.rend());
        const CGPoint firstDirection = unit(points[1] - points[0]);
        const CGPoint lastDirection = unit(points.back() - points[points.size() - 2]);
        moveTo(points[0] + normal(firstDirection) * half);
        side(points, half);
        cap(points.back(), lastDirection, half);
        side(back, half);
        cap(points.front(), firstDirection * -1, half);
        close();
    }

    // The path in the unit box of a symbol of that size.
    std::vector<SymbolPathElement> inUnitBox(CGSize size) const {
        std::vector<SymbolPathElement> path = m_elements;
        for (SymbolPathElement& element : path)
            for (CGPoint& p : element.points)
                p = {p.x / size.width, p.y / size.height};
        return path;
    }

private:
    void add(SymbolPathElement::Kind kind, std::initializer_list<CGPoint> points) {
        SymbolPathElement element;
        element.kind = kind;
        std::copy(points.begin(), points.end(), element.points);
        m_elements.push_back(element);
    }

    // Along one side of the pen (the side normal() points to) from the first
    // point's offset, where the path is, to the last point's. Where the line
    // turns away from this side the corner is rounded; where it turns towards
    // it the two edges meet.
    void side(const std::vector<CGPoint>& points, CGFloat half) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const CGPoint direction = unit(points[i + 1] - points[i]);
            const CGPoint offset = normal(direction) * half;
            if (i + 2 == points.size()) {
                lineTo(points[i + 1] + offset);
                break;
            }
            const CGPoint nextDirection = unit(points[i + 2] - points[i + 1]);
            const CGPoint nextOffset = normal(nextDirection) * half;
            const CGFloat turn = cross(direction, nextDirection);
            if (turn > 0) {
                // Inner corner: where this edge meets the next one.
                const CGPoint p = points[i] + offset;
                const CGPoint q = points[i + 1] + nextOffset;
                const CGFloat t = cross(q - p, nextDirection) / turn;
                lineTo(p + direction * t);
            } else {
                lineTo(points[i + 1] + offset);
                CGFloat from = angleOf(offset);
                CGFloat to = angleOf(nextOffset);
                if (to > from)
                    to -= 2 * kPi; // the short way round, turning back
                arc(points[i + 1], half, from, to);
            }
        }
    }

    // Half a circle round the end of a pen going in direction, from the side
    // normal() points to round to the other.
    void cap(CGPoint end, CGPoint direction, CGFloat half) {
        const CGFloat ahead = angleOf(direction);
        arc(end, half, ahead + kPi / 2, ahead - kPi / 2);
    }

    std::vector<SymbolPathElement> m_elements;
};

SymbolShape chevronRight() {
    const CGSize size{10, 17};
    Outline outline;
    outline.stroke({{2.2, 1.9}, {7.9, 8.5}, {2.2, 15.1}}, 2.0);
    return {"chevron.right", size, outline.inUnitBox(size)};
}

// A padlock: the body and its shackle as one outline, the shackle's inside as
// a hole, so the two parts meet without a seam.
SymbolShape lockFill() {
    const CGSize size{14, 19};
    const CGFloat top = 8.5, corner = 2.2;
    const CGPoint arch{7, 5.4};
    const CGFloat outer = 4.4, inner = 2.6;
    Outline outline;
    outline.moveTo({corner, top});
    outline.lineTo({arch.x - outer, top});
    outline.lineTo({arch.x - outer, arch.y});
    outline.arc(arch, outer, kPi, 2 * kPi);
    outline.lineTo({arch.x + outer, top});
    outline.lineTo({size.width - corner, top});
    outline.arc({size.width - corner, top + corner}, corner, -kPi / 2, 0);
    outline.lineTo({size.width, size.height - corner});
    outline.arc({size.width - corner, size.height - corner}, corner, 0, kPi / 2);
    outline.lineTo({corner, size.height});
    outline.arc({corner, size.height - corner}, corner, kPi / 2, kPi);
    outline.lineTo({0, top + corner});
    outline.arc({corner, top + corner}, corner, kPi, 3 * kPi / 2);
    outline.close();
    outline.moveTo({arch.x - inner, top});
    outline.lineTo({arch.x - inner, arch.y});
    outline.arc(arch, inner, kPi, 2 * kPi);
    outline.lineTo({arch.x + inner, top});
    outline.close();
    return {"lock.fill", size, outline.inUnitBox(size)};
}

// A framed picture (a mountain and a sun in its window) in front, and the
// top and right edges of a second, tilted frame peeking out behind it; the
// back edge keeps clear of the front frame so nothing overlaps.
SymbolShape photoOnRectangleAngled() {
    const CGSize size{23, 18};
    Outline outline;
    outline.roundedRect(CGRectMake(0, 4.5, 19.5, 13.5), 2.6);
    outline.roundedRect(CGRectMake(1.7, 6.2, 16.1, 10.1), 1.2);
    outline.polygon({{3.6, 14.9}, {7.6, 10.2}, {10.6, 13.2}, {12.9, 11.0}, {16.3, 14.9}});
    outline.circle({13.4, 8.9}, 1.5);
    outline.stroke({{3.4, 3.0}, {20.6, 0.9}, {22.1, 13.4}}, 1.6);
    return {"photo.on.rectangle.angled", size, outline.inUnitBox(size)};
}

// A disc with the check cut out of it.
SymbolShape checkmarkCircleFill() {
    const CGSize size{20, 20};
    Outline outline;
    outline.circle({10, 10}, 10);
    outline.stroke({{5.8, 10.4}, {8.7, 13.4}, {14.3, 6.9}}, 2.0);
    return {"checkmark.circle.fill", size, outline.inUnitBox(size)};
}

SymbolShape checkmark() {
    const CGSize size{17, 16};
    Outline outline;
    outline.stroke({{1.3, 8.9}, {6.1, 14.4}, {15.7, 1.4}}, 2.2);
    return {"checkmark", size, outline.inUnitBox(size)};
}

} // namespace

const std::vector<SymbolShape>& allSymbolShapes() {
    static const std::vector<SymbolShape> shapes{
        chevronRight(), lockFill(), photoOnRectangleAngled(), checkmarkCircleFill(), checkmark()};
    return shapes;
}

const SymbolShape* symbolShapeNamed(std::string_view name) {
    const auto& shapes = allSymbolShapes();
    const auto found = std::find_if(shapes.begin(), shapes.end(), [name](const SymbolShape& shape) {
        return shape.name == name;
    });
    return found == shapes.end() ? nullptr : &*found;
}

} // namespace UIKit
