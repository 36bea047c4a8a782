/*
 * Drives view animations against a clock that stands still until a test advances it, so expected
 * values can be worked out beforehand. A test changes the model inside an animation block, then
 * asks the view what it shows at a chosen absolute time, without waiting for real time to pass.
 * The last test leaves views out and samples the timing curves directly.
 */
#include <Foundation/Date.h>
#include <UIKit/UIView.h>
#include <UIKit/UIViewAnimation.h>
#include <gtest/gtest.h>

using namespace UIKit;

namespace {

class AnimationTest : public ::testing::Test {
protected:
    std::shared_ptr<Foundation::FixedClock> clock = std::make_shared<Foundation::FixedClock>(
        Foundation::Date::withTimeIntervalSinceReferenceDate(1000));
    // Built from clock, so it must come after it, and before view, so that the override is in
    // place when the view is made.
    Foundation::ServiceOverride<Foundation::Clock> installed{clock};
    std::shared_ptr<UIView> view = UIView::make(CGRectMake(0, 1252, 393, 500));
    double at(double seconds) const { return 1000 + seconds; }
};

} // namespace

TEST_F(AnimationTest, TheModelChangesAtOnceAndThePresentationFollowsTheFade) {
    UIView::animateWithDuration(0.12, [&] { view->setAlpha(0.6); });
    EXPECT_EQ(view->alpha(), 0.6);
    EXPECT_EQ(view->presentationAlpha(at(0)), 1.0);
    EXPECT_NEAR(view->presentationAlpha(at(0.06)), 0.8, 1e-9) << "ease in-out is symmetric";
    EXPECT_GT(view->presentationAlpha(at(0.03)), 0.9) << "slow at the start";
    EXPECT_EQ(view->presentationAlpha(at(0.12)), 0.6);

    // A new fade starts from what is shown.
    clock->advance(0.06);
    // The first fade shows 0.8 at this moment, so this one runs from 0.8 to 1.0 and ends at 0.06 +
    // 0.12 = 0.18.
    UIView::animateWithDuration(0.12, [&] { view->setAlpha(1.0); });
    EXPECT_NEAR(view->presentationAlpha(at(0.06)), 0.8, 1e-9);
    EXPECT_EQ(view->presentationAlpha(at(0.18)), 1.0);
}

TEST_F(AnimationTest, TheSpringSlidesUpSettlesByItsEndAndBlocksTouchesMeanwhile) {
    view->setFrame(CGRectMake(0, 1252, 393, 500)); // outside a block: no animation
    EXPECT_FALSE(view->isAnimatingWithoutInteraction(at(0)));
    UIView::animateWithDuration(
        0.32, 0, 0.9, 0.4, UIViewAnimationOptionCurveEaseOut,
        [&] { view->setFrame(CGRectMake(0, 852, 393, 500)); }, nullptr);
    EXPECT_EQ(view->frame().origin.y, 852);
    double previous = 1252;
    for (double t = 0.02; t < 0.32; t += 0.02) {
        const double y = view->presentationFrame(at(t)).origin.y;
        EXPECT_LE(y, previous + 0.5)
            << "moves up (an overshoot of 0.9 damping stays tiny) at " << t;
        previous = y;
    }
    // The slide is 400 points long, so more than half of it must be done after a quarter of the
    // time.
    EXPECT_LT(view->presentationFrame(at(0.08)).origin.y, 1252 - 200) << "most of the way early";
    EXPECT_NEAR(view->presentationFrame(at(0.31)).origin.y, 852, 2);
    EXPECT_EQ(view->presentationFrame(at(0.32)).origin.y, 852);
    EXPECT_TRUE(view->isAnimatingWithoutInteraction(at(0.2)));
    // The end instant already counts as finished, so touches are let in again at exactly 0.32.
    EXPECT_FALSE(view->isAnimatingWithoutInteraction(at(0.32)));
}

TEST_F(AnimationTest, TimingCurvesHaveTheirShapes) {
    struct Case {
        unsigned long curve;
        double atQuarter;
    } cases[] = {
        {UIViewAnimationOptionCurveLinear, 0.25},
        {UIViewAnimationOptionCurveEaseIn, 0.0935},
        {UIViewAnimationOptionCurveEaseOut, 0.378},
        {UIViewAnimationOptionCurveEaseInOut, 0.129},
    };
    for (const Case& c : cases) {
        AnimationTiming timing;
        timing.curve = c.curve;
        EXPECT_NEAR(timing.progress(0.25, 1), c.atQuarter, 0.01) << c.curve;
        // Both ends are compared exactly, since a finished animation must land on its target
        // value.
        EXPECT_EQ(timing.progress(0, 1), 0);
        EXPECT_EQ(timing.progress(1, 1), 1);
    }
}
