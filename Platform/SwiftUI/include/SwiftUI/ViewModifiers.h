#pragma once
// The modifier methods every view offers, mixed into each view type (Text,
// Image, Color, the stacks, ..., and View itself) with CRTP. Each method turns
// the view into a View and appends one modifier, so modifiers stay in the
// order they were applied, as the platform applies them: the first one wraps
// the view, the next wraps that, and so on.
//
// A view type of the extension's own (a struct with `View body() const`) may
// inherit ViewModifiers<Self> too; its body is read when a modifier is applied.
//
// The method bodies are in View.h; each framework view type has them compiled
// once, in its own source.

#include <SwiftUI/Alignment.h>
#include <SwiftUI/ContainerBackgroundPlacement.h>
#include <SwiftUI/ContentMode.h>
#include <SwiftUI/Edge.h>
#include <SwiftUI/Font.h>
#include <SwiftUI/Geometry.h>
#include <SwiftUI/TextAlignment.h>
#include <optional>

namespace Foundation {
class URL;
}

namespace SwiftUI {

class Color;
class View;
struct FrameModifier;
struct FlexibleFrameModifier;

template <class Derived> class ViewModifiers {
public:
    View font(Font font) const;
    View foregroundColor(Color color) const;
    View multilineTextAlignment(TextAlignment alignment) const;
    // nullopt: as many lines as the text needs.
    View lineLimit(std::optional<int> number) const;

    // padding(): the platform's default length on every edge; padding(16):
    // 16 points on every edge; padding(.horizontal, 12): 12 points on the
    // leading and the trailing edge only.
    View padding() const;
    View padding(CGFloat length) const;
    View padding(Edge::Set edges, std::optional<CGFloat> length = std::nullopt) const;
    View padding(EdgeInsets insets) const;

    // frame({.width = 40, .height = 40}) and
    // frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::center}).
    View frame(FrameModifier frame) const;
    View frame(FlexibleFrameModifier frame) const;

    View clipped() const;
    // aspectRatio(contentMode: .fill) keeps the content's own ratio.
    View aspectRatio(ContentMode contentMode) const;
    View aspectRatio(std::optional<CGFloat> aspectRatio, ContentMode contentMode) const;

    // The URL the widget opens when tapped. The platform declares this in
    // WidgetKit; it is kept with the other modifiers so that one list of
    // modifiers describes a view.
    View widgetURL(std::optional<Foundation::URL> url) const;
    // containerBackground(for: .widget, alignment: .center) { content }.
    View containerBackground(ContainerBackgroundPlacement placement, Alignment alignment,
                             View content) const;
    View containerBackground(ContainerBackgroundPlacement placement, View content) const;

private:
    const Derived& derived() const { return static_cast<const Derived&>(*this); }
};

} // namespace SwiftUI
