/*
 * Asks fontconfig's current configuration about font families in two ways. Listing finds only
 * fonts that carry the requested family name, while matching applies substitution rules and may
 * settle on a different family. Each fontconfig object created here sits in a handle that frees it
 * on return.
 */
#include <Graphics/FontFamilies.h>
#include <Graphics/UniqueHandle.h>
#include <fontconfig/fontconfig.h>

namespace Graphics {

namespace {

using FcPatternPtr = UniqueHandle<FcPattern, &FcPatternDestroy>;
using FcObjectSetPtr = UniqueHandle<FcObjectSet, &FcObjectSetDestroy>;
using FcFontSetPtr = UniqueHandle<FcFontSet, &FcFontSetDestroy>;

const FcChar8* fcString(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

} // namespace

bool FontFamilies::isInstalled(const std::string& family) {
    const FcPatternPtr pattern(FcPatternCreate());
    const FcObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    if (!pattern || !objects)
        return false;
    FcPatternAddString(pattern.get(), FC_FAMILY, fcString(family));
    const FcFontSetPtr fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    return fonts && fonts->nfont > 0;
}

std::optional<std::string> FontFamilies::matchedFamily(const std::string& family,
                                                       std::uint32_t mustCover) {
    const FcPatternPtr pattern(FcPatternCreate());
    if (!pattern)
        return std::nullopt;
    FcPatternAddString(pattern.get(), FC_FAMILY, fcString(family));
    // FcFontMatch needs both substitutions done first: the configuration's rules, then defaults
    // for properties still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const FcPatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match)
        return std::nullopt;
    FcChar8* name = nullptr;
    FcCharSet* coverage = nullptr;
    // Zero asks for no particular character, so the coverage lookup is skipped; otherwise a match
    // lacking the character yields no family.
    const bool covers = mustCover == 0 || (FcPatternGetCharSet(match.get(), FC_CHARSET, 0,
                                                               &coverage) == FcResultMatch &&
                                           FcCharSetHasChar(coverage, mustCover));
    // The name belongs to the match pattern, so it is copied before that is freed.
    if (covers && FcPatternGetString(match.get(), FC_FAMILY, 0, &name) == FcResultMatch && name)
        return std::string(reinterpret_cast<const char*>(name));
    return std::nullopt;
}

} // namespace Graphics
