// The symbol outlines: every name has a well-formed path inside its box.

#include <UIKit/SymbolShapes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace UIKit {
namespace {

// Looks each outline up by name and walks its path as a small state machine, noting whether a
// sub-path is open and growing a bounding box from the points. Separate tests check that near-miss
// names find nothing and that sizes scale with the point size. kSymbols drives the walk, and its
// length is compared with allSymbolShapes(), so a shape added to the library needs its name added
// here too.
const char* const kSymbols[] = {"chevron.right", "lock.fill", "photo.on.rectangle.angled",
                                "checkmark.circle.fill", "checkmark"};

TEST(SymbolShapesTest, EveryNameHasClosedSubPathsInsideTheUnitBox) {
    for (const char* name : kSymbols) {
        SCOPED_TRACE(name);
        const SymbolShape* shape = symbolShapeNamed(name);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->name, name);
        EXPECT_GT(shape->size.width, 0);
        EXPECT_GT(shape->size.height, 0);
        ASSERT_FALSE(shape->path.empty());
        bool open = false;
        int subPaths = 0;
        CGRect bounds = CGRectNull;
        for (const SymbolPathElement& element : shape->path) {
            int points = 0;
            switch (element.kind) {
            case SymbolPathElement::Kind::moveTo:
                EXPECT_FALSE(open) << "a sub-path was left open";
                open = true;
                ++subPaths;
                points = 1;
                break;
            case SymbolPathElement::Kind::lineTo:
                points = 1;
                break;
            case SymbolPathElement::Kind::curveTo:
                // A curve has three points, and the loop below holds its control points to the
                // unit box as well as its end point.
                points = 3;
                break;
            case SymbolPathElement::Kind::closePath:
                open = false;
                break;
            }
            // closePath has just cleared open, so it is let through here by its kind.
            EXPECT_TRUE(open || element.kind == SymbolPathElement::Kind::closePath)
                << "drawing with no current point";
            for (int i = 0; i < points; ++i) {
                const CGPoint p = element.points[i];
                EXPECT_GE(p.x, -1e-9);
                EXPECT_LE(p.x, 1 + 1e-9);
                EXPECT_GE(p.y, -1e-9);
                EXPECT_LE(p.y, 1 + 1e-9);
                // The first point replaces the null rectangle with an empty one at that point.
                // Later points stretch it: (0.1, 0.2) and then (0.9, 0.8) give a width of 0.8 and
                // a height of 0.6.
                bounds = bounds.isNull() ? CGRectMake(p.x, p.y, 0, 0) : bounds;
                bounds = CGRectMake(std::min(bounds.minX(), p.x), std::min(bounds.minY(), p.y),
                                    std::max(bounds.maxX(), p.x) - std::min(bounds.minX(), p.x),
                                    std::max(bounds.maxY(), p.y) - std::min(bounds.minY(), p.y));
            }
        }
        EXPECT_FALSE(open);
        EXPECT_GE(subPaths, 1);
        // The drawing fills most of its box: a symbol's size is its drawing's.
        EXPECT_GT(bounds.width(), 0.7);
        EXPECT_GT(bounds.height(), 0.7);
    }
    EXPECT_EQ(allSymbolShapes().size(), std::size(kSymbols));
}

TEST(SymbolShapesTest, OtherNamesHaveNoShape) {
    // The lookup is exact: a change of case, a missing suffix or a trailing space is enough to
    // miss.
    for (const char* name :
         {"", "chevron.left", "Chevron.Right", "lock", "checkmark ", "star.fill"})
        EXPECT_EQ(symbolShapeNamed(name), nullptr) << name;
}

TEST(SymbolShapesTest, SizeFollowsThePointSize) {
    const SymbolShape* shape = symbolShapeNamed("checkmark.circle.fill");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->sizeForPointSize(SymbolShape::kDefaultPointSize), shape->size);
    const CGSize at34 = shape->sizeForPointSize(34);
    EXPECT_DOUBLE_EQ(at34.width, 2 * shape->size.width);
    EXPECT_DOUBLE_EQ(at34.height, 2 * shape->size.height);
}

} // namespace
} // namespace UIKit
