#pragma once
// Where Locale::current() and Locale::preferredLanguages() come from. The
// default source reads the environment at every call, as programs on Linux
// do:
// - the current locale is the first non-empty of LC_ALL, LC_MESSAGES and
//   LANG (none: the root locale);
// - the preferred languages are the colon-separated list in the first
//   non-empty of LANGUAGE, LC_ALL, LC_MESSAGES and LANG, each entry as a
//   language tag ("ru_RU.UTF-8" is "ru-RU"), "C" and "POSIX" entries left
//   out, each language once.
// A host or a test installs another source for a scope with
// ServiceOverride<LocaleSource>, for example a FixedLocaleSource. Sources may
// be called from any thread.

#include <Foundation/Locale.h>
#include <Foundation/ServiceOverride.h>
#include <memory>
#include <string>
#include <vector>

namespace Foundation {

class LocaleSource {
public:
    virtual ~LocaleSource() = default;
    virtual Locale currentLocale() = 0;
    virtual std::vector<std::string> preferredLanguages() = 0;

    static ServiceSlot<LocaleSource>& serviceSlot();
};

// Always the locale and the languages it was made with.
class FixedLocaleSource final : public LocaleSource {
public:
    FixedLocaleSource(Locale locale, std::vector<std::string> preferredLanguages)
        : m_locale(std::move(locale)), m_preferredLanguages(std::move(preferredLanguages)) {}
    static std::shared_ptr<FixedLocaleSource> make(Locale locale,
                                                   std::vector<std::string> preferredLanguages) {
        return std::make_shared<FixedLocaleSource>(std::move(locale),
                                                   std::move(preferredLanguages));
    }

    Locale currentLocale() override { return m_locale; }
    std::vector<std::string> preferredLanguages() override { return m_preferredLanguages; }

private:
    Locale m_locale;
    std::vector<std::string> m_preferredLanguages;
};

} // namespace Foundation
