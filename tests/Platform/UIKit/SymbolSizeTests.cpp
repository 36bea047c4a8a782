// A symbol's size grows with the text it stands beside, from its image's size
// at body text.

#include <UIKit/SymbolSize.h>
#include <UIKit/UIImage.h>
#include <gtest/gtest.h>

namespace UIKit {
namespace {

TEST(SymbolSizeTest, SizeFollowsThePointSizeFromTheImagesSizeAtBodyText) {
    for (const char* name : {"chevron.right", "checkmark.circle.fill"}) {
        SCOPED_TRACE(name);
        const CGSize body = UIImage::systemImageNamed(name)->size();
        EXPECT_EQ(symbolSizeNamed(name), body);
        EXPECT_EQ(symbolSizeNamed(name, 17), body);
        const auto at34 = symbolSizeNamed(name, 34);
        ASSERT_TRUE(at34);
        EXPECT_DOUBLE_EQ(at34->width, 2 * body.width);
        EXPECT_DOUBLE_EQ(at34->height, 2 * body.height);
    }
}

TEST(SymbolSizeTest, OtherNamesHaveNoSize) {
    for (const char* name : {"", "chevron.left", "star.fill"})
        EXPECT_EQ(symbolSizeNamed(name), std::nullopt) << name;
}

} // namespace
} // namespace UIKit
