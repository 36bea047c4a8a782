/*
 * Checks rectangle and point arithmetic against fixed values. A table of named cases feeds one
 * parameterised test of point containment, and plain tests cover the edge accessors, equality,
 * emptiness and the makers. kBox is the shared reference, and the same area written with negative
 * sizes must behave just like it.
 */
#include <UIKit/CGGeometry.h>
#include <gtest/gtest.h>

using namespace UIKit;

struct ContainsCase {
    const char* name;
    CGRect rect;
    CGPoint point;
    bool contains;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ContainsCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const ContainsCase& c, std::ostream* out) {
    *out << c.name;
}

class CGRectContainsPointTest : public ::testing::TestWithParam<ContainsCase> {};

TEST_P(CGRectContainsPointTest, FollowsTheEdgeRule) {
    const auto& c = GetParam();
    EXPECT_EQ(CGRectContainsPoint(c.rect, c.point), c.contains);
}

const CGRect kBox = CGRectMake(10, 20, 100, 50); // x 10..110, y 20..70

// Min edges are inside and max edges outside, so two boxes that share an edge never both claim a
// point on it. The lambda makes each name part of a test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CGRectContainsPointTest,
    ::testing::Values(
        ContainsCase{"Centre", kBox, {60, 45}, true},
        ContainsCase{"MinCornerIsInside", kBox, {10, 20}, true},
        ContainsCase{"OnMinXEdge", kBox, {10, 45}, true},
        ContainsCase{"OnMinYEdge", kBox, {60, 20}, true},
        ContainsCase{"OnMaxXEdgeIsOutside", kBox, {110, 45}, false},
        ContainsCase{"OnMaxYEdgeIsOutside", kBox, {60, 70}, false},
        ContainsCase{"MaxCornerIsOutside", kBox, {110, 70}, false},
        ContainsCase{"JustInsideMaxX", kBox, {109.999, 69.999}, true},
        ContainsCase{"LeftOf", kBox, {9.999, 45}, false},
        ContainsCase{"Above", kBox, {60, 19.999}, false},
        ContainsCase{"FarAway", kBox, {-500, 900}, false},
        ContainsCase{"NegativeSizeIsStandardised", CGRectMake(110, 70, -100, -50), {10, 20}, true},
        ContainsCase{
            "NegativeSizeMaxEdgeOutside", CGRectMake(110, 70, -100, -50), {110, 45}, false},
        ContainsCase{"ZeroRectContainsNotEvenItsOrigin", CGRectZero, {0, 0}, false},
        ContainsCase{"ZeroWidthContainsNothing", CGRectMake(0, 0, 0, 10), {0, 5}, false},
        ContainsCase{"ZeroHeightContainsNothing", CGRectMake(0, 0, 10, 0), {5, 0}, false},
        ContainsCase{"NullContainsNothing", CGRectNull, {0, 0}, false},
        ContainsCase{"WholeScreen", CGRectMake(0, 0, 390, 844), {389.5, 843.5}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CGRect, Helpers) {
    EXPECT_EQ(kBox.minX(), 10);
    EXPECT_EQ(kBox.maxX(), 110);
    EXPECT_EQ(kBox.midX(), 60);
    EXPECT_EQ(kBox.minY(), 20);
    EXPECT_EQ(kBox.maxY(), 70);
    EXPECT_EQ(kBox.midY(), 45);
    EXPECT_EQ(kBox.width(), 100);
    EXPECT_EQ(kBox.height(), 50);

    // Starts from the far corner: 110 - 100 = 10 and 70 - 50 = 20, the same area as kBox. The
    // accessors must give the standardised edges without a call to standardized first.
    const CGRect flipped = CGRectMake(110, 70, -100, -50);
    EXPECT_EQ(flipped.minX(), 10);
    EXPECT_EQ(flipped.maxY(), 70);
    EXPECT_EQ(flipped.width(), 100);
    EXPECT_EQ(flipped.standardized().origin, (CGPoint{10, 20}));
    EXPECT_EQ(flipped.standardized().size, (CGSize{100, 50}));
}

TEST(CGRect, EqualityComparesAreas) {
    EXPECT_EQ(kBox, CGRectMake(10, 20, 100, 50));
    // Origin and size both differ from kBox's, yet the two are equal because their standardised
    // forms agree.
    EXPECT_EQ(kBox, CGRectMake(110, 70, -100, -50));
    EXPECT_NE(kBox, CGRectMake(10, 20, 100, 51));
    EXPECT_NE(kBox, CGRectZero);
    EXPECT_EQ(CGRectNull, CGRectNull);
    EXPECT_NE(CGRectNull, CGRectZero);
    EXPECT_TRUE(CGRectEqualToRect(CGRectZero, CGRectMake(0, 0, 0, 0)));
}

// Null implies empty, but not the reverse: the zero rectangle is empty and not null. One side of
// zero is enough to be empty, as with 0 by 3.
TEST(CGRect, EmptyAndNull) {
    EXPECT_TRUE(CGRectIsEmpty(CGRectZero));
    EXPECT_TRUE(CGRectIsEmpty(CGRectNull));
    EXPECT_TRUE(CGRectIsNull(CGRectNull));
    EXPECT_FALSE(CGRectIsNull(CGRectZero));
    EXPECT_FALSE(CGRectIsEmpty(kBox));
    EXPECT_TRUE(CGRectIsEmpty(CGRectMake(5, 5, 0, 3)));
}

TEST(CGGeometry, ZeroValuesAndMakers) {
    EXPECT_EQ(CGPointZero, (CGPoint{0, 0}));
    EXPECT_EQ(CGSizeZero, (CGSize{0, 0}));
    EXPECT_EQ(CGPointMake(1.5, -2), (CGPoint{1.5, -2}));
    EXPECT_EQ(CGSizeMake(3, 4), (CGSize{3, 4}));
    const CGRect r = CGRectMake(1, 2, 3, 4);
    EXPECT_EQ(r.origin, (CGPoint{1, 2}));
    EXPECT_EQ(r.size, (CGSize{3, 4}));
}
