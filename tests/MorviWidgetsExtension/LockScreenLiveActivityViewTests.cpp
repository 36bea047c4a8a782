/*
 * Checks what the Live Activity draws: the lock screen banner as a text outline for running,
 * finishing and completed states in English and Russian, the wiring of the widget's configuration,
 * and the banner's size in rendered pixels. The outline tests fill a template with the strings a
 * state should yield and compare it with the view's own outline. The picture test instead computes
 * the layout from font and symbol measurements and looks for ink where the style name should end.
 * Each test holds a locale override in a named local while it draws, since the texts follow the
 * current locale.
 */
#include "LiveActivityFixture.h"
#include "MorviWidgetsLiveActivity.h"

#include <SwiftUI/ViewRenderer.h>
#include <UIKit/NSStringDrawing.h>
#include <UIKit/SymbolSize.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIFont.h>
#include <WidgetKit/PresentationRenderer.h>
#include <WidgetKit/TupleWidget.h>
#include <WidgetKit/Widget.h>
#include <WidgetKit/WidgetConfiguration.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Foundation::ServiceOverride;
using LiveActivityTesting::activity;
using LiveActivityTesting::kStart;
using LiveActivityTesting::speaking;
using UIKit::CGFloat;
using UIKit::UIFont;
using Context = MorviWidgetsLiveActivity::Context;

namespace {

// Wraps the view in a SwiftUI::View because the outline is taken from the whole tree, padding and
// nested stacks included.
std::string lockScreen(const Context& context) {
    return SwiftUI::View(LockScreenLiveActivityView{context}).outline();
}

// Each "{name}" in the text replaced by its value.
std::string filled(std::string text,
                   std::initializer_list<std::pair<std::string, std::string>> values) {
    // The search resumes after the inserted value, so a value that contains its own placeholder is
    // not expanded again and the loop ends. The pairs are applied in order over the whole text,
    // though, so a later name is also replaced inside an earlier value. A name must not be empty,
    // since an empty one matches at each position.
    for (const auto& [name, value] : values)
        for (auto at = text.find(name); at != std::string::npos;
             at = text.find(name, at + value.size()))
            text.replace(at, name.size(), value);
    return text;
}

// The parts of the row that vary with the state; fonts, spacing and padding are fixed in the
// template. The two colours are names without the leading dot, which the template adds.
struct Row {
    std::string statusSymbol;
    std::string statusTint;
    std::string title;
    std::string titleColor;
    std::string styleName;
    // A whole element's outline, already indented as a child of the row and ending in a newline,
    // such as the result of timeLeft() or kCheckMark.
    std::string trailing;
};

// The row as the view draws it, around the four elements it holds.
std::string outline(const Row& row) {
    // Whitespace counts here, as the result is compared character by character. The template ends
    // directly after {trailing}, so the final newline has to come from that value.
    return filled(R"(VStack(alignment: .center, spacing: 10)
  .padding(.all, 16)
  HStack(alignment: .center)
    Image(systemName: "{statusSymbol}")
      .font(.system(size: 24))
      .foregroundColor(.{statusTint})
    VStack(alignment: .leading, spacing: 2)
      Text("{title}")
        .font(.system(size: 15, weight: .semibold))
        .foregroundColor(.{titleColor})
      Text("{styleName}")
        .font(.system(size: 13))
        .foregroundColor(.secondary)
        .lineLimit(1)
    Spacer()
{trailing})",
                  {{"{statusSymbol}", row.statusSymbol},
                   {"{statusTint}", row.statusTint},
                   {"{title}", row.title},
                   {"{titleColor}", row.titleColor},
                   {"{styleName}", row.styleName},
                   {"{trailing}", row.trailing}});
}

// Indented by four spaces to sit inside the HStack when it is put in as Row::trailing. The text is
// the finished string, such as "~42s"; the helper adds no unit or sign.
std::string timeLeft(const std::string& text) {
    return filled(R"(    Text("{text}")
      .font(.system(size: 16, weight: .bold))
      .foregroundColor(.blue)
)",
                  {{"{text}", text}});
}

const std::string kCheckMark = R"(    Image(systemName: "checkmark.circle.fill")
      .font(.system(size: 24))
      .foregroundColor(.green)
)";

// The language travels with the case instead of being applied when the case is built, because the
// list is made outside the test body, where the override is installed.
struct RowCase {
    const char* name;
    const char* language;
    Context context;
    std::string outline;
};
// GoogleTest finds this overload by argument lookup, so it has to stay in RowCase's namespace.
// Without it a failure would print the parameter in GoogleTest's fallback form instead of by its
// name.
void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kRunning = "photo.on.rectangle.angled";
const std::string kDone = "checkmark.circle.fill";

// The edges covered are 1 second, 3600 seconds (not turned into an hour), and 0 and -12, which
// both give the finishing text. Completion wins over the estimate: with 30 seconds left the check
// mark is still drawn. An empty style name keeps its Text element, so the row's structure stays
// the same.
std::vector<RowCase> rowCases() {
    return {
        {"RunningEnglish", "en_US", activity("Anime", 42, false),
         outline({kRunning, "blue", "Generating image", "primary", "Anime", timeLeft("~42s")})},
        {"RunningRussian", "ru_RU", activity("Акварель", 42, false),
         outline({kRunning, "blue", "Генерация изображения", "primary", "Акварель",
                  timeLeft("~42 сек")})},
        {"OneSecondLeftEnglish", "en_US", activity("Anime", 1, false),
         outline({kRunning, "blue", "Generating image", "primary", "Anime", timeLeft("~1s")})},
        {"AnHourLeftRussianStaysInSeconds", "ru_RU", activity("Oil", 3600, false),
         outline(
             {kRunning, "blue", "Генерация изображения", "primary", "Oil", timeLeft("~3600 сек")})},
        {"OutOfTimeEnglish", "en_US", activity("Oil", 0, false),
         outline(
             {kRunning, "blue", "Generating image", "primary", "Oil", timeLeft("Finishing...")})},
        {"PastTheEstimateRussian", "ru_RU", activity("Oil", -12, false),
         outline({kRunning, "blue", "Генерация изображения", "primary", "Oil",
                  timeLeft("Завершается...")})},
        {"CompletedWithTimeStillEstimatedEnglish", "en_US", activity("Anime", 30, true),
         outline({kDone, "green", "Done!", "green", "Anime", kCheckMark})},
        {"CompletedRussianWithoutAStyleName", "ru_RU", activity("", 0, true),
         outline({kDone, "green", "Готово!", "green", "", kCheckMark})},
    };
}

} // namespace

class LockScreenOutline : public ::testing::TestWithParam<RowCase> {};

TEST_P(LockScreenOutline, DrawsOneRowForTheState) {
    // The override lasts only as long as this object, so it needs a name: an unnamed temporary
    // would be gone before the next line draws.
    const auto locale = speaking(GetParam().language);
    EXPECT_EQ(lockScreen(GetParam().context), GetParam().outline);
}

// The lambda turns the case name into the test's suffix, so names must be unique and consist of
// letters, digits or underscores, as in
// States/LockScreenOutline.DrawsOneRowForTheState/RunningEnglish.
INSTANTIATE_TEST_SUITE_P(States, LockScreenOutline, ::testing::ValuesIn(rowCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A style name with quotes and a line break must stay inside its own Text: the outline escapes
// them as \" and \n, so they cannot be mistaken for a further line or element. The size assertions
// stop the test before the indexing below could run past the end.
TEST(LockScreenLiveActivityView, KeepsTheTitleAndTheStyleNameApart) {
    const auto locale = speaking("en_US");
    const LockScreenLiveActivityView view{activity("Pop \"art\"\nline", 7, false)};
    const auto texts = view.lockScreenTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].outline(), "Text(\"Generating image\")\n"
                                  "  .font(.system(size: 15, weight: .semibold))\n"
                                  "  .foregroundColor(.primary)\n");
    EXPECT_EQ(texts[1].outline(), "Text(\"Pop \\\"art\\\"\\nline\")\n"
                                  "  .font(.system(size: 13))\n"
                                  "  .foregroundColor(.secondary)\n"
                                  "  .lineLimit(1)\n");
    // The row's order is status symbol, text column, spacer, trailing element, which puts the time
    // at index 3.
    const auto elements = view.lockScreenRow();
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[3].outline(), "Text(\"~7s\")\n"
                                     "  .font(.system(size: 16, weight: .bold))\n"
                                     "  .foregroundColor(.blue)\n");
}

// Draws a baseline for each completion state, then changes one input at a time: a start an hour
// earlier, another task id, and a clock ten minutes on. The clock is kept as a shared pointer so
// that it can be moved after it is installed. It is not reset between passes, so the second
// baseline is drawn at kStart plus 600 seconds.
TEST(LockScreenLiveActivityView, ShowsNeitherTheStartTimeNorTheTaskNorTheClock) {
    const auto locale = speaking("en_US");
    const auto clock = std::make_shared<Foundation::FixedClock>(kStart);
    const ServiceOverride<Foundation::Clock> installedClock(clock);
    for (const bool completed : {false, true}) {
        const auto drawn = lockScreen(activity("Anime", 42, completed));
        EXPECT_EQ(lockScreen(activity("Anime", 42, completed, kStart.addingTimeInterval(-3600))),
                  drawn);
        EXPECT_EQ(lockScreen(activity("Anime", 42, completed, kStart, "another-task")), drawn);
        clock->advance(600);
        EXPECT_EQ(lockScreen(activity("Anime", 42, completed)), drawn);
    }
}

TEST(MorviWidgetsLiveActivity, IsAnActivityConfigurationOfItsViews) {
    const auto locale = speaking("en_US");
    const auto configuration = MorviWidgetsLiveActivity().body();
    // One running and one completed context, so that a closure ignoring its argument could not
    // match both times.
    for (const auto& context : {activity("Anime", 42, false), activity("Oil", 3, true)}) {
        EXPECT_EQ(configuration.content(context).outline(), lockScreen(context));
        const auto island = configuration.dynamicIsland(context);
        EXPECT_EQ(island.compactTrailing().outline(),
                  MorviWidgetsLiveActivity::compactTrailing(context).outline());
        EXPECT_EQ(island.minimal().outline(),
                  MorviWidgetsLiveActivity::minimalView(context).outline());
    }
}

// Goes through the type-erased Widget and feeds the activity as JSON, so the key names and the
// number format of the date are tested along with the drawing. 740000000 is the same count of
// seconds from the reference date as kStart.
TEST(MorviWidgetsLiveActivity, DrawsWhatTheMainAppPublishesAsTheBundleListsIt) {
    const auto locale = speaking("ru_RU");
    const WidgetKit::Widget widget(MorviWidgetsLiveActivity{});
    const auto configuration = widget.body();
    EXPECT_EQ(configuration.staticConfiguration(), nullptr);
    ASSERT_NE(configuration.activityConfiguration(), nullptr);

    const auto presentation = configuration.activityConfiguration()->present(
        R"({"taskId":"task-7"})",
        R"({"styleName":"Anime","estimatedSecondsRemaining":5,"startTime":740000000,"isCompleted":false})");
    ASSERT_TRUE(presentation.ok()) << presentation.error().localizedDescription;
    EXPECT_EQ(presentation.value().lockScreen().outline(),
              outline({"photo.on.rectangle.angled", "blue", "Генерация изображения", "primary",
                       "Anime", timeLeft("~5 сек")}));
    // The compact text reads "5s" even under the Russian locale, while the lock screen above says
    // "~5 сек".
    EXPECT_EQ(presentation.value().dynamicIsland().compactTrailing().outline(),
              "Text(\"5s\")\n"
              "  .font(.system(size: 11, weight: .semibold))\n"
              "  .foregroundColor(.blue)\n");

    // The same state without isCompleted: a missing key has to come back as an error naming it,
    // not as a state with a default value.
    const auto broken = configuration.activityConfiguration()->present(
        R"({"taskId":"task-7"})",
        R"({"styleName":"Anime","estimatedSecondsRemaining":5,"startTime":740000000})");
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error().localizedDescription, "keyNotFound: \"isCompleted\"");
}

namespace {

// The banner as its row lays out on the lock screen: the spacer keeps its
// minimum length aside; the symbol, the least flexible, takes its own size;
// the trailing element (less flexible than the text column in every case
// here) is offered half of what is left, and the column all the rest, but no
// more than its texts need.
struct Banner {
    CGFloat height = 0;
    CGFloat columnX = 0;
    CGFloat styleTop = 0;
    CGFloat styleHeight = 0;
    // The width the name needs when unconstrained, not the width the column grants it, so that a
    // shortened name misses the expected end.
    CGFloat styleWidth = 0;
};

// An empty timeLeft stands for the completed state, whose trailing element is the check mark
// symbol.
Banner expectedBanner(const std::string& statusSymbol, const std::string& title,
                      const std::string& styleName, const std::string& timeLeft) {
    const UIFont titleFont = UIFont::systemFontOfSize(15, UIKit::UIFontWeightSemibold);
    const UIFont styleFont = UIFont::systemFontOfSize(13);
    constexpr CGFloat kSpacing = 8; // the row's default spacing, and the spacer's minimum
    const auto symbol = *UIKit::symbolSizeNamed(statusSymbol, 24);
    // What the column and the trailing element share: 360 less 32 of padding, 24 for the three
    // gaps between four elements and 8 for the spacer leaves 296, less the symbol. With a symbol
    // 30 wide the room is 266, so the time is measured within 133; if it takes 40, the column gets
    // at most 226.
    const CGFloat room = 360 - 2 * 16 - 3 * kSpacing - kSpacing - symbol.width;
    const auto trailing =
        timeLeft.empty()
            ? *UIKit::symbolSizeNamed("checkmark.circle.fill", 24)
            : UIKit::sizeOfText(timeLeft, UIFont::systemFontOfSize(16, UIKit::UIFontWeightBold),
                                room / 2);
    const CGFloat column =
        std::min(room - trailing.width, std::max(UIKit::sizeOfText(title, titleFont).width,
                                                 UIKit::sizeOfText(styleName, styleFont).width));
    const auto titleSize = UIKit::sizeOfText(title, titleFont, column);
    // One line with a truncated tail, to match the view's lineLimit(1); the title is measured
    // without a limit and may wrap.
    const auto styleSize = UIKit::sizeOfText(styleName, styleFont, column, 1,
                                             UIKit::NSLineBreakMode::byTruncatingTail);
    const CGFloat columnHeight = titleSize.height + 2 + styleSize.height;
    const CGFloat row = std::max({symbol.height, columnHeight, trailing.height});
    Banner banner;
    banner.height = row + 2 * 16;
    banner.columnX = 16 + symbol.width + kSpacing;
    // The column is centred in the row, so half of the height it leaves free lies above it. In a
    // row 40 high with a column of 36, the title starts at 16 + 2 and the style name follows the
    // title's height and the 2 points of spacing.
    banner.styleTop = 16 + (row - columnHeight) / 2 + titleSize.height + 2;
    banner.styleHeight = styleSize.height;
    banner.styleWidth = UIKit::sizeOfText(styleName, styleFont).width;
    return banner;
}

} // namespace

TEST(LockScreenLiveActivityView, TextsThatFitTheRowKeepTheirNaturalWidth) {
    struct BannerCase {
        const char* name;
        const char* language;
        Context context;
        std::string statusSymbol;
        std::string title;
        std::string timeLeft; // empty: the check mark
    };
    // Symbol and title are written out for each case instead of being read from the view, so the
    // expected layout does not depend on the code under test.
    const BannerCase cases[] = {
        {"running", "en_US", activity("Anime", 42, false), "photo.on.rectangle.angled",
         "Generating image", "~42s"},
        {"a long style name that fits", "en_US", activity("Cyberpunk Neon Dreamscape", 42, false),
         "photo.on.rectangle.angled", "Generating image", "~42s"},
        {"finishing, Russian", "ru_RU", activity("Акварель", 0, false), "photo.on.rectangle.angled",
         "Генерация изображения", "Завершается..."},
        {"completed, Russian", "ru_RU", activity("Cyberpunk Neon Dreamscape", 0, true),
         "checkmark.circle.fill", "Готово!", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto locale = speaking(c.language);
        const Banner expected =
            expectedBanner(c.statusSymbol, c.title, c.context.state.styleName, c.timeLeft);
        const SwiftUI::View view = LockScreenLiveActivityView{c.context};
        const auto made =
            WidgetKit::PresentationRenderer::lockScreen(view, SwiftUI::ColorScheme::light, 2);
        ASSERT_TRUE(made.ok());
        const auto& picture = made.value();
        EXPECT_DOUBLE_EQ(picture.size().height, expected.height);

        // The style name is drawn to its end: ink in the last few points of
        // its natural width, on its line.
        const auto platter = UIKit::UIColor::secondarySystemBackgroundColor().resolved(
            UIKit::UIUserInterfaceStyle::light);
        // Ink means a pixel whose red differs from the platter's by more than 0.15, which leaves
        // out faint edge blending. One such pixel is enough, and a point with no pixel counts as
        // blank. The strip is 6 points wide because the last glyph need not reach the exact end of
        // its measured width.
        bool inked = false;
        const CGFloat end = expected.columnX + expected.styleWidth;
        for (CGFloat y = expected.styleTop; y < expected.styleTop + expected.styleHeight; y += 0.5)
            for (CGFloat x = end - 6; x < end; x += 0.5) {
                const auto pixel = picture.pixelAt({x, y});
                inked = inked || (pixel && std::abs(pixel->red - platter.red) > 0.15);
            }
        EXPECT_TRUE(inked) << "no ink near " << end;
    }
}
