// The symbol outlines: every name has a well-formed path inside its box.

#include <Graphics/SymbolPaths.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace Graphics {
namespace {

// Has to list every symbol there is: the size check at the end of the first test fails when one is
// added without an entry here.
const char* const kSymbols[] = {"chevron.right", "lock.fill", "photo.on.rectangle.angled",
                                "checkmark.circle.fill", "checkmark"};

TEST(SymbolPathsTest, EveryNameHasClosedSubPathsInsideTheUnitBox) {
    for (const char* name : kSymbols) {
        SCOPED_TRACE(name);
        const SymbolPath* shape = SymbolPath::named(name);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->name, name);
        EXPECT_GT(shape->size.width, 0);
        EXPECT_GT(shape->size.height, 0);
        ASSERT_FALSE(shape->elements.empty());
        bool open = false;
        int subPaths = 0;
        // The limits start reversed so that the first point sets both: x = 0.3 gives minX = 0.3
        // and maxX = 0.3.
        double minX = 1, minY = 1, maxX = 0, maxY = 0;
        for (const SymbolPath::Element& element : shape->elements) {
            int points = 0;
            switch (element.kind) {
            case SymbolPath::Element::Kind::moveTo:
                // A new sub-path may begin only after the one before it was closed.
                EXPECT_FALSE(open) << "a sub-path was left open";
                open = true;
                ++subPaths;
                points = 1;
                break;
            case SymbolPath::Element::Kind::lineTo:
                points = 1;
                break;
            case SymbolPath::Element::Kind::curveTo:
                // Two control points and the end point. With all of them inside the box, the curve
                // cannot leave it either.
                points = 3;
                break;
            case SymbolPath::Element::Kind::closePath:
                open = false;
                break;
            }
            // moveTo has just set open, so this fails for a line or curve that comes before a
            // moveTo or after a close.
            EXPECT_TRUE(open || element.kind == SymbolPath::Element::Kind::closePath)
                << "drawing with no current point";
            for (int i = 0; i < points; ++i) {
                const Point p = element.points[i];
                // The small margin allows for rounding in scaled coordinates.
                EXPECT_GE(p.x, -1e-9);
                EXPECT_LE(p.x, 1 + 1e-9);
                EXPECT_GE(p.y, -1e-9);
                EXPECT_LE(p.y, 1 + 1e-9);
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x);
                maxY = std::max(maxY, p.y);
            }
        }
        // The last sub-path has no moveTo after it to notice that it was left open.
        EXPECT_FALSE(open);
        EXPECT_GE(subPaths, 1);
        // The drawing fills most of its box: a symbol's size is its drawing's.
        EXPECT_GT(maxX - minX, 0.7);
        EXPECT_GT(maxY - minY, 0.7);
    }
    EXPECT_EQ(SymbolPath::all().size(), std::size(kSymbols));
}

// Names match exactly: other letter case, a trailing space or only the first part of a name finds
// nothing.
TEST(SymbolPathsTest, OtherNamesHaveNoShape) {
    for (const char* name :
         {"", "chevron.left", "Chevron.Right", "lock", "checkmark ", "star.fill"})
        EXPECT_EQ(SymbolPath::named(name), nullptr) << name;
}

} // namespace
} // namespace Graphics
