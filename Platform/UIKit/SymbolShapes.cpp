// The outlines are Graphics' (SymbolPaths.h), the ones every renderer fills;
// UIKit hands them out in its own geometry, converted once.

#include <Graphics/SymbolPaths.h>
#include <UIKit/SymbolShapes.h>
#include <algorithm>

namespace UIKit {

namespace {

// Maps by enumerator instead of casting, so the two enums need not share numeric values.
// closePath, and any value not listed, leaves the switch and comes out as closePath.
SymbolPathElement::Kind elementKind(Graphics::SymbolPath::Element::Kind kind) {
    switch (kind) {
    case Graphics::SymbolPath::Element::Kind::moveTo:
        return SymbolPathElement::Kind::moveTo;
    case Graphics::SymbolPath::Element::Kind::lineTo:
        return SymbolPathElement::Kind::lineTo;
    case Graphics::SymbolPath::Element::Kind::curveTo:
        return SymbolPathElement::Kind::curveTo;
    case Graphics::SymbolPath::Element::Kind::closePath:
        break;
    }
    return SymbolPathElement::Kind::closePath;
}

SymbolShape shapeOf(const Graphics::SymbolPath& symbol) {
    SymbolShape shape{symbol.name, {symbol.size.width, symbol.size.height}, {}};
    shape.path.reserve(symbol.elements.size());
    for (const Graphics::SymbolPath::Element& element : symbol.elements) {
        SymbolPathElement converted;
        converted.kind = elementKind(element.kind);
        // Copies every point slot whatever the element's kind, so the slots' order is kept;
        // converted.points needs at least as many slots as the source element has.
        for (std::size_t i = 0; i < std::size(element.points); ++i)
            converted.points[i] = {element.points[i].x, element.points[i].y};
        shape.path.push_back(converted);
    }
    return shape;
}

} // namespace

const std::vector<SymbolShape>& allSymbolShapes() {
    // Converted on the first call, with thread-safe initialisation, and const from then on, so
    // references and pointers into it stay good until the program's static objects are destroyed.
    static const std::vector<SymbolShape> shapes = [] {
        std::vector<SymbolShape> converted;
        for (const Graphics::SymbolPath& symbol : Graphics::SymbolPath::all())
            converted.push_back(shapeOf(symbol));
        return converted;
    }();
    return shapes;
}

// Exact, case-sensitive linear search; null when no name matches. The result points into the
// shared table, so the caller must not delete it.
const SymbolShape* symbolShapeNamed(std::string_view name) {
    const auto& shapes = allSymbolShapes();
    const auto found = std::find_if(shapes.begin(), shapes.end(), [name](const SymbolShape& shape) {
        return shape.name == name;
    });
    return found == shapes.end() ? nullptr : &*found;
}

} // namespace UIKit
