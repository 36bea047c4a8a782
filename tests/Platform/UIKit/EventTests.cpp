/*
 * Sends touches through a window and checks which view is hit, which actions arrive and how points
 * convert. The fixture nests a row in a card in a sheet: the row's control reports taps and the
 * sheet's recognizer reports cancels, both to one receiver. A delegate keeps the recognizer away
 * from touches on the card, so a touch on the row counts as a tap alone.
 */
#include <UIKit/UIControl.h>
#include <UIKit/UIGestureRecognizer.h>
#include <UIKit/UIWindow.h>
#include <gtest/gtest.h>

using namespace UIKit;

namespace {

// Counts the actions it receives by selector.
class Receiver final : public UIResponder {
public:
    // Uses new because make_shared cannot reach the private constructor.
    static std::shared_ptr<Receiver> make() { return std::shared_ptr<Receiver>(new Receiver()); }
    int taps = 0;
    int cancels = 0;

private:
    // The selector strings must match those the fixture passes to the recognizer and to addTarget.
    // "tapped:" takes the sending control, "cancelTapped" takes nothing.
    Receiver() {
        registerSelector<std::shared_ptr<UIControl>>(
            "tapped:", [this](const std::shared_ptr<UIControl>&) { ++taps; });
        registerSelector("cancelTapped", [this] { ++cancels; });
    }
};

// Lets a recognizer see only touches outside one rectangle.
class OutsideOnly final : public UIGestureRecognizerDelegate {
public:
    explicit OutsideOnly(std::shared_ptr<UIView> excluded) : m_excluded(std::move(excluded)) {}
    bool gestureRecognizerShouldReceiveTouch(const UIGestureRecognizer& recognizer,
                                             const UITouch& touch) override {
        // A frame is in its superview's coordinates, so this holds only while the recognizer sits
        // on the excluded view's superview, as the sheet is the card's.
        return !CGRectContainsPoint(m_excluded->frame(),
                                    touch.locationInView(recognizer.view().get()));
    }

private:
    std::shared_ptr<UIView> m_excluded;
};

class EventTest : public ::testing::Test {
protected:
    // Members are initialised in the order declared and each lambda uses ones above it, so the
    // order must stay. In window coordinates the card covers y 500..800 and the row x 20..380, y
    // 600..660.
    std::shared_ptr<UIWindow> window = UIWindow::make({}, CGRectMake(0, 0, 400, 800));
    std::shared_ptr<UIView> sheet = [this] {
        auto view = UIView::make(window->bounds());
        window->addSubview(view);
        return view;
    }();
    std::shared_ptr<UIView> card = [this] {
        auto view = UIView::make(CGRectMake(0, 500, 400, 300));
        sheet->addSubview(view);
        return view;
    }();
    std::shared_ptr<UIControl> row = [this] {
        auto control = UIControl::make(CGRectMake(20, 100, 360, 60));
        card->addSubview(control);
        return control;
    }();
    std::shared_ptr<Receiver> receiver = Receiver::make();
    std::shared_ptr<UITapGestureRecognizer> tap = [this] {
        auto recognizer = UITapGestureRecognizer::make(receiver, "cancelTapped");
        recognizer->cancelsTouchesInView = false;
        sheet->addGestureRecognizer(recognizer);
        return recognizer;
    }();
    std::shared_ptr<OutsideOnly> delegate = std::make_shared<OutsideOnly>(card);

    // The delegate is declared after tap, so the two are joined here, once both exist.
    void SetUp() override {
        tap->delegate = delegate;
        row->addTarget(receiver, "tapped:", UIControlEventTouchUpInside);
    }
    void tapAt(CGPoint point) {
        window->sendTouch(UITouchPhase::began, point);
        window->sendTouch(UITouchPhase::ended, point);
    }
};

} // namespace

TEST_F(EventTest, HitTestingFindsTheDeepestInteractiveView) {
    auto label = UIView::make(CGRectMake(0, 0, 50, 50));
    label->userInteractionEnabled = false;
    row->addSubview(label);
    // In the row this point is (10, 10), which lies on the label.
    EXPECT_EQ(window->hitTest({30, 610}), row) << "a view that takes no touches passes them on";
    EXPECT_EQ(window->hitTest({30, 10}), sheet);
    EXPECT_EQ(window->hitTest({399.9, 799.9}), card);
    EXPECT_EQ(window->hitTest({400, 10}), nullptr) << "the max edge is outside";
    row->hidden = true;
    EXPECT_EQ(window->hitTest({30, 610}), card);
}

TEST_F(EventTest, TheTapRecognizerSeesOnlyTouchesItsDelegateAllows) {
    struct Case {
        const char* name;
        CGPoint point;
        int cancels;
        int taps;
    } cases[] = {
        {"above the card", {200, 100}, 1, 0},
        {"on the row", {200, 630}, 0, 1},
        {"on the card's empty part", {200, 520}, 0, 0},
        {"exactly on the card's top edge", {200, 500}, 0, 0},
        {"just above the top edge", {200, 499.5}, 1, 0},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so the counts start again from zero for each.
        receiver->taps = receiver->cancels = 0;
        tapAt(c.point);
        EXPECT_EQ(receiver->cancels, c.cancels) << c.name;
        EXPECT_EQ(receiver->taps, c.taps) << c.name;
    }
}

TEST_F(EventTest, AControlHighlightsWhileTheTouchIsInsideAndActsOnlyOnLiftingInside) {
    window->sendTouch(UITouchPhase::began, {200, 630});
    EXPECT_TRUE(row->isHighlighted());
    // This point is over the sheet, yet the row still hears of the move: a touch stays with the
    // view it began on.
    window->sendTouch(UITouchPhase::moved, {200, 300});
    EXPECT_FALSE(row->isHighlighted()) << "dragged off";
    window->sendTouch(UITouchPhase::moved, {200, 620});
    EXPECT_TRUE(row->isHighlighted()) << "back on";
    window->sendTouch(UITouchPhase::moved, {200, 100});
    window->sendTouch(UITouchPhase::ended, {200, 100});
    EXPECT_FALSE(row->isHighlighted());
    EXPECT_EQ(receiver->taps, 0) << "lifted outside: nothing sent";
    EXPECT_EQ(receiver->cancels, 0) << "the touch began on the card";
}

TEST_F(EventTest, ATapThatWandersTooFarIsNoTap) {
    window->sendTouch(UITouchPhase::began, {100, 100});
    // A drift of 30 points is enough to fail the tap, though the finger lifts inside the same
    // view.
    window->sendTouch(UITouchPhase::moved, {100, 130});
    window->sendTouch(UITouchPhase::ended, {100, 130});
    EXPECT_EQ(receiver->cancels, 0);
    tapAt({100, 100});
    EXPECT_EQ(receiver->cancels, 1) << "the recognizer is ready again";
}

TEST_F(EventTest, PointsConvertBetweenViews) {
    // The row's origin in the window is (0 + 20, 500 + 100) = (20, 600), which gives (21, 602). A
    // null view in the next line stands for the window.
    EXPECT_EQ(row->convertPointToView({1, 2}, window.get()), (CGPoint{21, 602}));
    EXPECT_EQ(row->convertPointFromView({21, 602}, nullptr), (CGPoint{1, 2}));
    EXPECT_EQ(card->convertPointToView({0, 0}, row.get()), (CGPoint{-20, -100}));
}
