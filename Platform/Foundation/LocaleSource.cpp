/*
 * Answers locale questions from environment variables, which are read anew at each call, and fills
 * the service slot with this source by default. The current locale comes from one variable, while
 * the language list may hold several entries split at colons.
 */
#include <Foundation/LocaleSource.h>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace Foundation {

namespace {

// An empty variable counts as unset, so the search moves on to the next one.
std::string firstNonEmpty(std::initializer_list<const char*> variables) {
    for (const char* variable : variables) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return {};
}

class EnvironmentLocaleSource final : public LocaleSource {
public:
    Locale currentLocale() override {
        return Locale(firstNonEmpty({"LC_ALL", "LC_MESSAGES", "LANG"}));
    }

    std::vector<std::string> preferredLanguages() override {
        const std::string list = firstNonEmpty({"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"});
        std::vector<std::string> languages;
        std::string_view rest = list;
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            const auto entry = rest.substr(0, colon);
            // "de:en" yields "de" and then "en"; without a colon the entry took all the rest.
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
            const Locale locale(entry);
            if (!locale.languageCode())
                continue;
            auto tag = locale.languageTag();
            // Only the first of equal tags is kept, which preserves the order of preference.
            if (std::find(languages.begin(), languages.end(), tag) == languages.end())
                languages.push_back(std::move(tag));
        }
        return languages;
    }
};

} // namespace

ServiceSlot<LocaleSource>& LocaleSource::serviceSlot() {
    static ServiceSlot<LocaleSource> slot(
        [] { return std::make_shared<EnvironmentLocaleSource>(); });
    return slot;
}

} // namespace Foundation
