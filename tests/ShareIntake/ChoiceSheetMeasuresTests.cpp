// The choice sheet as it stands on the screen: every view's place, font,
// colour, corners and text, worked out from the sheet's own measures and,
// where a place depends on text, from what UIKit measures for that text in
// the font the view uses. And the card taking no touches while it slides.

#include "ChoiceSheetSamples.h"
#include "ShareChoiceView.h"
#include "ShareFixture.h"

#include <Foundation/Date.h>
#include <Foundation/LocaleSource.h>
#include <UIKit/NSStringDrawing.h>
#include <UIKit/UIImageView.h>
#include <UIKit/UILabel.h>
#include <UIKit/UIStackView.h>
#include <algorithm>
#include <optional>

using Foundation::Data;
using UIKit::CGRect;
using UIKit::CGRectMake;
using UIKit::CGSize;
using UIKit::UIColor;
using UIKit::UIFont;
using UIKit::UITouchPhase;
using UIKit::UIView;

namespace {

// Puts the app's window on a chosen screen, shares one image and finds the sheet that appears. A
// test that needs a certain size calls useScreen before shareOneImage, because the layout is done
// at the end of the latter.
class ChoiceSheetScreen : public ShareFixture {
protected:
    // A fixed start time, moved on by the tests themselves, so the slide can be probed at exact
    // moments.
    std::shared_ptr<Foundation::FixedClock> clock = std::make_shared<Foundation::FixedClock>(
        Foundation::Date::withTimeIntervalSinceReferenceDate(9000));
    // Declared after clock because it is initialised from it; members are set up in the order they
    // are declared.
    Foundation::ServiceOverride<Foundation::Clock> installedClock{clock};

    void useScreen(double width, double height, double safeTop, double safeBottom) {
        window->setFrame(CGRectMake(0, 0, width, height));
        // The insets run top, left, bottom, right, so the sides stay at zero.
        window->screenSafeAreaInsets = {safeTop, 0, safeBottom, 0};
    }
    void shareOneImage() {
        auto image = attachment({"public.png"});
        // Sharing starts while the attachment is still pending, and the image data arrives only
        // with the deliver call after it.
        start({{image}});
        image->deliver(samplePNG());
        settle();
        // Forces the layout now, so that the frames read afterwards are up to date.
        window->layoutIfNeeded();
    }
    // Looks only among the direct subviews of the controller's view and gives null when no sheet
    // is there, so tests assert the result before using it.
    std::shared_ptr<ShareChoiceView> sheet() const {
        for (const auto& subview : controller->view()->subviews())
            if (auto found = std::dynamic_pointer_cast<ShareChoiceView>(subview))
                return found;
        return nullptr;
    }
    UIKit::CGPoint centreOnScreen(const UIView& view) const {
        // Touches are sent to the window, so the view's own bounds are converted to the window's
        // coordinates.
        const CGRect frame = view.convertRectToView(view.bounds(), window.get());
        return {frame.midX(), frame.midY()};
    }
};

struct ScreenCase {
    std::string name;
    double width, height, safeTop, safeBottom;
    std::vector<std::string> languages;
    // Which texts to expect. It is stated separately from the languages, so the test does not
    // repeat the app's own way of choosing one.
    bool russian;
};

// GoogleTest finds this by the argument's type and prints the case's name where it would otherwise
// dump the struct's bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the screen parameter to the fixture, leaving tests that need no parameter to use
// ChoiceSheetScreen itself.
class ChoiceSheetViewsTest : public ChoiceSheetScreen,
                             public testing::WithParamInterface<ScreenCase> {};

// One view of the sheet and what it must show.
struct ViewExpectation {
    std::string name;
    std::shared_ptr<UIView> view;
    CGRect frame; // in its superview
    // None means that the view must have no background. It is compared like any other value,
    // unlike the label's colour, where none means that no check is made.
    std::optional<UIColor> background;
    double cornerRadius = 0;
    struct Label {
        std::string text;
        UIFont font;
        std::optional<UIColor> color; // none: the sheet sets no colour
        int numberOfLines;
    };
    // Also says what type the view is: with a value it must be a UILabel, and without one it must
    // not be.
    std::optional<Label> label;
};

ViewExpectation plainView(std::string name, std::shared_ptr<UIView> view, CGRect frame,
                          std::optional<UIColor> background = std::nullopt,
                          double cornerRadius = 0) {
    return {std::move(name),       std::move(view), frame,
            std::move(background), cornerRadius,    std::nullopt};
}
ViewExpectation labelView(std::string name, std::shared_ptr<UIView> view, CGRect frame,
                          ViewExpectation::Label label) {
    return {std::move(name), std::move(view), frame, std::nullopt, 0, std::move(label)};
}

void expectFrame(const CGRect& actual, const CGRect& expected) {
    // A small tolerance, because the layout and the sums here may round differently in the last
    // digits.
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-6);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-6);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-6);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-6);
}

// A one-line label's size: its text measured in its font.
CGSize oneLine(const std::string& text, const UIFont& font) {
    // With no limit on the width the text cannot wrap, so this is its natural size.
    return UIKit::sizeOfText(text, font, UIKit::kUnlimitedTextWidth, 1);
}

} // namespace

TEST_P(ChoiceSheetViewsTest, EveryViewStandsWhereTheSheetPutsIt) {
    const ScreenCase& screen = GetParam();
    // Set before the image is shared, because the sheet picks up its texts when it is made. The
    // override lasts as long as this variable, here to the end of the test.
    const Foundation::ServiceOverride<Foundation::LocaleSource> language(
        preferring(screen.languages));
    useScreen(screen.width, screen.height, screen.safeTop, screen.safeBottom);
    shareOneImage();
    const auto sheetView = sheet();
    ASSERT_TRUE(sheetView);

    // The structure: card holds grabber, preview, question, stack; the stack
    // holds four rows, each an icon, a title and a chevron.
    const auto& card = sheetView->card;
    // An assert and not an expect, since the subviews are reached by index right after it.
    ASSERT_EQ(card->subviews().size(), 4u);
    const auto& grabber = card->subviews()[0];
    const auto preview = std::dynamic_pointer_cast<UIKit::UIImageView>(card->subviews()[1]);
    const auto question = std::dynamic_pointer_cast<UIKit::UILabel>(card->subviews()[2]);
    const auto stack = std::dynamic_pointer_cast<UIKit::UIStackView>(card->subviews()[3]);
    // A cast gives null if the view at that index has another type, so this also catches a changed
    // order.
    ASSERT_TRUE(preview && question && stack);
    ASSERT_EQ(stack->arrangedSubviews().size(), 4u);

    const double W = screen.width;
    const double H = screen.height;
    const UIFont questionFont = UIFont::systemFontOfSize(20, UIKit::UIFontWeightBold);
    const UIFont iconFont = UIFont::systemFontOfSize(26, UIKit::UIFontWeightRegular);
    const UIFont titleFont = UIFont::systemFontOfSize(17, UIKit::UIFontWeightSemibold);
    const std::string questionText =
        screen.russian ? "Что хотите сделать?" : "What do you want to do?";
    // The question is centred and kept 20 from each card edge: as wide as its
    // one line, or the card less 40 if that is narrower, and then wrapped there.
    const double questionWidth = std::min(
        UIKit::sizeOfText(questionText, questionFont, UIKit::kUnlimitedTextWidth, 0).width, W - 40);
    // Measured at the width found above with no limit on lines, so a question that wraps gets its
    // full height.
    const CGSize q = {questionWidth,
                      UIKit::sizeOfText(questionText, questionFont, questionWidth, 0).height};
    // Four rows of 60 with three gaps of 10 between them: 270.
    const double stackHeight = 4 * 60 + 3 * 10;
    // Adds up the card from top to bottom: space above the preview, preview, gap, question, gap,
    // stack, bottom margin and safe area. With a bottom inset of 34 this is 462 plus the
    // question's height, and with none it is 428 plus that height.
    const double cardHeight = 28 + 76 + 16 + q.height + 22 + stackHeight + 16 + screen.safeBottom;
    const CGSize chevron = UIKit::UIImage::systemImageNamed("chevron.right")->size();

    // Each frame is in its superview's coordinates. The card is tied to the bottom edge, so its
    // top moves up as the question grows. On a 393 wide screen the grabber starts at (393 - 38) /
    // 2 = 177.5 and the preview at 158.5, and the stack is 353 wide.
    std::vector<ViewExpectation> expected = {
        plainView("root view", controller->view(), CGRectMake(0, 0, W, H),
                  UIColor::blackColor().colorWithAlphaComponent(0.35)),
        plainView("sheet", sheetView, CGRectMake(0, 0, W, H), UIColor::clearColor()),
        plainView("card", card, CGRectMake(0, H - cardHeight, W, cardHeight),
                  UIColor::secondarySystemBackgroundColor(), 24),
        plainView("grabber", grabber, CGRectMake((W - 38) / 2, 8, 38, 5),
                  UIColor::tertiaryLabelColor(), 2.5),
        plainView("preview", preview, CGRectMake((W - 76) / 2, 28, 76, 76), std::nullopt, 14),
        labelView("question", question,
                  CGRectMake((W - q.width) / 2, 28 + 76 + 16, q.width, q.height),
                  {questionText, questionFont, UIColor::labelColor(), 0}),
        plainView("stack", stack,
                  CGRectMake(20, 28 + 76 + 16 + q.height + 22, W - 40, stackHeight)),
    };

    // The action stays the same in both languages, which is why it also serves to name the row in
    // failure messages.
    struct Row {
        const char* icon;
        const char* russian;
        const char* english;
        const char* action;
    } rows[] = {
        {"\u2702\uFE0F", "Удалить фон", "Remove background", "removebg"},
        {"\U0001F9FD", "Удалить объект", "Remove object", "removeobject"},
        {"\u2728", "Редактор", "Editor", "igtext"},
        {"\U0001F3A8", "Фильтры", "Filters", "filter"},
    };
    for (int i = 0; i < 4; ++i) {
        const Row& r = rows[i];
        // Rows are matched by position, so their order on the sheet is checked along with their
        // content.
        const auto row =
            std::dynamic_pointer_cast<ShareChoiceView::ActionButton>(stack->arrangedSubviews()[i]);
        ASSERT_TRUE(row) << i;
        EXPECT_EQ(row->action, r.action) << "row " << i + 1;
        ASSERT_EQ(row->subviews().size(), 3u);
        const std::string name = std::string("row ") + r.action;
        const std::string title = screen.russian ? r.russian : r.english;
        const CGSize icon = oneLine(r.icon, iconFont);
        const CGSize text = oneLine(title, titleFont);
        // A row's height of 60 and the gap of 10 put the rows at 0, 70, 140 and 210 in the stack.
        expected.push_back(plainView(name, row, CGRectMake(0, i * 70.0, W - 40, 60),
                                     UIColor::tertiarySystemBackgroundColor(), 16));
        // From here the places are inside the row. It is 60 high, so its middle is at 30, and
        // taking off half the icon's height centres the icon there.
        expected.push_back(labelView(name + " icon", row->subviews()[0],
                                     CGRectMake(18, 30 - icon.height / 2, icon.width, icon.height),
                                     {r.icon, iconFont, std::nullopt, 1}));
        // The title starts 14 after the icon's right edge, so its place depends on how wide the
        // icon's text measures.
        expected.push_back(labelView(
            name + " title", row->subviews()[1],
            CGRectMake(18 + icon.width + 14, 30 - text.height / 2, text.width, text.height),
            {title, titleFont, UIColor::labelColor(), 1}));
        // Placed from the right: the row is W - 40 wide, and the chevron ends 18 before its edge.
        expected.push_back(
            plainView(name + " chevron", row->subviews()[2],
                      CGRectMake(W - 40 - 18 - chevron.width, 30 - chevron.height / 2,
                                 chevron.width, chevron.height)));
        const auto chevronView = std::dynamic_pointer_cast<UIKit::UIImageView>(row->subviews()[2]);
        // Stops here if the image is missing, because its symbol name is read next.
        ASSERT_TRUE(chevronView && chevronView->image());
        EXPECT_EQ(chevronView->image()->symbolName(), "chevron.right");
        EXPECT_EQ(chevronView->tintColor, UIColor::tertiaryLabelColor());
    }

    for (const ViewExpectation& e : expected) {
        // Adds the view's name to any failure in this pass of the loop.
        SCOPED_TRACE(e.name);
        expectFrame(e.view->frame(), e.frame);
        EXPECT_EQ(e.view->backgroundColor(), e.background);
        EXPECT_EQ(e.view->layer().cornerRadius, e.cornerRadius);
        // The controller's root view is exempt. The others are placed by constraints, and a view
        // that also turned its autoresizing mask into constraints would get a second set that
        // could conflict with them.
        if (e.view != controller->view()) {
            EXPECT_FALSE(e.view->translatesAutoresizingMaskIntoConstraints);
        }
        const auto label = std::dynamic_pointer_cast<UIKit::UILabel>(e.view);
        // Works both ways: it fails if an expected label is another type of view, and if a view
        // listed as plain turns out to be a label.
        ASSERT_EQ(static_cast<bool>(label), e.label.has_value());
        if (label) {
            EXPECT_EQ(label->text(), e.label->text);
            // The font is compared by size and weight, the two things the expected fonts are built
            // from.
            EXPECT_EQ(label->font.pointSize(), e.label->font.pointSize());
            EXPECT_EQ(label->font.weight(), e.label->font.weight());
            if (e.label->color) {
                EXPECT_EQ(label->textColor, *e.label->color);
            }
            EXPECT_EQ(label->numberOfLines, e.label->numberOfLines);
        }
    }
    // Only the card's two top corners are rounded; the preview fills its square.
    EXPECT_EQ(card->layer().maskedCorners, 3u);
    EXPECT_EQ(preview->contentMode, UIKit::UIViewContentMode::scaleAspectFill);
    // Filling the square can make the picture larger than it, so without clipping the picture
    // would spill over the edges and the rounded corners.
    EXPECT_TRUE(preview->clipsToBounds());
    EXPECT_EQ(question->textAlignment, UIKit::NSTextAlignment::natural);
}

// Covers a tall screen with safe areas at both ends and a small one with none at the bottom, each
// in both languages. Small320English lists Russian second, so the first preferred language has to
// win. The names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, ChoiceSheetViewsTest,
    testing::Values(ScreenCase{"Phone393English", 393, 852, 59, 34, {"en-US"}, false},
                    ScreenCase{"Phone393Russian", 393, 852, 59, 34, {"ru-RU"}, true},
                    ScreenCase{"Small320English", 320, 568, 20, 0, {"en-GB", "ru-RU"}, false},
                    ScreenCase{"Small320Russian", 320, 568, 20, 0, {"ru"}, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(ChoiceSheetScreen, TheCardTakesNoTouchesWhileItSlides) {
    const Foundation::ServiceOverride<Foundation::LocaleSource> language(preferring({"en-US"}));
    shareOneImage();
    ASSERT_TRUE(sheet());
    const auto row = std::dynamic_pointer_cast<UIKit::UIStackView>(sheet()->card->subviews()[3])
                         ->arrangedSubviews()[0];
    // Worked out once, before any tap, so that all three taps land on the same point and only the
    // time differs.
    const UIKit::CGPoint onRow = centreOnScreen(*row);

    // A tap is a touch that begins and ends at one point. Settling afterwards lets whatever it
    // started finish before the checks look.
    const auto tapRow = [&] {
        window->sendTouch(UITouchPhase::began, onRow);
        window->sendTouch(UITouchPhase::ended, onRow);
        settle();
    };
    clock->advance(0.1);
    tapRow();
    EXPECT_EQ(completions(), 0) << "a tap 0.1 s into the slide";
    // Advances add up: 0.1 + 0.2 puts this tap 0.3 s in, just short of the slide's end.
    clock->advance(0.2);
    tapRow();
    EXPECT_EQ(completions(), 0) << "a tap 0.3 s into the slide";
    // An ignored tap must neither finish the share nor open the app.
    EXPECT_TRUE(application->opened().empty());

    clock->advance(0.03); // past the 0.32 s of the slide
    tapRow();
    // Exactly one link is expected, so the two earlier taps were dropped and not kept for later.
    // It carries the first row's action and a count of one for the single image shared.
    EXPECT_EQ(application->openedURLs(),
              std::vector<std::string>{"morvi://share?action=removebg&count=1"});
}
