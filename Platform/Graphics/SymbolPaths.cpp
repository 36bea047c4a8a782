// Our own drawings of the symbols, made of a few simple parts: strokes with
// round caps and joins (the chevron, the checks, the back picture's edge),
// circles and rounded rectangles. Each is drawn in points at the default size
// and then mapped into the unit box, so the numbers below read as a sketch on
// a 17-point grid.

#include <Graphics/SymbolPaths.h>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Graphics {

namespace {

constexpr double kPi = std::numbers::pi;

Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
Point operator*(Point a, double k) {
    return {a.x * k, a.y * k};
}
double cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}
Point unit(Point a) {
    return a * (1 / std::hypot(a.x, a.y));
}
// The direction turned a quarter clockwise on the page (y grows downwards).
Point normal(Point direction) {
    return {-direction.y, direction.x};
}
double angleOf(Point a) {
    return std::atan2(a.y, a.x);
}
Point onCircle(Point centre, double radius, double angle) {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// A path in points, with the parts our symbols are made of.
class Outline {
public:
    void moveTo(Point p) { add(SymbolPath::Element::Kind::moveTo, {p}); }
    void lineTo(Point p) { add(SymbolPath::Element::Kind::lineTo, {p}); }
    void close() { add(SymbolPath::Element::Kind::closePath, {}); }

    // From the point at angle `from` on the circle (where the path must be)
    // to the one at `to`; angles in radians, growing clockwise on the page.
    // Quarter turns at most per Bézier, which keeps the error far below what
    // can be seen.
    void arc(Point centre, double radius, double from, double to) {
        const int pieces =
            std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / (kPi / 2))));
        const double step = (to - from) / pieces;
        const double handle = 4.0 / 3.0 * std::tan(step / 4) * radius;
        for (int i = 0; i < pieces; ++i) {
            const double a0 = from + step * i;
            const double a1 = a0 + step;
            const Point p0 = onCircle(centre, radius, a0);
            const Point p1 = onCircle(centre, radius, a1);
            const Point c0 = p0 + Point{-std::sin(a0), std::cos(a0)} * handle;
            const Point c1 = p1 - Point{-std::sin(a1), std::cos(a1)} * handle;
            add(SymbolPath::Element::Kind::curveTo, {c0, c1, p1});
        }
    }

    void circle(Point centre, double radius) {
        moveTo(onCircle(centre, radius, 0));
        arc(centre, radius, 0, 2 * kPi);
        close();
    }

    void roundedRect(Rect r, double radius) {
        const double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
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

    void polygon(std::initializer_list<Point> points) {
        bool first = true;
        for (const Point& p : points) {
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
    void stroke(const std::vector<Point>& points, double width) {
        const double half = width / 2;
        std::vector<Point> back(points.rbegin(), points.rend());
        const Point firstDirection = unit(points[1] - points[0]);
        const Point lastDirection = unit(points.back() - points[points.size() - 2]);
        moveTo(points[0] + normal(firstDirection) * half);
        side(points, half);
        cap(points.back(), lastDirection, half);
        side(back, half);
        cap(points.front(), firstDirection * -1, half);
        close();
    }

    // The path in the unit box of a symbol of that size.
    std::vector<SymbolPath::Element> inUnitBox(Size size) const {
        std::vector<SymbolPath::Element> path = m_elements;
        for (SymbolPath::Element& element : path)
            for (Point& p : element.points)
                p = {p.x / size.width, p.y / size.height};
        return path;
    }

private:
    void add(SymbolPath::Element::Kind kind, std::initializer_list<Point> points) {
        SymbolPath::Element element;
        element.kind = kind;
        std::copy(points.begin(), points.end(), element.points);
        m_elements.push_back(element);
    }

    // Along one side of the pen (the side normal() points to) from the first
    // point's offset, where the path is, to the last point's. Where the line
    // turns away from this side the corner is rounded; where it turns towards
    // it the two edges meet.
    void side(const std::vector<Point>& points, double half) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Point direction = unit(points[i + 1] - points[i]);
            const Point offset = normal(direction) * half;
            if (i + 2 == points.size()) {
                lineTo(points[i + 1] + offset);
                break;
            }
            const Point nextDirection = unit(points[i + 2] - points[i + 1]);
            const Point nextOffset = normal(nextDirection) * half;
            const double turn = cross(direction, nextDirection);
            if (turn > 0) {
                // Inner corner: where this edge meets the next one.
                const Point p = points[i] + offset;
                const Point q = points[i + 1] + nextOffset;
                const double t = cross(q - p, nextDirection) / turn;
                lineTo(p + direction * t);
            } else {
                lineTo(points[i + 1] + offset);
                double from = angleOf(offset);
                double to = angleOf(nextOffset);
                if (to > from)
                    to -= 2 * kPi; // the short way round, turning back
                arc(points[i + 1], half, from, to);
            }
        }
    }

    // Half a circle round the end of a pen going in direction, from the side
    // normal() points to round to the other.
    void cap(Point end, Point direction, double half) {
        const double ahead = angleOf(direction);
        arc(end, half, ahead + kPi / 2, ahead - kPi / 2);
    }

    std::vector<SymbolPath::Element> m_elements;
};

SymbolPath chevronRight() {
    const Size size{10, 17};
    Outline outline;
    outline.stroke({{2.2, 1.9}, {7.9, 8.5}, {2.2, 15.1}}, 2.0);
    return {"chevron.right", size, outline.inUnitBox(size)};
}

// A padlock: the body and its shackle as one outline, the shackle's inside as
// a hole, so the two parts meet without a seam.
SymbolPath lockFill() {
    const Size size{14, 19};
    const double top = 8.5, corner = 2.2;
    const Point arch{7, 5.4};
    const double outer = 4.4, inner = 2.6;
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
SymbolPath photoOnRectangleAngled() {
    const Size size{23, 18};
    Outline outline;
    outline.roundedRect(Rect{{0, 4.5}, {19.5, 13.5}}, 2.6);
    outline.roundedRect(Rect{{1.7, 6.2}, {16.1, 10.1}}, 1.2);
    outline.polygon({{3.6, 14.9}, {7.6, 10.2}, {10.6, 13.2}, {12.9, 11.0}, {16.3, 14.9}});
    outline.circle({13.4, 8.9}, 1.5);
    outline.stroke({{3.4, 3.0}, {20.6, 0.9}, {22.1, 13.4}}, 1.6);
    return {"photo.on.rectangle.angled", size, outline.inUnitBox(size)};
}

// A disc with the check cut out of it.
SymbolPath checkmarkCircleFill() {
    const Size size{20, 20};
    Outline outline;
    outline.circle({10, 10}, 10);
    outline.stroke({{5.8, 10.4}, {8.7, 13.4}, {14.3, 6.9}}, 2.0);
    return {"checkmark.circle.fill", size, outline.inUnitBox(size)};
}

SymbolPath checkmark() {
    const Size size{17, 16};
    Outline outline;
    outline.stroke({{1.3, 8.9}, {6.1, 14.4}, {15.7, 1.4}}, 2.2);
    return {"checkmark", size, outline.inUnitBox(size)};
}

} // namespace

const std::vector<SymbolPath>& SymbolPath::all() {
    static const std::vector<SymbolPath> paths{chevronRight(), lockFill(), photoOnRectangleAngled(),
                                               checkmarkCircleFill(), checkmark()};
    return paths;
}

const SymbolPath* SymbolPath::named(std::string_view name) {
    const auto& paths = all();
    const auto found = std::find_if(paths.begin(), paths.end(),
                                    [name](const SymbolPath& path) { return path.name == name; });
    return found == paths.end() ? nullptr : &*found;
}

} // namespace Graphics
