/*
 * Compares the widget's views and configurations with what they should describe. The view tests
 * build an entry by hand, render it as a text outline under a fixed locale and match the whole
 * string, so a changed modifier, order or indent fails. Other tests check the deep link's
 * encoding, the configuration's texts by language and the order of widgets in the bundle. The
 * locale is a replaced service, so the override must be alive while the view or configuration is
 * built and read.
 */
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

// The locale is replaced for as long as the returned object lives. Callers must keep it in a
// variable; a discarded result would restore the former locale at once.
Foundation::ServiceOverride<Foundation::LocaleSource> inLocale(const char* identifier) {
    return Foundation::ServiceOverride<Foundation::LocaleSource>(
        Foundation::FixedLocaleSource::make(Foundation::Locale(identifier), {}));
}

// Four bytes per pixel, so 8 by 6 takes 192 bytes. The result is dereferenced unchecked, which
// needs an encoder that accepts the size. The tests look at the size of the picture, not at its
// colour.
Data jpegBytes(int width, int height) {
    return *UIKit::UIImageJPEGRepresentation(
        UIKit::UIImage::imageWithPixels(width, height,
                                        std::vector<std::uint8_t>(width * height * 4, 99)),
        0.8);
}

// Indented by four spaces because the outline lists it beneath containerBackground; the indent is
// part of the comparison.
const char* const kGradient = "    LinearGradient(gradient: Gradient(colors: [Color(red: 0.12, "
                              "green: 0.13, blue: 0.16, opacity: 1), "
                              "Color(red: 0.05, green: 0.05, blue: 0.07, opacity: 1)]), "
                              "startPoint: .topLeading, endPoint: .bottomTrailing)\n";

// The date keeps its default, as the outlines and links compared here do not contain it.
MemoriesEntry entryWith(std::optional<Data> imageData, bool needsAccess,
                        std::optional<std::string> localId, std::int64_t yearsAgo = 0) {
    MemoriesEntry entry;
    entry.imageData = std::move(imageData);
    entry.yearsAgo = yearsAgo;
    entry.needsAccess = needsAccess;
    entry.localId = std::move(localId);
    return entry;
}

// The message over the gradient: the symbol and the text of the entry's
// state, the widget's tap URL and the gradient as its container background.
std::string messageOutline(const std::string& url, const std::string& symbol,
                           const std::string& quotedText) {
    // The texts differ only in the link, the symbol and the quoted message; the rest is common to
    // the states without a picture.
    return "VStack(alignment: .center, spacing: 8)\n"
           "  .frame(maxWidth: .infinity, maxHeight: .infinity, alignment: .center)\n"
           "  .widgetURL(\"" +
           url +
           "\")\n"
           "  .containerBackground(for: .widget, alignment: .center)\n" +
           std::string(kGradient) + "  Image(systemName: \"" + symbol +
           "\")\n"
           "    .font(.system(size: 28, weight: .regular, design: .default))\n"
           "    .foregroundColor(.white.opacity(0.85))\n"
           "  Text(" +
           quotedText +
           ")\n"
           "    .font(.system(size: 12, weight: .medium, design: .default))\n"
           "    .multilineTextAlignment(.center)\n"
           "    .foregroundColor(.white.opacity(0.75))\n"
           "    .padding(.horizontal, 12)\n";
}

// The photo: a clear filler with the tap URL, the picture as the container
// background, scaled to fill; nothing drawn over it.
std::string photoOutline(const std::string& url, const std::string& size) {
    return "Color.clear\n"
           "  .frame(maxWidth: .infinity, maxHeight: .infinity, alignment: .center)\n"
           "  .widgetURL(\"" +
           url +
           "\")\n"
           "  .containerBackground(for: .widget, alignment: .center)\n"
           "    Image(uiImage: " +
           size +
           ")\n"
           "      .resizable(resizingMode: .stretch)\n"
           "      .aspectRatio(contentMode: .fill)\n";
}

// The quotes belong to the outline, which also writes a line break as a backslash and an n. The
// doubled backslash here stands for those two characters.
const char* const kNoMemoriesEnglish = "\"No memories\\nfor today\"";
const char* const kNoMemoriesRussian = "\"Нет воспоминаний\\nна сегодня\"";
const char* const kAccessEnglish = "\"Allow photo access\"";
const char* const kAccessRussian = "\"Откройте доступ к фото\"";

struct EntryCase {
    const char* name;
    const char* locale;
    MemoriesEntry entry;
    std::string outline;
};
void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << c.name;
}

// The cases fix the order of the view's choices. Bytes that decode win, even when the entry asks
// for access; otherwise needsAccess picks the lock message or the one about no memories. The link
// depends on the identifier alone, so an entry with undecodable bytes still links to its photo.
std::vector<EntryCase> entryCases() {
    const Data photo = jpegBytes(8, 6);
    // Bytes are present but do not decode, which must lead to the same drawing as no bytes at all.
    const Data noise = Data::fromString("not a jpeg");
    return {
        {"NoMemoriesEnglish", "en_US", entryWith(std::nullopt, false, std::nullopt),
         messageOutline("morvi://memory", "photo.on.rectangle.angled", kNoMemoriesEnglish)},
        {"NoMemoriesRussian", "ru_RU", entryWith(std::nullopt, false, std::nullopt),
         messageOutline("morvi://memory", "photo.on.rectangle.angled", kNoMemoriesRussian)},
        {"NeedsAccessEnglish", "en_US", entryWith(std::nullopt, true, std::nullopt),
         messageOutline("morvi://memory", "lock.fill", kAccessEnglish)},
        {"NeedsAccessRussian", "ru_RU", entryWith(std::nullopt, true, std::nullopt),
         messageOutline("morvi://memory", "lock.fill", kAccessRussian)},
        {"BytesThatAreNoPictureShowTheMessage", "en_US", entryWith(noise, false, "A1/L0/001", 3),
         messageOutline("morvi://memory?id=A1/L0/001", "photo.on.rectangle.angled",
                        kNoMemoriesEnglish)},
        {"BytesThatAreNoPictureWithoutAccessRussian", "ru_RU", entryWith(noise, true, "A1/L0/001"),
         messageOutline("morvi://memory?id=A1/L0/001", "lock.fill", kAccessRussian)},
        {"PhotoEnglish", "en_US", entryWith(photo, false, "ABC-1/L0/001", 2),
         photoOutline("morvi://memory?id=ABC-1/L0/001", "8x6")},
        {"PhotoRussian", "ru_RU", entryWith(photo, false, "ABC-1/L0/001", 2),
         photoOutline("morvi://memory?id=ABC-1/L0/001", "8x6")},
        {"APhotoShowsEvenWhenTheEntryAsksForAccess", "ru_RU",
         entryWith(photo, true, "ABC-1/L0/001"),
         photoOutline("morvi://memory?id=ABC-1/L0/001", "8x6")},
        {"APhotoWithoutAnIdentifierOpensThePlainLink", "en_US",
         entryWith(photo, false, std::nullopt), photoOutline("morvi://memory", "8x6")},
    };
}

} // namespace

class MemoriesWidgetEntryViewOutline : public ::testing::TestWithParam<EntryCase> {};

TEST_P(MemoriesWidgetEntryViewOutline, DrawsThePhotoOrTheMessageOfTheEntry) {
    // Held to the end of the test, since the message is chosen by language while the outline is
    // made.
    const auto locale = inLocale(GetParam().locale);
    EXPECT_EQ(SwiftUI::View(MemoriesWidgetEntryView{GetParam().entry}).outline(),
              GetParam().outline);
}

INSTANTIATE_TEST_SUITE_P(Entries, MemoriesWidgetEntryViewOutline, ::testing::ValuesIn(entryCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// What a query cannot hold is escaped byte by byte in UTF-8: a space becomes %20, and the Cyrillic
// letter ф, two bytes long, becomes %D1%84. A percent sign is escaped as well, so "100%" gives
// 100%25. An empty identifier keeps "?id=", whereas a missing one drops the query. In the invalid
// case C3 announces a second byte that 28 cannot be, and the link falls back to the plain one.
TEST(MemoriesWidgetEntryView, TheDeepLinkEncodesWhatAQueryCannotHold) {
    struct Case {
        std::optional<std::string> localId;
        std::string url;
    } cases[] = {
        {"9F2C-11ab/L0/001", "morvi://memory?id=9F2C-11ab/L0/001"},
        {"a b#c", "morvi://memory?id=a%20b%23c"},
        {"x&y=z+w", "morvi://memory?id=x&y=z+w"},
        {"-._~!$'()*,;:/?@", "morvi://memory?id=-._~!$'()*,;:/?@"},
        {"100%[1]", "morvi://memory?id=100%25%5B1%5D"},
        {"фото", "morvi://memory?id=%D1%84%D0%BE%D1%82%D0%BE"},
        {"100%", "morvi://memory?id=100%25"},
        {"a?b:c@d", "morvi://memory?id=a?b:c@d"},
        {"[x]", "morvi://memory?id=%5Bx%5D"},
        {"", "morvi://memory?id="},
        {std::string("\xC3\x28", 2), "morvi://memory"}, // cannot be encoded
        {std::nullopt, "morvi://memory"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemoriesWidgetEntryView{entryWith(std::nullopt, false, c.localId)}
                      .deepLinkURL()
                      .absoluteString(),
                  c.url)
            << c.localId.value_or("(none)");
}

// The language decides, not the region: en_RU stays English, and so do the related languages uk
// and be. English also serves the C locale, which names no language.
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
        // Built anew for each locale, while the override of this round is alive.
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

// The order of the list is checked, so the two cannot be swapped unnoticed. The second is
// recognised by its kind of configuration.
TEST(MorviWidgetsBundle, ListsTheMemoriesWidgetThenTheLiveActivity) {
    const auto widgets = WidgetKit::WidgetBundle::of<MorviWidgetsBundle>().widgets();
    ASSERT_EQ(widgets.size(), 2u);
    ASSERT_TRUE(widgets[0].body().staticConfiguration());
    EXPECT_EQ(widgets[0].body().staticConfiguration()->kind(), "MemoriesWidget");
    EXPECT_TRUE(widgets[1].body().activityConfiguration());
}
