#include "LineLimitedText.h"

#include <UIKit/NSStringDrawing.h>
#include <cmath>

namespace SwiftUI {

namespace {

// The first try at a paragraph's shown part: several lines of any phone.
constexpr std::size_t kFirstPrefix = 256;

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// Cut at a UTF-8 character's start, never inside one.
std::size_t characterStart(std::string_view text, std::size_t at) {
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

// Whether the part of a paragraph runs past what lines lines of width hold,
// so that the rest of the paragraph cannot be seen.
bool overflows(std::string_view part, const UIKit::UIFont& font, UIKit::CGFloat width, int lines) {
    if (lines == 1)
        return UIKit::measureText(part, font, UIKit::kUnlimitedTextWidth, 1).size.width > width;
    return UIKit::measureText(part, font, width, 0).lineCount > lines;
}

// The start of the paragraph that holds more than can be shown: twice as
// much each time, until it runs over or is the whole paragraph.
std::string_view shownPart(std::string_view paragraph, const UIKit::UIFont& font,
                           UIKit::CGFloat width, int lines) {
    for (std::size_t length = kFirstPrefix; length < paragraph.size(); length *= 2) {
        const std::string_view part = paragraph.substr(0, characterStart(paragraph, length));
        if (!part.empty() && overflows(part, font, width, lines))
            return part;
    }
    return paragraph;
}

// Where the first paragraph of text ends, and where the next begins: at a
// line feed, a carriage return, the two together, or the paragraph separator
// U+2029, the ends the text layout itself knows, so that the lines counted
// here are the lines drawn.
struct ParagraphEnd {
    std::size_t end;
    std::size_t next;
};

ParagraphEnd paragraphEnd(std::string_view text) {
    constexpr std::string_view kSeparator = "\xE2\x80\xA9";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            return {i, i + 1};
        if (text[i] == '\r')
            return {i, i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1};
        if (text[i] == kSeparator[0] && text.substr(i, kSeparator.size()) == kSeparator)
            return {i, i + kSeparator.size()};
    }
    return {text.size(), text.size()};
}

} // namespace

LineLimitedText LineLimitedText::make(std::string_view text, const UIKit::UIFont& font,
                                      UIKit::CGFloat width, int lines) {
    if (lines <= 0)
        return {std::string(text), width};
    if (!(std::isfinite(width) && width > 0))
        width = kWidestLine;
    std::string shown;
    std::size_t at = 0;
    for (int paragraph = 0; paragraph < lines && at < text.size(); ++paragraph) {
        const std::string_view rest = text.substr(at);
        const ParagraphEnd end = paragraphEnd(rest);
        if (paragraph > 0)
            shown += '\n';
        shown += shownPart(rest.substr(0, end.end), font, width, lines);
        at += end.next;
    }
    if (at < text.size())
        shown += kEllipsis;
    return {std::move(shown), width};
}

} // namespace SwiftUI
