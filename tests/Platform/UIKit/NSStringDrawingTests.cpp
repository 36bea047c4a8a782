// Measuring text: sizes that follow the text, wrapping within a width, the
// line limit, emoji and Cyrillic, and that results are whole points, stable
// and the same from every thread.

#include <UIKit/NSStringDrawing.h>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace UIKit {
namespace {

// Several tests depend on this exact wording. The sanity bounds multiply by its 23 characters, and
// the word-against-character test measures its prefixes "What do you" and "What do you wa". Change
// the text and those numbers and prefixes must change with it.
const char* const kQuestion = "What do you want to do?";
// 19 characters but 35 bytes of UTF-8, since its 16 letters take two bytes each. Code that
// measured bytes as characters would overshoot the bounds in RussianTextMeasuresLikeItsLetters.
const char* const kQuestionRussian = "Что хотите сделать?";

// Measured heights are whole points, so the font's own line height has to be rounded up before the
// two can be compared for equality.
CGFloat oneLineHeight(const UIFont& font) {
    return std::ceil(font.lineHeight());
}

TEST(MeasureTextTest, LongerAndBolderTextIsWider) {
    const UIFont regular = UIFont::systemFontOfSize(17);
    const UIFont bold = UIFont::systemFontOfSize(17, UIFontWeightBold);
    const CGSize shortText = sizeOfText("Remove", regular);
    const CGSize longText = sizeOfText("Remove background", regular);
    EXPECT_GT(shortText.width, 0);
    EXPECT_GT(longText.width, shortText.width);
    // Both texts fit on one line of the same font, so their height must not depend on which
    // letters they hold.
    EXPECT_EQ(longText.height, shortText.height);
    EXPECT_GT(sizeOfText("Remove background", bold).width, longText.width);
    EXPECT_GT(sizeOfText("Remove background", regular.fontWithSize(26)).width, longText.width);
}

TEST(MeasureTextTest, TheQuestionMeasuresSanelyInWholePointsAndOneLine) {
    const UIFont font = UIFont::systemFontOfSize(20, UIFontWeightBold);
    const TextMeasurement measured = measureText(kQuestion, font);
    // 23 characters of 20-point bold sans: 0.5 to 0.75 em each.
    EXPECT_GE(measured.size.width, 23 * 20 * 0.5);
    // The bounds come to 230 and 345 points, loose enough not to depend on the exact advances of
    // one font.
    EXPECT_LE(measured.size.width, 23 * 20 * 0.75);
    EXPECT_EQ(measured.size.height, oneLineHeight(font));
    // A value equals its own ceiling only when it is whole, so this checks the rounding without
    // knowing the width.
    EXPECT_EQ(measured.size.width, std::ceil(measured.size.width));
    EXPECT_EQ(measured.lineCount, 1);
    EXPECT_FALSE(measured.truncated);
    // A second call with the same arguments must compare equal, so nothing the first call leaves
    // behind may alter the result.
    EXPECT_EQ(measureText(kQuestion, font), measured);
}

TEST(MeasureTextTest, WidthGrowsInProportionToTheSize) {
    // No hinting: a glyph's advance is the same fraction of an em at any size,
    // so only the rounding up to whole points differs.
    const CGSize at17 = sizeOfText("Remove background", UIFont::systemFontOfSize(17));
    for (const int factor : {2, 3, 5}) {
        SCOPED_TRACE(factor);
        const CGSize scaled =
            sizeOfText("Remove background", UIFont::systemFontOfSize(17 * factor));
        // Rounding up before multiplying can add almost one point per factor. An exact width of
        // 150.2 gives 151 at size 17, and five times that is 755, while the scaled text rounds 751
        // up from 751.0: a gap of 4, below the allowed 5.
        EXPECT_NEAR(scaled.width, factor * at17.width, factor);
    }
}

TEST(MeasureTextTest, SameResultFromManyThreadsAtOnce) {
    const UIFont font = UIFont::systemFontOfSize(17, UIFontWeightSemibold);
    const std::vector<std::string> texts = {kQuestion, kQuestionRussian, "\U0001F9FD",
                                            "No memories\nfor today"};
    // Filled on this thread before any other starts, so it is the single-threaded answer that the
    // workers are held to.
    std::vector<TextMeasurement> expected;
    for (const auto& text : texts)
        expected.push_back(measureText(text, font, 120));
    // One counter per thread, and the vector's size also sets the number of threads. Each worker
    // writes only its own slot and merely reads the font, texts and expected results, so no lock
    // is needed. The index t is captured by value because the loop goes on changing it.
    std::vector<int> mismatches(8, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < mismatches.size(); ++t)
        threads.emplace_back([&, t] {
            // Twenty rounds over four texts in eight threads make 640 measurements, so that calls
            // are likely to overlap.
            for (int round = 0; round < 20; ++round)
                for (std::size_t i = 0; i < texts.size(); ++i)
                    if (measureText(texts[i], font, 120) != expected[i])
                        ++mismatches[t];
        });
    // The counters may be read only after the joins. A std::thread destroyed while still joinable
    // would also end the process.
    for (auto& thread : threads)
        thread.join();
    for (const int count : mismatches)
        EXPECT_EQ(count, 0);
}

// One wrapping trial: the width limit is not fixed but taken as a fraction of the text's own
// one-line width, so the cases hold whatever the font's advances are.
struct WrapCase {
    const char* name;
    const char* text;
    double widthFraction; // of the text's width on one line
    NSLineBreakMode mode;
};

TEST(MeasureTextTest, AFiniteWidthWrapsOntoMoreLinesNoWiderThanIt) {
    // The last case has no space to break at, so even word wrapping has to split inside the word
    // to stay within the limit.
    const WrapCase cases[] = {
        {"words, half width", kQuestion, 0.5, NSLineBreakMode::byWordWrapping},
        {"words, a third", kQuestion, 0.3, NSLineBreakMode::byWordWrapping},
        {"Russian words, half width", kQuestionRussian, 0.5, NSLineBreakMode::byWordWrapping},
        {"characters, half width", kQuestion, 0.5, NSLineBreakMode::byCharWrapping},
        {"truncating tail, unlimited lines", kQuestion, 0.5, NSLineBreakMode::byTruncatingTail},
        {"one long word", "Backgroundremovaleditorfilters", 0.4, NSLineBreakMode::byWordWrapping},
    };
    const UIFont font = UIFont::systemFontOfSize(20, UIFontWeightBold);
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TextMeasurement oneLine = measureText(c.text, font);
        // The limit is made whole because results are rounded up. A line of 119.3 under a limit of
        // 120 reports 120 and still fits, whereas a line of 120.4 under 120.5 would report 121 and
        // fail the width check.
        const CGFloat limit = std::floor(oneLine.size.width * c.widthFraction);
        // The 0 means no cap on lines, which is why the truncating mode also wraps here and must
        // not report truncation.
        const TextMeasurement wrapped = measureText(c.text, font, limit, 0, c.mode);
        EXPECT_GE(wrapped.lineCount, 2);
        EXPECT_LE(wrapped.size.width, limit);
        EXPECT_GT(wrapped.size.width, 0);
        EXPECT_GE(wrapped.size.height, wrapped.lineCount * font.lineHeight());
        // Rounding applies to the total height and not to each line. With a line height of 23.4,
        // three lines are 70.2 and become 71; rounding each line first would give 72.
        EXPECT_LE(wrapped.size.height, std::ceil(wrapped.lineCount * font.lineHeight()));
        EXPECT_FALSE(wrapped.truncated);
    }
}

TEST(MeasureTextTest, WordWrappingBreaksBetweenWordsAndCharWrappingAnywhere) {
    // Room for "What do you wa": words leave "wa" for the next line, characters
    // do not.
    const UIFont font = UIFont::systemFontOfSize(20, UIFontWeightBold);
    const CGFloat firstWords = sizeOfText("What do you", font).width;
    const CGFloat limit = sizeOfText("What do you wa", font).width;
    // Called without a line count or mode, so this also pins the defaults: no line cap, and
    // wrapping by words.
    const TextMeasurement words = measureText(kQuestion, font, limit);
    EXPECT_EQ(words.lineCount, 2);
    // Equality with the width of "What do you" shows that the space at the break does not count
    // towards the line.
    EXPECT_EQ(words.size.width, firstWords);
    const TextMeasurement characters =
        measureText(kQuestion, font, limit, 0, NSLineBreakMode::byCharWrapping);
    EXPECT_EQ(characters.lineCount, 2);
    // Both widths on the right are already rounded up, so their sum can exceed the rounded width
    // of the joined text by one point. Subtracting 1 allows for that.
    EXPECT_GT(characters.size.width, firstWords + sizeOfText(" w", font).width - 1);
}

TEST(MeasureTextTest, TextFitsTheWidthItMeasured) {
    // A label sized to its text must not wrap when laid out at that size.
    for (const char* text : {kQuestion, kQuestionRussian, "Remove background", "\u2702\uFE0F"}) {
        SCOPED_TRACE(text);
        const UIFont font = UIFont::systemFontOfSize(17, UIFontWeightSemibold);
        const TextMeasurement natural = measureText(text, font);
        // The whole measurement is compared, so line count and truncation must match too. This is
        // why widths round up: a text 150.2 wide reported as 150 would wrap in its own label.
        EXPECT_EQ(measureText(text, font, natural.size.width), natural);
    }
}

TEST(MeasureTextTest, OneLineNeverWrapsWhateverTheMode) {
    const UIFont font = UIFont::systemFontOfSize(17, UIFontWeightSemibold);
    const CGSize natural = sizeOfText(kQuestion, font);
    const CGFloat limit = std::floor(natural.width / 3);
    for (const NSLineBreakMode mode :
         {NSLineBreakMode::byWordWrapping, NSLineBreakMode::byCharWrapping,
          NSLineBreakMode::byClipping, NSLineBreakMode::byTruncatingHead,
          NSLineBreakMode::byTruncatingTail, NSLineBreakMode::byTruncatingMiddle}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const TextMeasurement measured = measureText(kQuestion, font, limit, 1, mode);
        EXPECT_EQ(measured.lineCount, 1);
        EXPECT_EQ(measured.size.height, natural.height);
        EXPECT_LE(measured.size.width, limit);
        // At 17 points the allowance is 0.4 * 17 * 2 = 13.6 points, so the cut line must still
        // fill nearly all of the limit.
        EXPECT_GE(measured.size.width, limit - 0.4 * font.pointSize() * 2); // an ellipsis' worth
        EXPECT_TRUE(measured.truncated);
        // Without a limit one line is the whole text.
        EXPECT_EQ(measureText(kQuestion, font, kUnlimitedTextWidth, 1, mode).size, natural);
    }
}

// numberOfLines is the cap passed in, while lines is the count expected back.
struct LineLimitCase {
    const char* name;
    int numberOfLines;
    NSLineBreakMode mode;
    int lines;
};

TEST(MeasureTextTest, NumberOfLinesCapsTheLinesShown) {
    const std::string text =
        "Remove background, remove an object, open the editor or apply filters";
    const UIFont font = UIFont::systemFontOfSize(17);
    const CGFloat limit = 100;
    const TextMeasurement all = measureText(text, font, limit, 0);
    // The cases below cap at two and three lines and expect truncation, which only makes sense if
    // the uncapped text needs more. The test stops here if it does not.
    ASSERT_GE(all.lineCount, 4);
    const LineLimitCase cases[] = {
        {"two lines, ellipsis", 2, NSLineBreakMode::byTruncatingTail, 2},
        {"two lines, clipped", 2, NSLineBreakMode::byClipping, 2},
        {"three lines, word wrapping", 3, NSLineBreakMode::byWordWrapping, 3},
        {"more than the text needs", 40, NSLineBreakMode::byTruncatingTail, all.lineCount},
        {"negative is no limit", -1, NSLineBreakMode::byTruncatingTail, all.lineCount},
    };
    for (const LineLimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TextMeasurement measured = measureText(text, font, limit, c.numberOfLines, c.mode);
        EXPECT_EQ(measured.lineCount, c.lines);
        // Truncation is expected exactly when lines were lost, so a cap of 40 must report none.
        EXPECT_EQ(measured.truncated, c.lines < all.lineCount);
        EXPECT_LE(measured.size.width, limit);
        EXPECT_LE(measured.size.height, all.size.height);
        EXPECT_GE(measured.size.height, c.lines * font.lineHeight());
    }
}

TEST(MeasureTextTest, ALineFeedAlwaysStartsALine) {
    const UIFont font = UIFont::systemFontOfSize(12, UIFontWeightMedium);
    const TextMeasurement twoLines = measureText("No memories\nfor today", font);
    EXPECT_EQ(twoLines.lineCount, 2);
    // The width of a text of several lines is that of its widest line, here the first.
    EXPECT_EQ(twoLines.size.width, sizeOfText("No memories", font).width);
    EXPECT_GE(twoLines.size.height, 2 * font.lineHeight());
    EXPECT_LT(twoLines.size.width, sizeOfText("No memories for today", font).width);
}

TEST(MeasureTextTest, EmojiMeasureAboutAnEmWideAndAtLeastALineHigh) {
    const UIFont font = UIFont::systemFontOfSize(26);
    // The scissors are two code points, the sign and a variation selector that asks for its emoji
    // form, yet must measure as one symbol.
    for (const char* icon : {"\u2702\uFE0F", "\U0001F9FD", "\u2728", "\U0001F3A8"}) {
        SCOPED_TRACE(icon);
        const CGSize size = sizeOfText(icon, font);
        EXPECT_GE(size.width, 0.8 * 26);
        EXPECT_LE(size.width, 1.6 * 26);
        // A lower bound and not an equality, so an emoji may be taller than the text font's line.
        EXPECT_GE(size.height, oneLineHeight(font));
    }
    // Two emoji, twice the width (to rounding).
    EXPECT_NEAR(sizeOfText("\u2728\u2728", font).width, 2 * sizeOfText("\u2728", font).width, 1);
}

TEST(MeasureTextTest, RussianTextMeasuresLikeItsLetters) {
    const UIFont font = UIFont::systemFontOfSize(17, UIFontWeightSemibold);
    const CGSize question = sizeOfText(kQuestionRussian, font);
    // 19 characters at 17 points make 323, so the bounds are 145.35 and 258.4 points.
    EXPECT_GE(question.width, 19 * 17 * 0.45);
    EXPECT_LE(question.width, 19 * 17 * 0.8);
    EXPECT_EQ(question.height, oneLineHeight(font));
    EXPECT_GT(sizeOfText("Удалить объект", font).width, sizeOfText("Удалить", font).width);
}

struct EdgeCase {
    const char* name;
    // A std::string and not a char pointer, because it keeps its length and so can carry embedded
    // NULs. "Edi\0tor" needs the explicit length 7, or it would end after "Edi".
    std::string text;
    CGFloat maxWidth;
    CGSize expected;
};

TEST(MeasureTextTest, NothingToShowMeasuresZeroAndOddLimitsMeanNoLimit) {
    const UIFont font = UIFont::systemFontOfSize(17);
    const CGSize unlimited = sizeOfText("Editor", font);
    const EdgeCase cases[] = {
        {"empty", "", kUnlimitedTextWidth, CGSizeZero},
        {"only NULs", std::string(3, '\0'), kUnlimitedTextWidth, CGSizeZero},
        {"NULs are dropped", std::string("Edi\0tor", 7), kUnlimitedTextWidth, unlimited},
        {"width 0", "Editor", 0, unlimited},
        {"negative width", "Editor", -20, unlimited},
        {"width not a number", "Editor", std::numeric_limits<CGFloat>::quiet_NaN(), unlimited},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The NaN case needs care in the measuring code: every ordered comparison with NaN is
        // false, so a check like width <= 0 does not catch it.
        EXPECT_EQ(sizeOfText(c.text, font, c.maxWidth), c.expected);
    }
    EXPECT_EQ(sizeOfText("Editor", UIFont::systemFontOfSize(0)), CGSizeZero);
}

TEST(MeasureTextTest, InvalidUTF8MeasuresAsReplacementCharacters) {
    const UIFont font = UIFont::systemFontOfSize(17);
    const CGSize broken = sizeOfText("ab\xff\xfe", font);
    // The bytes FF and FE never occur in UTF-8, and each becomes a replacement character of its
    // own, not one for the pair.
    EXPECT_EQ(broken, sizeOfText("ab\uFFFD\uFFFD", font));
    EXPECT_GT(broken.width, sizeOfText("ab", font).width);
}

} // namespace
} // namespace UIKit
