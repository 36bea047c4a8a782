/*
 * Normalises locale identifiers through ICU when a Locale is built, and derives the language code
 * and language tag from the stored result on request. The current locale and the preferred
 * languages come from the LocaleSource service instead. An identifier that ICU cannot canonicalise
 * is stored as empty rather than reported.
 */
#include <Foundation/Locale.h>
#include <Foundation/LocaleSource.h>
#include <array>
#include <unicode/uloc.h>

namespace Foundation {

namespace {

// "C" and "POSIX" name the locale of no language; ICU would read them as
// the language "c" or as en_US_POSIX.
bool namesPosixLocale(std::string_view identifier) {
    // Drops an encoding or modifier, so "C.UTF-8" is compared as "C". With neither present,
    // find_first_of gives npos and the whole name is kept.
    const auto name = identifier.substr(0, identifier.find_first_of(".@"));
    return name == "C" || name == "POSIX";
}

std::string canonical(std::string_view identifier) {
    if (namesPosixLocale(identifier))
        return {};
    // ICU expects a terminated string, which a string_view does not promise.
    const std::string input(identifier);
    std::array<char, ULOC_FULLNAME_CAPACITY> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_canonicalize(input.c_str(), buffer.data(),
                                             static_cast<int32_t>(buffer.size()), &status);
    // A result that exactly fills the buffer brings only a warning, which U_FAILURE does not
    // catch.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || length < 0 ||
        static_cast<std::size_t>(length) >= buffer.size())
        return {};
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

} // namespace

Locale::Locale(std::string_view identifier) : m_identifier(canonical(identifier)) {}

Locale Locale::current() {
    return LocaleSource::serviceSlot().current()->currentLocale();
}

std::vector<std::string> Locale::preferredLanguages() {
    return LocaleSource::serviceSlot().current()->preferredLanguages();
}

std::optional<std::string> Locale::languageCode() const {
    std::array<char, ULOC_LANG_CAPACITY> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getLanguage(m_identifier.c_str(), buffer.data(),
                                            static_cast<int32_t>(buffer.size()), &status);
    // A length of zero means the identifier has no language part, reported as nullopt.
    if (U_FAILURE(status) || length <= 0 || static_cast<std::size_t>(length) >= buffer.size())
        return std::nullopt;
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string Locale::languageTag() const {
    std::array<char, ULOC_FULLNAME_CAPACITY> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    // The false argument turns off strict mode, so ICU leaves out parts it cannot express in a tag
    // instead of failing.
    const int32_t length = uloc_toLanguageTag(m_identifier.c_str(), buffer.data(),
                                              static_cast<int32_t>(buffer.size()), false, &status);
    if (U_FAILURE(status) || length <= 0 || static_cast<std::size_t>(length) >= buffer.size())
        return "und";
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

} // namespace Foundation
