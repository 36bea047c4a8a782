#include "IsRussian.h"
#include "MemoriesWidget.h"
#include "MemoriesWidgetEntryView.h"
#include "MorviWidgetsBundle.h"

#include <Foundation/LocaleSource.h>
#include <UIKit/UIImage.h>
#include <WidgetKit/WidgetBundle.h>

#include <gtest/gtest.h>

using Foundation::Data;

namespace {

Foundation::ServiceOverride<Foundation::LocaleSource> inLocale(const char* identifier) {
    return Foundation::ServiceOverride<Foundation::LocaleSource>(
        Foundation::FixedLocaleSource::make(Foundation::Locale(identifier), {}));
}

Data jpegBytes(int width, int height) {
    return *UIKit::UIImageJPEGRepresentation(
        UIKit::UIImage::imageWithPixels(width, height, std::vector<std::uint8_t>(width * height * 4, 99)), 0.8);
}

const char* const kGradient =
    "    LinearGradient(gradient: Gradient(colors: [Color(red: 0.12, green: 0.13, blue: 0.16, opacity: 1), "
    "Color(red: 0.05, green: 0.05, blue: 0.07, opacity: 1)]), startPoint: .topLeading, endPoint: .bottomTrailing)\n";

MemoriesEntry entryWith(std::optional<Data> imageData, bool needsAccess, std::optional<std::string> localId,
                        std::int64_t yearsAgo = 0) {
    MemoriesEntry entry;
    entry.imageData = std::move(imageData);
    entry.yearsAgo = yearsAgo;
    entry.needsAccess = needsAccess;
    entry.localId = std::move(localId);
    return entry;
}

std::string messageOutline(const std::string& url, const std::string& symbol, const std::string& quotedText) {
    return "VStack(alignment: .center, spacing: 8)\n"
           "  .frame(maxWidth: .infinity, maxHeight: .infinity, alignment: .center)\n"
           "  .widgetURL(\"" + url + "\")\n"
           "  .containerBackground(for: .widget, alignment: .center)\n" +
           std::string(kGradient) +
           "  Image(systemName: \"" + symbol + "\")\n"
           "    .font(.system(size: 28, weight: .regular, design: .default))\n"
           "    .foregroundColor(.white.opacity(0.85))\n"
           "  Text(" + quotedText + ")\n"
           "    .font(.system(size: 12, weight: .medium, design: .default))\n"
           "    .multilineTextAlignment(.center)\n"
           "    .foregroundColor(.white.opacity(0.75))\n"
           "    .padding(.horizontal, 12)\n";
}

} // namespace

TEST(MemoriesWidgetEntryView, TheMessageLooksInBothLanguages) {
    struct Case {
        const char* locale;
        MemoriesEntry entry;
        std::string outline;
    } cases[] = {
        {"en_US", entryWith(std::nullopt, false, std::nullopt),
         messageOutline("morvi://memory", "photo.on.rectangle.angled", "\"No memories\\nfor today\"")},
        {"ru_RU", entryWith(std::nullopt, false, std::nullopt),
         messageOutline("morvi://memory", "photo.on.rectangle.angled", "\"Нет воспоминаний\\nна сегодня\"")},
        {"en_US", entryWith(std::nullopt, true, std::nullopt),
         messageOutline("morvi://memory", "lock.fill", "\"Allow photo access\"")},
        {"ru_RU", entryWith(std::nullopt, true, std::nullopt),
         messageOutline("morvi://memory", "lock.fill", "\"Откройте доступ к фото\"")},
        {"en_US", entryWith(Data::fromString("not a jpeg"), false, "A1/L0/001", 3),
         messageOutline("morvi://memory?id=A1/L0/001", "photo.on.rectangle.angled", "\"No memories\\nfor today\"")},
    };
    for (const Case& c : cases) {
        const auto locale = inLocale(c.locale);
        EXPECT_EQ(SwiftUI::View(MemoriesWidgetEntryView{c.entry}).outline(), c.outline) << c.locale;
    }
}

TEST(MemoriesWidgetEntryView, APhotoFillsTheWidgetAndNothingStandsOverIt) {
    const MemoriesEntry entry = entryWith(jpegBytes(8, 6), false, "ABC-1/L0/001", 2);
    EXPECT_EQ(SwiftUI::View(MemoriesWidgetEntryView{entry}).outline(),
              "Color.clear\n"
              "  .frame(maxWidth: .infinity, maxHeight: .infinity, alignment: .center)\n"
              "  .widgetURL(\"morvi://memory?id=ABC-1/L0/001\")\n"
              "  .containerBackground(for: .widget, alignment: .center)\n"
              "    Image(uiImage: 8x6)\n"
              "      .resizable(resizingMode: .stretch)\n"
              "      .aspectRatio(contentMode: .fill)\n");
}

TEST(MemoriesWidgetEntryView, TheDeepLinkEncodesWhatAQueryCannotHold) {
    struct Case {
        std::optional<std::string> localId;
        std::string url;
    } cases[] = {
        {"9F2C-11ab/L0/001", "morvi://memory?id=9F2C-11ab/L0/001"},
        {"a b#c", "morvi://memory?id=a%20b%23c"},
        {"x&y=z+w", "morvi://memory?id=x&y=z+w"},
        {"фото", "morvi://memory?id=%D1%84%D0%BE%D1%82%D0%BE"},
        {"100%", "morvi://memory?id=100%25"},
        {"a?b:c@d", "morvi://memory?id=a?b:c@d"},
        {"[x]", "morvi://memory?id=%5Bx%5D"},
        {std::string("\xC3\x28", 2), "morvi://memory"}, // cannot be encoded
        {std::nullopt, "morvi://memory"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemoriesWidgetEntryView{entryWith(std::nullopt, false, c.localId)}.deepLinkURL().absoluteString(), c.url);
}

TEST(MemoriesWidget, TheConfigurationFollowsTheLanguageCode) {
    struct Case {
        const char* locale;
        const char* name;
        const char* description;
    } cases[] = {
        {"ru_RU", "Воспоминания", "Случайное фото из этого дня много лет назад."},
        {"en_RU", "Memories", "A random photo from this day, years ago."},
        {"uk_UA", "Memories", "A random photo from this day, years ago."},
        {"be_BY", "Memories", "A random photo from this day, years ago."},
        {"C", "Memories", "A random photo from this day, years ago."},
    };
    for (const Case& c : cases) {
        const auto locale = inLocale(c.locale);
        EXPECT_EQ(isRussian(), std::string(c.name) == "Воспоминания") << c.locale;
        const auto configuration = MemoriesWidget().body();
        const auto* memories = configuration.staticConfiguration();
        ASSERT_TRUE(memories);
        EXPECT_EQ(memories->kind(), "MemoriesWidget");
        EXPECT_EQ(memories->configurationDisplayName()->key(), c.name) << c.locale;
        EXPECT_EQ(memories->description()->key(), c.description) << c.locale;
        EXPECT_EQ(memories->supportedFamilies(),
                  (std::vector<WidgetKit::WidgetFamily>{WidgetKit::WidgetFamily::systemSmall,
                                                        WidgetKit::WidgetFamily::systemMedium}));
    }
}

TEST(MorviWidgetsBundle, ListsTheMemoriesWidgetThenTheLiveActivity) {
    const auto widgets = WidgetKit::WidgetBundle::of<MorviWidgetsBundle>().widgets();
    ASSERT_EQ(widgets.size(), 2u);
    ASSERT_TRUE(widgets[0].body().staticConfiguration());
    EXPECT_EQ(widgets[0].body().staticConfiguration()->kind(), "MemoriesWidget");
    EXPECT_TRUE(widgets[1].body().activityConfiguration());
}
