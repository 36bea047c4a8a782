#pragma once
// Points, sizes and rectangles in the units a canvas is drawn in (points,
// before its scale), y growing downwards. Plain values, so that the layer
// needs none of the frameworks' own geometry.

namespace Graphics {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    bool operator==(const Rect&) const = default;
};

} // namespace Graphics
