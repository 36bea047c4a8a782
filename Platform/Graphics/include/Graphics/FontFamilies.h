#pragma once
// What fontconfig knows of the installed font families, for choosing the
// system font. Safe on any thread (fontconfig locks its own configuration);
// nothing is cached here, so callers that ask often keep the answer.

#include <cstdint>
#include <optional>
#include <string>

namespace Graphics {

class FontFamilies {
public:
    // Whether fontconfig has a font of exactly this family. Matching would
    // not tell: it always answers, with the default family when the one asked
    // for is missing.
    static bool isInstalled(const std::string& family);

    // The family of fontconfig's best match for a (generic) family name, if
    // that match covers the character mustCover (0: anything).
    static std::optional<std::string> matchedFamily(const std::string& family,
                                                    std::uint32_t mustCover);
};

} // namespace Graphics
