/*
 * Shares one image through the real intake, then examines the choice sheet that comes up: its
 * layout, animations, texts and touches. The fixture's clock moves only when a test advances it,
 * so animation values can be read at exact times. Touches go through the window as screen points,
 * and their effect is read from the recording application and the request's completion count.
 * Screen size, insets and language have to be set before the image is shared, because the sheet is
 * built during the share.
 */
#include "ChoiceSheetSamples.h"
#include "ShareChoiceView.h"
#include "ShareFixture.h"

#include <Foundation/Date.h>
#include <Foundation/LocaleSource.h>
#include <UIKit/UIImageView.h>
#include <UIKit/UILabel.h>
#include <UIKit/UIStackView.h>

using Foundation::Data;
using UIKit::CGRect;
using UIKit::CGRectMake;
using UIKit::UITouchPhase;

namespace {

// Searches depth first, a view before its subviews and those in their own order. Callers rely on
// this: the first label in the card is the question. The root must not be null.
template <class T>
std::vector<std::shared_ptr<T>> viewsOfType(const std::shared_ptr<UIKit::UIView>& root) {
    std::vector<std::shared_ptr<T>> found;
    if (auto typed = std::dynamic_pointer_cast<T>(root))
        found.push_back(typed);
    for (const auto& subview : root->subviews())
        for (auto& inner : viewsOfType<T>(subview))
            found.push_back(inner);
    return found;
}

} // namespace

class ChoiceSheetTest : public ShareFixture {
protected:
    // Declared before the override below, which is initialised from it; members are initialised in
    // the order of their declaration.
    std::shared_ptr<Foundation::FixedClock> clock = std::make_shared<Foundation::FixedClock>(
        Foundation::Date::withTimeIntervalSinceReferenceDate(5000));
    Foundation::ServiceOverride<Foundation::Clock> installedClock{clock};
    Foundation::ServiceOverride<Foundation::LocaleSource> installedLocale{preferring({"en-US"})};

    // Top 59 and bottom 34; the layout test expects the last row to stay clear of the 34.
    void SetUp() override { window->screenSafeAreaInsets = {59, 0, 34, 0}; }

    // One image shared: the intake saves it and brings the sheet up.
    void shareOneImage(const Data& bytes = samplePNG()) {
        auto image = attachment({"public.png"});
        start({{image}});
        image->deliver(bytes);
        settle();
        // Frames are final only after a layout pass, and the tests read them straight away.
        window->layoutIfNeeded();
    }
    // Null when the intake went on without a sheet, which the unreadable-preview test expects.
    std::shared_ptr<ShareChoiceView> sheet() const {
        auto sheets = viewsOfType<ShareChoiceView>(controller->view());
        return sheets.empty() ? nullptr : sheets.front();
    }
    std::shared_ptr<ShareChoiceView::ActionButton> row(const std::string& action) const {
        for (auto& button : viewsOfType<ShareChoiceView::ActionButton>(controller->view()))
            if (button->action == action)
                return button;
        return nullptr;
    }
    // The window takes touches in its own coordinates, while a view's frame is relative to its
    // superview.
    CGRect onScreen(const UIKit::UIView& view) const {
        return view.convertRectToView(view.bounds(), window.get());
    }
    UIKit::CGPoint centreOf(const UIKit::UIView& view) const {
        const CGRect frame = onScreen(view);
        return {frame.midX(), frame.midY()};
    }
    void tap(UIKit::CGPoint point) {
        // Half a second outlasts both the card's 0.32 second slide and a row's 0.12 second fade,
        // so a tap never lands in the middle of either.
        clock->advance(0.5);
        window->sendTouch(UITouchPhase::began, point);
        window->sendTouch(UITouchPhase::ended, point);
        settle();
    }
    void resizeScreen(double width, double height) {
        window->setFrame(CGRectMake(0, 0, width, height));
        controller->view()->setFrame(window->bounds());
    }
};

TEST_F(ChoiceSheetTest, OneImageDimsTheViewAndSlidesTheCardUp) {
    // Sharing does not advance the clock, so the time read here is also the time the slide starts.
    const double presentedAt = clock->now().timeIntervalSinceReferenceDate();
    shareOneImage();
    ASSERT_TRUE(sheet());
    EXPECT_EQ(completions(), 0);
    EXPECT_EQ(controller->view()->backgroundColor(),
              UIKit::UIColor::blackColor().colorWithAlphaComponent(0.35));
    EXPECT_EQ(sheet()->frame(), window->bounds());
    const auto& card = *sheet()->card;
    // The model frame takes its final value at once, while the presentation frame shows what is
    // drawn. The card's bottom starts at 852 + 400 = 1252, lies between the two ends at 0.1
    // seconds and reaches 852 at 0.32.
    EXPECT_EQ(card.presentationFrame(presentedAt).maxY(), 852 + 400) << "the build position";
    EXPECT_EQ(card.frame().maxY(), 852) << "the model is already up";
    const double halfway = card.presentationFrame(presentedAt + 0.1).maxY();
    EXPECT_GT(halfway, 852);
    EXPECT_LT(halfway, 852 + 400);
    EXPECT_EQ(card.presentationFrame(presentedAt + 0.32).maxY(), 852);
    EXPECT_EQ(sheet()->cardBottom->constant(), 0);
}

struct ScreenCase {
    const char* name;
    double width;
    std::vector<std::string> languages;
};
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class ChoiceSheetLayoutTest : public ChoiceSheetTest,
                              public testing::WithParamInterface<ScreenCase> {};

TEST_P(ChoiceSheetLayoutTest, TheCardKeepsItsMeasures) {
    const ScreenCase& screen = GetParam();
    // Covers the fixture's en-US source until the test ends, and is in place before the sheet
    // chooses its texts.
    const Foundation::ServiceOverride<Foundation::LocaleSource> language(
        preferring(screen.languages));
    resizeScreen(screen.width, 852);
    shareOneImage();
    ASSERT_TRUE(sheet());
    const auto& card = *sheet()->card;
    const CGRect cardFrame = onScreen(card);
    EXPECT_EQ(cardFrame.origin.x, 0);
    EXPECT_EQ(cardFrame.size.width, screen.width);
    EXPECT_EQ(cardFrame.maxY(), 852);
    EXPECT_EQ(card.layer().cornerRadius, 24);
    // In Core Animation's corner mask 1 is the top left and 2 the top right, so 3 rounds the top
    // corners and leaves the two at the screen's bottom edge square.
    EXPECT_EQ(card.layer().maskedCorners, 3u);

    const auto& views = card.subviews();
    // The order is grabber, preview, question, rows; the indexes below depend on it.
    ASSERT_EQ(views.size(), 4u);
    const CGRect grabber = views[0]->frame();
    // At width 393 the grabber starts at x = 177.5 and the preview at 158.5. The preview ends at
    // 28 + 76 = 104, so the question starts at 120.
    EXPECT_EQ(grabber, CGRectMake((screen.width - 38) / 2, 8, 38, 5));
    const CGRect preview = views[1]->frame();
    EXPECT_EQ(preview, CGRectMake((screen.width - 76) / 2, 28, 76, 76));

    const CGRect question = views[2]->frame();
    EXPECT_EQ(question.origin.y, preview.maxY() + 16);
    // The question's width follows its text, so only its margins and centre are fixed; the
    // tolerance allows for rounding.
    EXPECT_GE(question.minX(), 20);
    EXPECT_LE(question.maxX(), screen.width - 20);
    EXPECT_NEAR(question.midX(), screen.width / 2, 0.01);

    const auto rows = std::dynamic_pointer_cast<UIKit::UIStackView>(views[3])->arrangedSubviews();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(views[3]->frame().origin.y, question.maxY() + 22);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row's own frame is relative to the stack view, so it is converted before being
        // compared with the card's margins.
        const CGRect inCard = rows[i]->convertRectToView(rows[i]->bounds(), &card);
        EXPECT_EQ(inCard.size.height, 60) << i;
        EXPECT_EQ(inCard.origin.x, 20) << i;
        EXPECT_EQ(inCard.maxX(), screen.width - 20) << i;
        if (i > 0) {
            EXPECT_EQ(inCard.minY(),
                      rows[i - 1]->convertRectToView(rows[i - 1]->bounds(), &card).maxY() + 10);
        }
    }
    // The card runs down to the screen edge and holds the 34 point inset inside it, so the last
    // row ends 50 points above the card's bottom.
    const CGRect last = rows.back()->convertRectToView(rows.back()->bounds(), &card);
    EXPECT_EQ(last.maxY(), card.frame().size.height - 34 - 16)
        << "16 above the card's safe-area bottom";
}

INSTANTIATE_TEST_SUITE_P(Screens, ChoiceSheetLayoutTest,
                         testing::Values(ScreenCase{"Default", 393, {"en-US"}},
                                         ScreenCase{"Narrow", 320, {"ru-RU"}},
                                         ScreenCase{"VeryNarrowWraps", 180, {"ru-RU"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoiceSheetTest, AQuestionTooWideForOneLineWraps) {
    resizeScreen(180, 852);
    shareOneImage();
    const auto question = viewsOfType<UIKit::UILabel>(sheet()->card).front();
    // The intrinsic height is that of one line. Two lines would be about twice as high, so a
    // factor of 1.5 tells wrapped from unwrapped without relying on exact font metrics.
    const double oneLine = question->intrinsicContentSize().height;
    EXPECT_GT(question->frame().size.height, oneLine * 1.5);
    // 180 less a margin of 20 on each side.
    EXPECT_EQ(question->frame().size.width, 140);
}

// The smallest phone, in English: the widest title, "Remove background",
// ends before its chevron, and the question is one line centred under the
// preview (its label no wider or taller than the text on one line).
TEST_F(ChoiceSheetTest, OnA320PointPhoneTitlesClearTheirChevronsAndTheQuestionIsOneLine) {
    window->screenSafeAreaInsets = {20, 0, 0, 0};
    resizeScreen(320, 568);
    shareOneImage();
    ASSERT_TRUE(sheet());
    for (const std::string action : {"removebg", "removeobject", "igtext", "filter"}) {
        SCOPED_TRACE(action);
        const auto button = row(action);
        ASSERT_TRUE(button);
        const auto& parts = button->subviews();
        // Icon, title and chevron, in that order. The title may touch the chevron but not run
        // under it.
        ASSERT_EQ(parts.size(), 3u);
        const auto title = std::dynamic_pointer_cast<UIKit::UILabel>(parts[1]);
        ASSERT_TRUE(title);
        EXPECT_FALSE(title->text().empty());
        EXPECT_LE(title->frame().maxX(), parts[2]->frame().minX()) << title->text();
    }
    const auto question = viewsOfType<UIKit::UILabel>(sheet()->card).front();
    ASSERT_EQ(question->text(), "What do you want to do?");
    const UIKit::CGSize oneLine = question->intrinsicContentSize();
    EXPECT_EQ(question->frame().size.height, oneLine.height);
    EXPECT_EQ(question->frame().size.width, oneLine.width);
    EXPECT_LE(question->frame().size.width, 320 - 2 * 20);
    EXPECT_NEAR(question->frame().midX(), 160, 0.01);
}

TEST_F(ChoiceSheetTest, EachRowHandsOffItsOwnActionWithTheCountAtTapTime) {
    for (const std::string action : {"removebg", "removeobject", "igtext", "filter"}) {
        SCOPED_TRACE(action);
        // Each action gets a new controller, and with it a new sheet; start makes it the window's
        // root in place of the last one.
        controller = ShareViewController::initWithNibName(std::nullopt, nullptr);
        shareOneImage();
        controller->savedImageCount = 1;
        ASSERT_TRUE(row(action));
        tap(centreOf(*row(action)));
        EXPECT_EQ(application->openedURLs().back(), "morvi://share?action=" + action + "&count=1");
    }
    // The last sheet is still up. Its count changes after it was built, and the next tap sends 7,
    // so the count is read at the tap and not stored in the row.
    controller->savedImageCount = 7;
    tap(centreOf(*row("filter")));
    EXPECT_EQ(application->openedURLs().back(), "morvi://share?action=filter&count=7");
}

TEST_F(ChoiceSheetTest, TapsOffTheCardCancelAndTapsOnItDoNothing) {
    shareOneImage();
    const auto& card = *sheet()->card;
    const CGRect cardFrame = onScreen(card);
    const auto labels = viewsOfType<UIKit::UILabel>(sheet()->card);
    const auto preview = viewsOfType<UIKit::UIImageView>(sheet()->card).front();
    struct Case {
        const char* name;
        UIKit::CGPoint point;
    } onCard[] = {
        {"the preview", centreOf(*preview)},
        {"the question", centreOf(*labels.front())},
        {"the card's empty part", {10, cardFrame.minY() + 20}},
        {"exactly the card's top edge", {cardFrame.midX(), cardFrame.minY()}},
    };
    for (const Case& c : onCard) {
        tap(c.point);
        EXPECT_EQ(completions(), 0) << c.name;
    }
    // The top edge itself belongs to the card, so half a point above it is the nearest miss. A
    // cancel completes the request and opens no URL.
    tap({100, cardFrame.minY() - 0.5});
    EXPECT_EQ(completions(), 1);
    EXPECT_TRUE(application->opened().empty());
    tap({100, 100});
    EXPECT_EQ(completions(), 2) << "every tap asks again";
}

TEST_F(ChoiceSheetTest, ARowLiftedOutsideFadesAndSendsNothing) {
    shareOneImage();
    const auto button = row("removebg");
    clock->advance(0.5);
    const double down = clock->now().timeIntervalSinceReferenceDate();
    // Sent by hand because tap() would lift the finger at the same point. The alpha is 0.6 at once
    // in the model, while the drawn value takes 0.12 seconds to get there.
    window->sendTouch(UITouchPhase::began, centreOf(*button));
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->alpha(), 0.6);
    EXPECT_GT(button->presentationAlpha(down + 0.06), 0.6);
    EXPECT_LT(button->presentationAlpha(down + 0.06), 1.0);
    EXPECT_EQ(button->presentationAlpha(down + 0.12), 0.6);
    // Longer than the first fade, so the fade back starts from a settled 0.6.
    clock->advance(0.2);
    const double up = clock->now().timeIntervalSinceReferenceDate();
    // This point is off the card, where a tap would cancel. The touch began on the row and stays
    // with it, so lifting here neither cancels nor sends the action.
    window->sendTouch(UITouchPhase::moved, {100, 100});
    window->sendTouch(UITouchPhase::ended, {100, 100});
    settle();
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->alpha(), 1.0);
    EXPECT_EQ(button->presentationAlpha(up), 0.6);
    EXPECT_EQ(button->presentationAlpha(up + 0.12), 1.0);
    EXPECT_EQ(completions(), 0);
    EXPECT_TRUE(application->opened().empty());
}

TEST_F(ChoiceSheetTest, AnUnreadablePreviewHandsOffTheEditorAtOnce) {
    struct Case {
        const char* name;
        Data bytes;
        bool failRead;
    } cases[] = {
        {"bytes that are not an image", Data::fromString("not an image"), false},
        {"a file that cannot be read back", samplePNG(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller = ShareViewController::initWithNibName(std::nullopt, nullptr);
        // Set before the share starts, since the file is read back during it.
        if (c.failRead)
            files->failReadsOf("sharedImage_0.png");
        shareOneImage(c.bytes);
        EXPECT_FALSE(sheet());
        EXPECT_EQ(controller->view()->backgroundColor(), UIKit::UIColor::clearColor());
        EXPECT_EQ(application->openedURLs().back(), "morvi://share?action=igtext&count=1");
    }
}

TEST_F(ChoiceSheetTest, TheLanguageRuleReadsTheFirstPreferredLanguage) {
    // Only the first entry counts, so {"en", "ru"} is not Russian, and neither is a Russian region
    // as in "en-RU". An empty list gives the second text.
    struct Case {
        std::vector<std::string> languages;
        bool russian;
    } cases[] = {
        {{"ru-RU"}, true},
        {{"ru"}, true},
        {{"ru-UA", "en"}, true},
        {{"uk-UA"}, false},
        {{"be-BY"}, false},
        {{"en-RU"}, false},
        {{"en", "ru"}, false},
        {{}, false},
        // The tag's start is compared, in lower case, and nothing else of it.
        {{"rue-UA"}, true},
        {{"RU"}, false},
        {{"en-u-rg-ruzzzz"}, false},
    };
    for (const Case& c : cases) {
        const Foundation::ServiceOverride<Foundation::LocaleSource> language(
            preferring(c.languages));
        EXPECT_EQ(localizedText("да", "yes"), c.russian ? "да" : "yes")
            << (c.languages.empty() ? "none" : c.languages.front());
    }
    const Foundation::ServiceOverride<Foundation::LocaleSource> russian(preferring({"ru-RU"}));
    shareOneImage();
    std::vector<std::string> texts;
    // The search order gives the question first, then each row's icon and title: 1 + 4 * 2 = 9
    // texts. The chevrons are not labels.
    for (const auto& label : viewsOfType<UIKit::UILabel>(sheet()->card))
        texts.push_back(label->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"Что хотите сделать?", "\u2702\uFE0F", "Удалить фон",
                                               "\U0001F9FD", "Удалить объект", "\u2728", "Редактор",
                                               "\U0001F3A8", "Фильтры"}));
}

TEST_F(ChoiceSheetTest, ACallbackAfterTheControllerIsGoneDoesNothing) {
    shareOneImage();
    // This reference keeps the sheet, and so its callbacks, alive after the controller has gone.
    // They must cope with a missing controller, as the sheet can outlive it.
    const auto sheetView = sheet();
    window->setRootViewController(nullptr);
    controller.reset();
    sheetView->onAction("removebg");
    sheetView->onCancel();
    settle();
    EXPECT_EQ(completions(), 0);
    EXPECT_TRUE(application->opened().empty());
}

TEST(ChoiceSheetDeathTest, RestoringFromAnArchiveStopsTheProcess) {
    // This style runs the test again in a new process instead of continuing in a forked copy,
    // which is unreliable once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The controller decodes from a coder made this way, so the stop comes from the views
    // themselves. The messages are regular expressions, hence the escaped parentheses.
    const auto coder = Foundation::NSCoder::make(true);
    EXPECT_DEATH(ShareChoiceView::initWithCoder(coder),
                 "init\\(coder:\\) has not been implemented");
    EXPECT_DEATH(ShareChoiceView::ActionButton::initWithCoder(coder),
                 "init\\(coder:\\) has not been implemented");
}
