/*
 * Checks how environment variables choose the current locale and the preferred languages, how
 * locale names are normalized, and how an installed source takes over from the environment. The
 * environment belongs to the whole process, so each test that depends on it sets the variables
 * through a ScopedEnvironment object held for one case or one test. An empty optional and an empty
 * string are separate inputs that lead to the same answer. Locale is then asked through its static
 * functions, which must see the values just set.
 */
#include "ScopedEnvironment.h"

#include <Foundation/Locale.h>
#include <Foundation/LocaleSource.h>
#include <gtest/gtest.h>

using Foundation::FixedLocaleSource;
using Foundation::Locale;
using Foundation::LocaleSource;
using Foundation::ServiceOverride;

namespace {

using Value = std::optional<std::string>;

TEST(Locale, CurrentComesFromLCAllThenLCMessagesThenLang) {
    struct Case {
        Value lcAll, lcMessages, lang;
        const char* identifier;
        std::optional<std::string> languageCode;
    };
    // The first variable with a non-empty value decides alone. With LC_ALL "C" and LANG
    // "ru_RU.UTF-8" the answer is the empty identifier, with no fall-through to Russian. C and
    // POSIX name no language, so languageCode has no value rather than an empty one.
    const Case cases[] = {
        {{}, {}, "ru_RU.UTF-8", "ru_RU", "ru"},
        {{}, {}, "en_RU", "en_RU", "en"},
        {{}, {}, "en_RU.UTF-8", "en_RU", "en"},
        {{}, {}, "uk_UA.UTF-8", "uk_UA", "uk"},
        {{}, {}, "be_BY", "be_BY", "be"},
        {{}, {}, "ru", "ru", "ru"},
        {{}, {}, "C", "", std::nullopt},
        {{}, {}, "POSIX", "", std::nullopt},
        {{}, {}, "C.UTF-8", "", std::nullopt},
        {{}, {}, "", "", std::nullopt},
        {{}, {}, {}, "", std::nullopt},
        {"en_US.UTF-8", {}, "ru_RU.UTF-8", "en_US", "en"},
        {"C", {}, "ru_RU.UTF-8", "", std::nullopt},
        {{}, "ru_RU.UTF-8", "en_US.UTF-8", "ru_RU", "ru"},
        {"", "", "ru_RU.UTF-8", "ru_RU", "ru"}, // empty values do not count
    };
    for (const auto& c : cases) {
        // All three variables are named even where a case gives no value, so that settings from
        // the shell running the tests cannot decide the result.
        const ScopedEnvironment environment(
            {{"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}});
        const auto locale = Locale::current();
        const auto label =
            c.lcAll.value_or("-") + " " + c.lcMessages.value_or("-") + " " + c.lang.value_or("-");
        EXPECT_EQ(locale.identifier(), c.identifier) << label;
        EXPECT_EQ(locale.languageCode(), c.languageCode) << label;
    }
}

TEST(Locale, CurrentIsReadAfreshAtEveryCall) {
    // LC_ALL and LC_MESSAGES are cleared because either would outrank LANG, and the setenv below
    // would then change nothing.
    const ScopedEnvironment environment(
        {{"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", "ru_RU.UTF-8"}});
    EXPECT_EQ(Locale::current().languageCode(), "ru");
    ::setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(Locale::current().languageCode(), "en");
}

TEST(Locale, IdentifiersAreCanonical) {
    struct Case {
        const char* given;
        const char* identifier;
        const char* languageTag;
    };
    // The encoding after the dot is dropped. Identifiers join language and region with an
    // underscore and tags with a hyphen, whichever was given. With no language left, the tag is
    // "und", the standard code for an undetermined language.
    const Case cases[] = {
        {"ru_RU.UTF-8", "ru_RU", "ru-RU"}, {"ru-RU", "ru_RU", "ru-RU"},
        {"en_US.utf8", "en_US", "en-US"},  {"pt_BR", "pt_BR", "pt-BR"},
        {"POSIX.UTF-8", "", "und"},        {"C", "", "und"},
    };
    for (const auto& c : cases) {
        const Locale locale(c.given);
        EXPECT_EQ(locale.identifier(), c.identifier) << c.given;
        EXPECT_EQ(locale.languageTag(), c.languageTag) << c.given;
    }
}

TEST(Locale, PreferredLanguagesComeFromLanguageThenTheLocaleVariables) {
    struct Case {
        Value language, lcAll, lcMessages, lang;
        std::vector<std::string> expected;
    };
    // In "ru:C:ru:en_GB.UTF-8:" the C names no language, the second ru is a duplicate and the last
    // colon adds nothing, which leaves ru and en-GB. An empty LANGUAGE counts as absent, so LC_ALL
    // supplies the single entry in the row after it.
    const Case cases[] = {
        {{}, {}, {}, "ru_RU.UTF-8", {"ru-RU"}},
        {{}, {}, {}, "en_US.UTF-8", {"en-US"}},
        {"uk:ru_RU:en", {}, {}, "ru_RU.UTF-8", {"uk", "ru-RU", "en"}},
        {"ru:C:ru:en_GB.UTF-8:", {}, {}, {}, {"ru", "en-GB"}},
        {"", "en_US.UTF-8", {}, "ru_RU.UTF-8", {"en-US"}},
        {{}, {}, "be_BY.UTF-8", "ru_RU.UTF-8", {"be-BY"}},
        {{}, {}, {}, "C", {}},
        {{}, {}, {}, "POSIX", {}},
        {{}, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        const ScopedEnvironment environment({{"LANGUAGE", c.language},
                                             {"LC_ALL", c.lcAll},
                                             {"LC_MESSAGES", c.lcMessages},
                                             {"LANG", c.lang}});
        EXPECT_EQ(Locale::preferredLanguages(), c.expected)
            << c.language.value_or("-") << " " << c.lcAll.value_or("-") << " "
            << c.lcMessages.value_or("-") << " " << c.lang.value_or("-");
    }
}

TEST(Locale, AnInstalledSourceWinsOverTheEnvironmentUntilItsScopeEnds) {
    const ScopedEnvironment environment({{"LANGUAGE", std::nullopt},
                                         {"LC_ALL", std::nullopt},
                                         {"LC_MESSAGES", std::nullopt},
                                         {"LANG", "en_US.UTF-8"}});
    {
        // The override lasts as long as this object, so it needs a name: a temporary would end
        // before the checks below. LANG stays English meanwhile, which shows that the source wins.
        const ServiceOverride<LocaleSource> russian(
            FixedLocaleSource::make(Locale("ru_RU"), {"ru-RU", "en"}));
        EXPECT_EQ(Locale::current().languageCode(), "ru");
        EXPECT_EQ(Locale::preferredLanguages(), (std::vector<std::string>{"ru-RU", "en"}));
    }
    // Both answers must return to the environment. The plain "en" from the source gives way to
    // "en-US", made from LANG.
    EXPECT_EQ(Locale::current().languageCode(), "en");
    EXPECT_EQ(Locale::preferredLanguages(), std::vector<std::string>{"en-US"});
}

} // namespace
