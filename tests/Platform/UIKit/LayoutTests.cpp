/*
 * Lays out small view trees from constraints and compares the frames with numbers worked out by
 * hand. Each test puts views under a root that fills a 393 by 852 window, activates constraints,
 * calls layoutIfNeeded and only then reads frames, which are relative to the superview. Tests that
 * loop over a table of cases remove their view at the end of each, so the next starts from a bare
 * root. The last test also captures standard error to check the report of broken constraints.
 */
#include <UIKit/NSLayoutConstraint.h>
#include <UIKit/UILayoutGuide.h>
#include <UIKit/UIStackView.h>
#include <UIKit/UIWindow.h>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace UIKit;

namespace {

// A view with a natural size, as a label or an image view has, whose height
// can depend on its width: it "wraps" text of a fixed area.
class SizedView final : public UIView {
public:
    // Turns the autoresizing mask off, so that no constraints made from the mask compete with
    // those a test activates.
    static std::shared_ptr<SizedView> make(CGSize size, bool wraps = false) {
        auto view = std::shared_ptr<SizedView>(new SizedView(size, wraps));
        view->translatesAutoresizingMaskIntoConstraints = false;
        return view;
    }
    CGSize intrinsicContentSize() const override { return m_size; }
    // At its natural width or wider the view keeps its size. Narrower, the width is divided into
    // lines: 700 by 24 at 353 wide gives ceil(1.98) = 2 lines, so 353 by 48. The width must be
    // above zero, since it is a divisor.
    CGSize intrinsicContentSizeForWidth(CGFloat width) const override {
        if (!m_wraps || width >= m_size.width)
            return m_size;
        const double lines = std::ceil(m_size.width / width);
        return {width, m_size.height * lines};
    }
    // True only for a wrapping view, whose height cannot be known until its width is settled.
    bool hasWidthDependentIntrinsicHeight() const override { return m_wraps; }

private:
    SizedView(CGSize size, bool wraps) : UIView(CGRectZero), m_size(size), m_wraps(wraps) {}
    CGSize m_size;
    bool m_wraps;
};

// Has no natural size, unlike SizedView, so a test must constrain each position and size it goes
// on to check.
std::shared_ptr<UIView> constrainedView() {
    auto view = UIView::make();
    view->translatesAutoresizingMaskIntoConstraints = false;
    return view;
}

// How the layout log names a view: its class and its address.
std::string logName(const UIView& view) {
    // The address tells two views of one class apart. The format must match the log's to the
    // letter, because the whole report is compared as one string.
    std::ostringstream out;
    out << view.className() << ':' << static_cast<const void*>(&view);
    return out.str();
}

CGRect inWindow(const UIView& view, const UIWindow& window) {
    // Carries the bounds up through the superviews, so nested views can be checked in one
    // coordinate system.
    return view.convertRectToView(view.bounds(), &window);
}

class LayoutTest : public ::testing::Test {
protected:
    std::shared_ptr<UIWindow> window = UIWindow::make({}, CGRectMake(0, 0, 393, 852));
    // Placed by its frame and not by constraints, which gives the other views a fixed base. It
    // needs window, so it must be declared after it.
    std::shared_ptr<UIView> root = [this] {
        auto view = UIView::make(window->bounds());
        window->addSubview(view);
        return view;
    }();
};

} // namespace

TEST_F(LayoutTest, PinnedEdgesCentresAndFixedSizes) {
    auto card = constrainedView();
    auto badge = constrainedView();
    root->addSubview(card);
    card->addSubview(badge);
    // Offsets are added to the second anchor, so moving inwards from the trailing edge takes a
    // negative one: 393 - 20 = 373, which leaves a width of 353. The card's top is 852 - 300 =
    // 552. The badge is 38 * 0.5 + 1 = 20 high, and its left edge is 353 / 2 - 38 / 2 = 157.5.
    NSLayoutConstraint::activateConstraints({
        card->leadingAnchor().constraintEqualToAnchor(root->leadingAnchor(), 20),
        card->trailingAnchor().constraintEqualToAnchor(root->trailingAnchor(), -20),
        card->bottomAnchor().constraintEqualToAnchor(root->bottomAnchor()),
        card->heightAnchor().constraintEqualToConstant(300),
        badge->centerXAnchor().constraintEqualToAnchor(card->centerXAnchor()),
        badge->topAnchor().constraintEqualToAnchor(card->topAnchor(), 8),
        badge->widthAnchor().constraintEqualToConstant(38),
        badge->heightAnchor().constraintEqualToAnchor(badge->widthAnchor(), 0.5, 1),
    });
    root->layoutIfNeeded();
    EXPECT_EQ(card->frame(), CGRectMake(20, 552, 353, 300));
    EXPECT_EQ(badge->frame(), CGRectMake(157.5, 8, 38, 20)) << "relative to the card";
    // The card's origin is added to the badge's: 20 + 157.5 = 177.5 and 552 + 8 = 560.
    EXPECT_EQ(inWindow(*badge, *window), CGRectMake(177.5, 560, 38, 20));
}

TEST_F(LayoutTest, AChangedConstantTakesEffectAtTheNextPass) {
    auto card = constrainedView();
    root->addSubview(card);
    // Kept in a variable because its constant changes later. With 400 the card lies below the
    // screen, its top at 852 + 400 - 100 = 1152; with 0 the top is at 752.
    auto bottom = card->bottomAnchor().constraintEqualToAnchor(root->bottomAnchor(), 400);
    NSLayoutConstraint::activateConstraints(
        {card->leadingAnchor().constraintEqualToAnchor(root->leadingAnchor()),
         card->trailingAnchor().constraintEqualToAnchor(root->trailingAnchor()),
         card->heightAnchor().constraintEqualToConstant(100), bottom});
    root->layoutIfNeeded();
    EXPECT_EQ(card->frame().origin.y, 1152);
    bottom->setConstant(0);
    EXPECT_EQ(card->frame().origin.y, 1152) << "nothing moves before layout";
    root->layoutIfNeeded();
    EXPECT_EQ(card->frame().origin.y, 752);
    // Only the flag is checked here, as no layout pass follows.
    bottom->setActive(false);
    EXPECT_FALSE(bottom->isActive());
}

TEST_F(LayoutTest, IntrinsicSizesGiveWayToRequiredEdgesAndInequalities) {
    struct Case {
        const char* name;
        CGSize intrinsic;
        CGRect expected;
    } cases[] = {
        {"fits: its own size, centred", {100, 24}, CGRectMake(146.5, 0, 100, 24)},
        {"too wide: held 20 from both edges", {500, 24}, CGRectMake(20, 0, 353, 24)},
    };
    // A required constraint beats the natural size. The centre is at 196.5 and the left edge at 20
    // or more, so by symmetry the right edge is at most 373 and the width at most 353. A label of
    // 100 fits and starts at (393 - 100) / 2 = 146.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = SizedView::make(c.intrinsic);
        root->addSubview(label);
        NSLayoutConstraint::activateConstraints({
            label->topAnchor().constraintEqualToAnchor(root->topAnchor()),
            label->centerXAnchor().constraintEqualToAnchor(root->centerXAnchor()),
            label->leadingAnchor().constraintGreaterThanOrEqualToAnchor(root->leadingAnchor(), 20),
        });
        root->layoutIfNeeded();
        EXPECT_EQ(label->frame(), c.expected);
        label->removeFromSuperview();
    }
}

TEST_F(LayoutTest, AWrappingViewGrowsTallerAtTheWidthItGets) {
    // The natural size is a single line of 700 by 24, wider than the root.
    auto label = SizedView::make({700, 24}, true);
    auto below = constrainedView();
    root->addSubview(label);
    root->addSubview(below);
    NSLayoutConstraint::activateConstraints({
        label->topAnchor().constraintEqualToAnchor(root->topAnchor(), 10),
        label->centerXAnchor().constraintEqualToAnchor(root->centerXAnchor()),
        label->leadingAnchor().constraintGreaterThanOrEqualToAnchor(root->leadingAnchor(), 20),
        below->topAnchor().constraintEqualToAnchor(label->bottomAnchor(), 22),
        below->leadingAnchor().constraintEqualToAnchor(root->leadingAnchor()),
        below->widthAnchor().constraintEqualToConstant(10),
        below->heightAnchor().constraintEqualToConstant(10),
    });
    // The height depends on a width that the constraints decide, so the width must be settled at
    // 353 before the height can become 48. The view below then has to follow the new height: 10 +
    // 48 + 22 = 80.
    root->layoutIfNeeded();
    EXPECT_EQ(label->frame(), CGRectMake(20, 10, 353, 48)) << "two lines at 353 wide";
    EXPECT_EQ(below->frame().origin.y, 80);
}

TEST_F(LayoutTest, AVerticalStackPlacesItsViewsSpacingApart) {
    std::vector<std::shared_ptr<UIView>> rows;
    for (int i = 0; i < 4; ++i) {
        auto row = constrainedView();
        // Only the height is fixed. Left edge, width and vertical position are for the stack to
        // supply.
        row->heightAnchor().constraintEqualToConstant(60)->setActive(true);
        rows.push_back(row);
    }
    auto stack = UIStackView::make(rows);
    stack->translatesAutoresizingMaskIntoConstraints = false;
    stack->setAxis(UILayoutConstraintAxis::vertical);
    stack->setSpacing(10);
    root->addSubview(stack);
    // No constraint gives the stack's height, so it must come from its contents: 4 * 60 + 3 * 10 =
    // 270.
    NSLayoutConstraint::activateConstraints({
        stack->leadingAnchor().constraintEqualToAnchor(root->leadingAnchor(), 20),
        stack->trailingAnchor().constraintEqualToAnchor(root->trailingAnchor(), -20),
        stack->bottomAnchor().constraintEqualToAnchor(root->bottomAnchor(), -50),
    });
    root->layoutIfNeeded();
    EXPECT_EQ(stack->frame(), CGRectMake(20, 852 - 50 - 270, 353, 270));
    // Each row starts 60 + 10 = 70 below the one before and fills the stack's width of 353, though
    // no alignment was set.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows[i]->frame(), CGRectMake(0, 70.0 * i, 353, 60)) << "row " << i;
}

TEST_F(LayoutTest, TheSafeAreaIsWhatAViewCoversOfTheScreensInsets) {
    // The order is top, left, bottom, right, so the bottom strip covers y 818..852 of the screen.
    window->screenSafeAreaInsets = {59, 0, 34, 0};
    struct Case {
        const char* name;
        CGFloat bottomOffset; // the view's bottom edge below the screen's
        CGFloat guideBottomFromViewBottom;
    } cases[] = {
        {"on the screen's bottom", 0, 34},
        {"400 below it: still covers the whole strip", 400, 34},
        {"ending above the strip", -100, 0},
    };
    // The inset measures how much of the strip the view covers, not how far the view reaches past
    // it. With an offset of 400 the view spans y 752..1252 and the inset is still 34, not 434.
    // With -100 it ends at 752, above the strip, and the inset is 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = constrainedView();
        root->addSubview(view);
        auto content = constrainedView();
        view->addSubview(content);
        // The content is a 1 by 1 probe pinned to the guide's bottom, so its frame shows where
        // layout put the guide.
        NSLayoutConstraint::activateConstraints({
            view->leadingAnchor().constraintEqualToAnchor(root->leadingAnchor()),
            view->trailingAnchor().constraintEqualToAnchor(root->trailingAnchor()),
            view->bottomAnchor().constraintEqualToAnchor(root->bottomAnchor(), c.bottomOffset),
            view->heightAnchor().constraintEqualToConstant(500),
            content->leadingAnchor().constraintEqualToAnchor(view->leadingAnchor()),
            content->widthAnchor().constraintEqualToConstant(1),
            content->heightAnchor().constraintEqualToConstant(1),
            content->bottomAnchor().constraintEqualToAnchor(
                view->safeAreaLayoutGuide()->bottomAnchor()),
        });
        root->layoutIfNeeded();
        // The guide and the safeAreaInsets property are two ways to the same value and must agree.
        EXPECT_EQ(view->frame().size.height - content->frame().maxY(), c.guideBottomFromViewBottom);
        EXPECT_EQ(view->safeAreaInsets().bottom, c.guideBottomFromViewBottom);
        view->removeFromSuperview();
    }
}

TEST_F(LayoutTest, ARequiredConstraintThatConflictsIsBrokenAndReportedOnStandardError) {
    using Constraints = std::vector<std::shared_ptr<NSLayoutConstraint>>;
    // Returns the constraint so that a lowered priority can be set inside a list. Anything under
    // 1000 is optional.
    const auto optional = [](std::shared_ptr<NSLayoutConstraint> constraint, float priority) {
        constraint->setPriority(priority);
        return constraint;
    };
    struct Case {
        const char* name;
        // A function and not a ready list, because each case gets a card of its own that does not
        // exist when the table is built.
        std::function<Constraints(UIView& card, UIView& root)> constraints;
        CGRect expected;
        // The constraint held and the one broken, with {card} and {root} for
        // the log's names of the two views; none when nothing is said.
        const char* held;
        const char* broken;
    } cases[] = {
        {"a second fixed height: the first is held",
         [](UIView& card, UIView& root) {
             // Both heights are required, so the order of activation decides which is held.
             return Constraints{card.topAnchor().constraintEqualToAnchor(root.topAnchor()),
                                card.heightAnchor().constraintEqualToConstant(300),
                                card.heightAnchor().constraintEqualToConstant(200)};
         },
         CGRectMake(0, 0, 0, 300), "{card}.height == 300", "{card}.height == 200"},
        {"two offsets from the root's top: the second is broken",
         [](UIView& card, UIView& root) {
             // A negative offset is logged as "- 5" and not as "+ -5", which the expected text
             // relies on.
             return Constraints{card.topAnchor().constraintEqualToAnchor(root.topAnchor(), 10),
                                card.heightAnchor().constraintEqualToConstant(50),
                                card.topAnchor().constraintEqualToAnchor(root.topAnchor(), -5)};
         },
         CGRectMake(0, 10, 0, 50), "{card}.top == {root}.top + 10", "{card}.top == {root}.top - 5"},
        {"an optional height that cannot be met is missed without a word",
         [&](UIView& card, UIView& root) {
             // A priority of 999 is one short of required, so the height of 300 wins and nothing
             // may be logged.
             return Constraints{card.topAnchor().constraintEqualToAnchor(root.topAnchor()),
                                card.heightAnchor().constraintEqualToConstant(300),
                                optional(card.heightAnchor().constraintEqualToConstant(200), 999)};
         },
         CGRectMake(0, 0, 0, 300), nullptr, nullptr},
        {"constraints that agree say nothing",
         [](UIView& card, UIView& root) {
             // A height of 300 also meets "at least 200", so there is no conflict although two
             // constraints act on one dimension.
             return Constraints{card.topAnchor().constraintEqualToAnchor(root.topAnchor()),
                                card.heightAnchor().constraintGreaterThanOrEqualToConstant(200),
                                card.heightAnchor().constraintEqualToConstant(300)};
         },
         CGRectMake(0, 0, 0, 300), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto card = constrainedView();
        root->addSubview(card);
        // Fixes the left edge and the width for every case, so that the cases differ only
        // vertically and each frame is fully determined.
        NSLayoutConstraint::activateConstraints(
            {card->leadingAnchor().constraintEqualToAnchor(root->leadingAnchor()),
             card->widthAnchor().constraintEqualToConstant(0)});
        NSLayoutConstraint::activateConstraints(c.constraints(*card, *root));
        // Works on its own copy of the text and replaces marks until none is left. Each search
        // starts again from the front, which ends only because a log name never contains a mark
        // itself.
        const auto named = [&](std::string text) {
            for (const auto& [mark, view] :
                 {std::pair{"{card}", card.get()}, {"{root}", root.get()}})
                for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
                    text.replace(at, std::string(mark).size(), logName(*view));
            return text;
        };
        // Stays empty when no constraint is held, so those cases also prove that layout writes
        // nothing at all.
        std::string expectedReport;
        if (c.held)
            expectedReport = "Unable to simultaneously satisfy constraints.\n    held:   <" +
                             named(c.held) + ">\n    broken: <" + named(c.broken) +
                             "> (not applied)\n";
        ::testing::internal::CaptureStderr();
        // The report is written during this pass, so the capture must already be running. It is
        // closed before the checks, since GoogleTest allows only one capture of standard error at
        // a time and the next case opens its own.
        root->layoutIfNeeded();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(card->frame(), c.expected);
        EXPECT_EQ(said, expectedReport);
        // Takes the card out of the tree, so that its broken constraints cannot be reported again
        // in the next case.
        card->removeFromSuperview();
    }
}
