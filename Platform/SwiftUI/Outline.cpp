/*
 * Writes an element tree as indented text that reads like the view code that would build it. A
 * walk starts at outline and recurses through appendElement, which puts an element's own line
 * first, then its modifiers, then its children. Lines are made by one visitor for contents and one
 * for modifiers; these lean on overloads that turn enums into bare names and values into argument
 * text. The walk only appends to one string that is passed down, and no state outlives a call.
 * Numbers and quoted strings go through two formatters that are also visible outside.
 */
#include <SwiftUI/Outline.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

namespace SwiftUI {
namespace {

// Helper for std::visit over the content and modifier variants.
template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
// Lets Overloaded{...} deduce its base types from the lambdas given to it; before C++20 an
// aggregate needs this guide spelled out.
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

// The names carry no leading dot: callers add it, so that name(Alignment) can join two of them
// into one word. The switch has no default, which lets a compiler warn about an enumerator left
// out; a value outside the enum reads "?".
const char* name(HorizontalAlignment alignment) {
    switch (alignment) {
    case HorizontalAlignment::leading:
        return "leading";
    case HorizontalAlignment::center:
        return "center";
    case HorizontalAlignment::trailing:
        return "trailing";
    }
    return "?";
}

const char* name(VerticalAlignment alignment) {
    switch (alignment) {
    case VerticalAlignment::top:
        return "top";
    case VerticalAlignment::center:
        return "center";
    case VerticalAlignment::bottom:
        return "bottom";
    }
    return "?";
}

// topLeading, top, center, leading...: the vertical part first, as the
// platform names its two-dimensional alignments.
std::string name(Alignment alignment) {
    // A centred vertical part is dropped, so center with leading gives "leading", and center with
    // center gives "center".
    if (alignment.vertical == VerticalAlignment::center)
        return name(alignment.horizontal);
    std::string text = name(alignment.vertical);
    // A centred horizontal part is dropped too: top with center is "top".
    if (alignment.horizontal == HorizontalAlignment::center)
        return text;
    std::string horizontal = name(alignment.horizontal);
    // Camel case for the joined word: top with trailing gives "top" + "Trailing". The arithmetic
    // relies on the name starting with a lower-case ASCII letter, as the horizontal names do.
    horizontal[0] = static_cast<char>(horizontal[0] - 'a' + 'A');
    return text + horizontal;
}

const char* name(Font::Weight weight) {
    switch (weight) {
    case Font::Weight::ultraLight:
        return "ultraLight";
    case Font::Weight::thin:
        return "thin";
    case Font::Weight::light:
        return "light";
    case Font::Weight::regular:
        return "regular";
    case Font::Weight::medium:
        return "medium";
    case Font::Weight::semibold:
        return "semibold";
    case Font::Weight::bold:
        return "bold";
    case Font::Weight::heavy:
        return "heavy";
    case Font::Weight::black:
        return "black";
    }
    return "?";
}

const char* name(Font::Design design) {
    switch (design) {
    case Font::Design::default_:
        return "default";
    case Font::Design::serif:
        return "serif";
    case Font::Design::rounded:
        return "rounded";
    case Font::Design::monospaced:
        return "monospaced";
    }
    return "?";
}

const char* name(Color::Name color) {
    switch (color) {
    case Color::Name::clear:
        return "clear";
    case Color::Name::black:
        return "black";
    case Color::Name::white:
        return "white";
    case Color::Name::gray:
        return "gray";
    case Color::Name::red:
        return "red";
    case Color::Name::green:
        return "green";
    case Color::Name::blue:
        return "blue";
    case Color::Name::primary:
        return "primary";
    case Color::Name::secondary:
        return "secondary";
    }
    return "?";
}

const char* name(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::leading:
        return "leading";
    case TextAlignment::center:
        return "center";
    case TextAlignment::trailing:
        return "trailing";
    }
    return "?";
}

// Two-way choice: a mode other than fill reads "fit", so a new enumerator would need its own case
// here. The resizing mode below works the same way, with "stretch" as the fallback.
const char* name(ContentMode mode) {
    return mode == ContentMode::fill ? "fill" : "fit";
}

const char* name(ImageResizingMode mode) {
    return mode == ImageResizingMode::tile ? "tile" : "stretch";
}

// The argument is unnamed because its value is not looked at; a second placement would print as
// "widget" too until this tells them apart.
const char* name(ContainerBackgroundPlacement) {
    return "widget";
}

// A colour where an argument stands: .blue, .white.opacity(0.85) or
// Color(red:green:blue:opacity:). The element line puts "Color" before the
// named forms.
std::string argument(const Color& color) {
    const auto components = color.components();
    // A colour that still knows its name prints by it, and its opacity is added only when it
    // differs from 1. So plain blue is ".blue", without a redundant ".opacity(1)".
    if (const auto named = color.name()) {
        std::string text = std::string(".") + name(*named);
        if (components.opacity != 1)
            text += ".opacity(" + outlineNumber(components.opacity) + ")";
        return text;
    }
    // Without a name the four components are written out, opacity included even when it is 1:
    // "Color(red: 0.5, green: 0, blue: 0, opacity: 1)".
    return "Color(red: " + outlineNumber(components.red) +
           ", green: " + outlineNumber(components.green) +
           ", blue: " + outlineNumber(components.blue) +
           ", opacity: " + outlineNumber(components.opacity) + ")";
}

std::string argument(UnitPoint point) {
    struct Named {
        UnitPoint point;
        const char* name;
    };
    // (0, 0) is both .zero and .topLeading; gradients speak of corners.
    static constexpr Named kNamed[] = {
        {UnitPoint::center, "center"},
        {UnitPoint::leading, "leading"},
        {UnitPoint::trailing, "trailing"},
        {UnitPoint::top, "top"},
        {UnitPoint::bottom, "bottom"},
        {UnitPoint::topLeading, "topLeading"},
        {UnitPoint::topTrailing, "topTrailing"},
        {UnitPoint::bottomLeading, "bottomLeading"},
        {UnitPoint::bottomTrailing, "bottomTrailing"},
    };
    // The first equal entry wins, and the comparison is UnitPoint's own. A point that matches none
    // is written by its coordinates, such as "UnitPoint(x: 0.25, y: 0)".
    for (const auto& named : kNamed)
        if (named.point == point)
            return std::string(".") + named.name;
    return "UnitPoint(x: " + outlineNumber(point.x) + ", y: " + outlineNumber(point.y) + ")";
}

std::string argument(Edge::Set edges) {
    struct Named {
        Edge::Set edges;
        const char* name;
    };
    static constexpr Named kSets[] = {
        {Edge::Set::all, "all"},           {Edge::Set::horizontal, "horizontal"},
        {Edge::Set::vertical, "vertical"}, {Edge::Set::top, "top"},
        {Edge::Set::leading, "leading"},   {Edge::Set::bottom, "bottom"},
        {Edge::Set::trailing, "trailing"},
    };
    // The whole set is compared first, so that leading with trailing reads ".horizontal" and not a
    // list of two, and a single edge stands without brackets.
    for (const auto& named : kSets)
        if (named.edges == edges)
            return std::string(".") + named.name;
    // Order of the list form, whatever order the set was built in, so equal sets give equal text:
    // top with horizontal becomes "[.top, .leading, .trailing]".
    static constexpr Named kEdges[] = {
        {Edge::Set::top, "top"},
        {Edge::Set::leading, "leading"},
        {Edge::Set::bottom, "bottom"},
        {Edge::Set::trailing, "trailing"},
    };
    std::string text = "[";
    for (const auto& edge : kEdges) {
        if (!edges.contains(edge.edges))
            continue;
        // The opening bracket already counts as one character, so a size above 1 means that an
        // edge has been written and a comma is due. An empty set ends as "[]".
        if (text.size() > 1)
            text += ", ";
        text += std::string(".") + edge.name;
    }
    return text + "]";
}

std::string argument(const EdgeInsets& insets) {
    return "EdgeInsets(top: " + outlineNumber(insets.top) +
           ", leading: " + outlineNumber(insets.leading) +
           ", bottom: " + outlineNumber(insets.bottom) +
           ", trailing: " + outlineNumber(insets.trailing) + ")";
}

// Weight and design appear only when the font has them set, which keeps an unset weight apart from
// an explicit regular one: ".system(size: 17)" against ".system(size: 17, weight: .regular)".
std::string argument(const Font& font) {
    std::string text = ".system(size: " + outlineNumber(font.size());
    if (const auto weight = font.weight())
        text += std::string(", weight: .") + name(*weight);
    if (const auto design = font.design())
        text += std::string(", design: .") + name(*design);
    return text + ")";
}

// Labelled arguments that may be absent, joined with ", ".
class ArgumentList {
public:
    // An empty label gives an unlabelled argument. The separator depends on text being there
    // already, so calls must come in the order in which the arguments are to be read.
    void add(const char* label, const std::string& value) {
        if (!m_text.empty())
            m_text += ", ";
        if (*label)
            m_text += std::string(label) + ": ";
        m_text += value;
    }
    // An absent number leaves no trace, not even a comma. A stack with leading alignment prints
    // "VStack(alignment: .leading)" without a spacing and "VStack(alignment: .leading, spacing:
    // 8)" with 8.
    void add(const char* label, std::optional<CGFloat> value) {
        if (value)
            add(label, outlineNumber(*value));
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// One line for the content alone, without indent or line end; appendElement adds the modifiers and
// children. std::visit needs the same return type from each lambda, hence the explicit std::string
// where a bare literal would give const char*. A new alternative in the variant does not compile
// until it has a lambda here.
std::string elementLine(const Element::Content& content) {
    return std::visit(
        Overloaded{
            [](const EmptyContent&) -> std::string { return "EmptyView()"; },
            [](const TextContent& text) { return "Text(" + outlineString(text.string) + ")"; },
            [](const ImageContent& image) -> std::string {
                // The symbol name is tested first, so it wins if both sources are set. A bitmap is
                // shown by its size only, as in "Image(uiImage: 120x80)"; two different pictures
                // of one size therefore give the same line.
                if (image.systemName)
                    return "Image(systemName: " + outlineString(*image.systemName) + ")";
                if (!image.uiImage)
                    return "Image(uiImage: nil)";
                const auto size = image.uiImage->size();
                return "Image(uiImage: " + outlineNumber(size.width) + "x" +
                       outlineNumber(size.height) + ")";
            },
            [](const ColorContent& color) {
                const std::string text = argument(color.color);
                // argument() gives ".blue" for a named colour, which needs the type in front to
                // stand as a view: "Color.blue". The unnamed form already begins with "Color(".
                return color.color.name() ? "Color" + text : text;
            },
            [](const LinearGradientContent& gradient) {
                std::string colors;
                for (const auto& color : gradient.gradient.colors)
                    colors += (colors.empty() ? "" : ", ") + argument(color);
                return "LinearGradient(gradient: Gradient(colors: [" + colors +
                       "]), startPoint: " + argument(gradient.startPoint) +
                       ", endPoint: " + argument(gradient.endPoint) + ")";
            },
            [](const VStackContent& stack) {
                ArgumentList arguments;
                arguments.add("alignment", std::string(".") + name(stack.alignment));
                arguments.add("spacing", stack.spacing);
                return "VStack(" + arguments.text() + ")";
            },
            [](const HStackContent& stack) {
                ArgumentList arguments;
                arguments.add("alignment", std::string(".") + name(stack.alignment));
                arguments.add("spacing", stack.spacing);
                return "HStack(" + arguments.text() + ")";
            },
            [](const SpacerContent& spacer) {
                ArgumentList arguments;
                arguments.add("minLength", spacer.minLength);
                return "Spacer(" + arguments.text() + ")";
            },
        },
        content);
}

// The counterpart of elementLine for modifiers, with the leading dot but no indent. Alignments and
// modes are written even at their usual values, while absent numbers drop out.
std::string modifierLine(const Modifier& modifier) {
    return std::visit(
        Overloaded{
            [](const FontModifier& font) { return ".font(" + argument(font.font) + ")"; },
            [](const ForegroundColorModifier& color) {
                return ".foregroundColor(" + argument(color.color) + ")";
            },
            [](const MultilineTextAlignmentModifier& alignment) {
                return std::string(".multilineTextAlignment(.") + name(alignment.alignment) + ")";
            },
            [](const LineLimitModifier& limit) {
                // A missing limit is written as "nil" instead of being left out, so that the
                // modifier stays visible in the outline.
                return ".lineLimit(" +
                       (limit.number ? std::to_string(*limit.number) : std::string("nil")) + ")";
            },
            [](const PaddingModifier& padding) {
                ArgumentList arguments;
                // Edges come first and without a label; a missing length is skipped, giving
                // ".padding(.horizontal)" or ".padding(.horizontal, 8)".
                arguments.add("", argument(padding.edges));
                arguments.add("", padding.length);
                return ".padding(" + arguments.text() + ")";
            },
            [](const PaddingInsetsModifier& padding) {
                return ".padding(" + argument(padding.insets) + ")";
            },
            [](const FrameModifier& frame) {
                ArgumentList arguments;
                arguments.add("width", frame.width);
                arguments.add("height", frame.height);
                arguments.add("alignment", "." + name(frame.alignment));
                return ".frame(" + arguments.text() + ")";
            },
            [](const FlexibleFrameModifier& frame) {
                ArgumentList arguments;
                // An unlimited bound reads as in source, "maxWidth: .infinity", through
                // outlineNumber.
                arguments.add("minWidth", frame.minWidth);
                arguments.add("idealWidth", frame.idealWidth);
                arguments.add("maxWidth", frame.maxWidth);
                arguments.add("minHeight", frame.minHeight);
                arguments.add("idealHeight", frame.idealHeight);
                arguments.add("maxHeight", frame.maxHeight);
                arguments.add("alignment", "." + name(frame.alignment));
                return ".frame(" + arguments.text() + ")";
            },
            [](const ClippedModifier&) -> std::string { return ".clipped()"; },
            [](const AspectRatioModifier& ratio) {
                ArgumentList arguments;
                arguments.add("", ratio.aspectRatio);
                arguments.add("contentMode", std::string(".") + name(ratio.contentMode));
                return ".aspectRatio(" + arguments.text() + ")";
            },
            [](const WidgetURLModifier& url) {
                return ".widgetURL(" +
                       (url.url ? outlineString(url.url->absoluteString()) : std::string("nil")) +
                       ")";
            },
            [](const ContainerBackgroundModifier& background) {
                // Names only the placement and alignment. The background's own element does not
                // fit on one line, so appendElement writes it underneath.
                return std::string(".containerBackground(for: .") + name(background.placement) +
                       ", alignment: ." + name(background.alignment) + ")";
            },
        },
        modifier);
}

// Two spaces per level. depth must not be negative: the cast would turn it into an enormous count.
void appendLine(std::string& out, int depth, const std::string& line) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += line;
    out += '\n';
}

void appendElement(std::string& out, const Element& element, int depth) {
    appendLine(out, depth, elementLine(element.content));
    // Resizing is stored in the image content and not in the modifier list, so it is printed here,
    // ahead of the modifiers, where .resizable() stands in source.
    if (const auto* image = std::get_if<ImageContent>(&element.content); image && image->resizing) {
        ArgumentList arguments;
        // Zero insets are left out; the mode is always written, so the parentheses are never
        // empty.
        if (image->resizing->capInsets != EdgeInsets{})
            arguments.add("capInsets", argument(image->resizing->capInsets));
        arguments.add("resizingMode", std::string(".") + name(image->resizing->resizingMode));
        appendLine(out, depth + 1, ".resizable(" + arguments.text() + ")");
    }
    // Modifiers keep their stored order, since padding before a frame is not the same layout as
    // padding after it.
    for (const auto& modifier : element.modifiers) {
        appendLine(out, depth + 1, modifierLine(modifier));
        // A background is a whole element tree of its own. It goes one level below its modifier's
        // line, at depth + 2, which sets it apart from the children at depth + 1.
        if (const auto* background = std::get_if<ContainerBackgroundModifier>(&modifier);
            background && background->content)
            appendElement(out, *background->content, depth + 2);
    }
    for (const auto& child : element.children)
        appendElement(out, child, depth + 1);
}

} // namespace

// NaN and the infinities are handled before the conversion because to_chars would write them as
// "nan" and "inf", not in the dotted form used here.
std::string outlineNumber(CGFloat value) {
    if (std::isnan(value))
        return ".nan";
    if (std::isinf(value))
        return value > 0 ? ".infinity" : "-.infinity";
    if (value == 0)
        return "0"; // also for -0, which equals 0 in every layout
    char buffer[32];
    // Without a format argument to_chars gives the shortest text that reads back as the same
    // value, independent of the locale: 17.0 becomes "17" and 0.1 stays "0.1". It writes no
    // terminator, so the string is built up to result.ptr. A double needs at most 24 characters in
    // this form, which fits the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Quotes and escapes text so that control characters cannot break an outline line in two. The
// view's length rules, so an embedded NUL is written as an escape and the text after it is kept.
std::string outlineString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\0':
            out += "\\0";
            break;
        default: {
            // char may be signed, and then the bytes of a multi-byte UTF-8 character would be
            // negative and pass the test below as control characters. As unsigned they are 0x80 or
            // more and are copied unchanged.
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7f) {
                char escape[12];
                std::snprintf(escape, sizeof escape, "\\u{%x}", static_cast<unsigned>(byte));
                out += escape;
            } else {
                out += c;
            }
        }
        }
    }
    return out + "\"";
}

// depth is the level of the root's own line, and deeper lines count from there, so an outline can
// be set inside other indented text. The result ends with a line feed.
std::string outline(const Element& element, int depth) {
    std::string out;
    appendElement(out, element, depth);
    return out;
}

} // namespace SwiftUI
