/*
 * Builds the URL character sets from URLEncoding's constants and percent-encodes text only after
 * checking that it is well-formed UTF-8.
 */
#include <Foundation/CharacterSet.h>
#include <Foundation/URL.h>

namespace Foundation {

CharacterSet CharacterSet::urlQueryAllowed() {
    return CharacterSet(std::string(URLEncoding::kQueryAllowed));
}

CharacterSet CharacterSet::urlPathAllowed() {
    return CharacterSet(std::string(URLEncoding::kPathAllowed));
}

bool isValidUTF8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned long codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            // A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above cannot start a
            // sequence.
            return false;
        }
        // Must come before the loop below, which would otherwise read past the end of a truncated
        // sequence.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Indexed by sequence length, the least code point that needs that many bytes. C0 80
        // decodes to 0, below 0x80, so it is refused as overlong; surrogates and values above
        // 0x10FFFF are refused too.
        static constexpr unsigned long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::optional<std::string> addingPercentEncoding(std::string_view text,
                                                 const CharacterSet& allowed) {
    if (!isValidUTF8(text))
        return std::nullopt;
    return URLEncoding::percentEncode(text, allowed.characters());
}

} // namespace Foundation
