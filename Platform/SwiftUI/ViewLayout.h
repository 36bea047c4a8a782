#pragma once
// Layout of an element tree as SwiftUI does it, for the renderer: a parent
// proposes a size (ProposedViewSize), the child chooses its own, and the
// parent places it. The renderer asks for sizes here and draws where this
// places things, so what is measured is what is drawn.
//
// An element is laid out layer by layer: its modifiers wrap its content in
// the order they were applied, so "level" n is the content with its first n
// modifiers (level 0 the bare content, modifiers.size() the whole element).
// Modifiers that only hand values down (font, colour, alignment, line limit)
// change the Environment of the layers inside them and take no space.
//
// Stacks set their spacers' minimum lengths aside and offer their other
// children the space left in turn, the least flexible child first
// (flexibility: the difference between its largest and its smallest size
// along the stack), each an equal share of what remains; then the spacers
// share what those children left, on top of their minimum lengths, and the
// stack lines everything up with its spacing. So a text that fits gets its
// natural length however many spacers stand beside it, and texts that do not
// fit share what there is.
//
// Everything here is a pure function of its arguments. Text is measured
// with UIKit's measureText (which takes the Pango lock), so layout may run
// on any thread.

#include <SwiftUI/Element.h>
#include <SwiftUI/ProposedViewSize.h>
#include <UIKit/CGGeometry.h>
#include <UIKit/UIFont.h>
#include <cstddef>
#include <optional>
#include <vector>

namespace SwiftUI {

class ViewLayout {
public:
    enum class Axis { horizontal, vertical };

    // What the modifiers outside a view hand down to it; the innermost
    // modifier of a kind wins, as the platform's environment does.
    struct Environment {
        std::optional<Font> font;
        std::optional<Color> foregroundColor;
        TextAlignment multilineTextAlignment = TextAlignment::leading;
        std::optional<int> lineLimit;
    };

    // The environment inside a modifier; unchanged for the modifiers that
    // lay out rather than hand down.
    static Environment environmentInside(const Modifier& modifier, Environment environment);

    // The size the layer chooses when offered proposal. stackAxis is the axis
    // of the stack the element stands in, which a spacer grows along.
    static CGSize sizeThatFits(const Element& element, std::size_t level, ProposedViewSize proposal,
                               const Environment& environment,
                               std::optional<Axis> stackAxis = std::nullopt);
    static CGSize sizeThatFits(const Element& element, ProposedViewSize proposal,
                               const Environment& environment) {
        return sizeThatFits(element, element.modifiers.size(), proposal, environment);
    }

    // What the modifier at level (level >= 1) offers the layer inside it when
    // it is itself offered proposal.
    static ProposedViewSize proposalInside(const Element& element, std::size_t level,
                                           ProposedViewSize proposal,
                                           const Environment& environment);

    // The insets of a padding modifier; zero for any other modifier.
    static EdgeInsets paddingInsets(const Modifier& modifier);

    // The frames of a stack's children when the stack fills bounds.
    static std::vector<UIKit::CGRect> placeStackChildren(const Element& stack, UIKit::CGRect bounds,
                                                         const Environment& environment);

    // Where a child of size goes in bounds with that alignment.
    static UIKit::CGRect aligned(CGSize size, UIKit::CGRect bounds, Alignment alignment);

    // The UIKit font for a SwiftUI font; body text (17 points, regular)
    // when none is set.
    static UIKit::UIFont uiFont(const std::optional<Font>& font);
};

} // namespace SwiftUI
