#pragma once
// A locale as a value: a canonical ICU identifier such as "ru_RU". POSIX
// names are accepted as the environment spells them ("ru_RU.UTF-8" is
// "ru_RU"); "C" and "POSIX", with or without a codeset, are the root locale,
// whose identifier is empty and which has no language.
//
// Locale::current() and Locale::preferredLanguages() ask the installed
// LocaleSource at every call (by default the process environment, read
// afresh each time); nothing is cached, so a change of language shows at the
// next call. Safe from any thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

class Locale {
public:
    explicit Locale(std::string_view identifier);

    static Locale current();
    // The user's languages as language tags ("ru-RU", "en"), most preferred
    // first; possibly empty.
    static std::vector<std::string> preferredLanguages();

    const std::string& identifier() const { return m_identifier; }
    // The language's code ("ru" for ru_RU and ru-RU, "en" for en_RU); none
    // for the root locale.
    std::optional<std::string> languageCode() const;
    // The identifier as a language tag: "ru_RU" is "ru-RU"; the root locale
    // is "und".
    std::string languageTag() const;

    bool operator==(const Locale&) const = default;

private:
    std::string m_identifier;
};

} // namespace Foundation
