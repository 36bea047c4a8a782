#pragma once
// What the programs that test the system font share: whether fontconfig
// lists a family, and the check that a weight is drawn with a face of its
// own. Each program runs under its own fontconfig set-up.

#include "GraphicsText.h"

#include <UIKit/UIFont.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <string>

namespace FontTesting {

inline bool fontconfigHasFamily(const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// A weight of the system font and the face it should be drawn with.
struct FaceCase {
    const char* name;
    UIKit::UIFontWeight weight;
    int faceWeight;
    const char* face;
};

// text, set in the system font at c's weight, is one run of family's face
// for that weight, a real face and not a lighter one drawn emboldened.
inline void expectDrawnWithFace(const FaceCase& c, const std::string& family, const char* text) {
    const auto runs = Graphics::PangoText::fontsOfRuns(
        text, UIKit::graphicsFont(UIKit::UIFont::systemFontOfSize(17, c.weight)));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].family, family);
    EXPECT_EQ(runs[0].weight, c.faceWeight);
    EXPECT_EQ(runs[0].face, c.face);
    EXPECT_FALSE(runs[0].synthesizedBold);
}

} // namespace FontTesting
