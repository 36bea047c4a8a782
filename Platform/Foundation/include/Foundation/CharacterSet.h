#pragma once
// A set of characters, for percent-encoding: which characters of a text may
// stay as they are. The sets here hold ASCII characters only, as the URL sets
// do; every other character is always encoded.

#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

class CharacterSet {
public:
    // The characters RFC 3986 allows in a query: ASCII letters and digits and
    // - . _ ~ ! $ & ' ( ) * + , ; = : / ? @
    static CharacterSet urlQueryAllowed();
    static CharacterSet urlPathAllowed();

    bool contains(char c) const { return m_characters.find(c) != std::string::npos; }
    const std::string& characters() const { return m_characters; }

private:
    explicit CharacterSet(std::string characters) : m_characters(std::move(characters)) {}
    std::string m_characters;
};

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF; the only text a platform string holds.
bool isValidUTF8(std::string_view text);

// The text with every character outside allowed written as the percent-
// encoding of its UTF-8 bytes (%XX, upper-case hex). None when the text is not
// valid UTF-8, as the platform gives none for text it cannot encode.
std::optional<std::string> addingPercentEncoding(std::string_view text,
                                                 const CharacterSet& allowed);

} // namespace Foundation
