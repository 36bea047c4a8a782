#pragma once
// The modifiers a view can carry, one value type each, with the arguments
// they were given. A view keeps them in a list in the order they were applied
// (see Element.h); a renderer applies them in that order, each wrapping what
// came before.

#include <Foundation/URL.h>
#include <SwiftUI/Alignment.h>
#include <SwiftUI/Color.h>
#include <SwiftUI/ContainerBackgroundPlacement.h>
#include <SwiftUI/ContentMode.h>
#include <SwiftUI/Edge.h>
#include <SwiftUI/Font.h>
#include <SwiftUI/Geometry.h>
#include <SwiftUI/TextAlignment.h>
#include <memory>
#include <optional>
#include <variant>

namespace SwiftUI {

struct Element;

// Every field has a default, so a caller names only the arguments it gives:
// frame({.maxWidth = infinity, .alignment = Alignment::leading}).

struct FontModifier {
    Font font;
};

struct ForegroundColorModifier {
    Color color;
};

struct MultilineTextAlignmentModifier {
    TextAlignment alignment;
};

struct LineLimitModifier {
    std::optional<int> number = std::nullopt; // nullopt: no limit
};

// Padding by one length on a set of edges; no length means the platform's
// default, which the renderer picks.
struct PaddingModifier {
    Edge::Set edges = Edge::Set::all;
    std::optional<CGFloat> length = std::nullopt;
};

struct PaddingInsetsModifier {
    EdgeInsets insets;
};

// frame(width:height:alignment:): a fixed size on the axes given.
struct FrameModifier {
    std::optional<CGFloat> width = std::nullopt;
    std::optional<CGFloat> height = std::nullopt;
    Alignment alignment = Alignment::center;
};

// frame(minWidth:idealWidth:maxWidth:minHeight:idealHeight:maxHeight:alignment:);
// `infinity` as a maximum takes all the space the container offers.
struct FlexibleFrameModifier {
    std::optional<CGFloat> minWidth = std::nullopt;
    std::optional<CGFloat> idealWidth = std::nullopt;
    std::optional<CGFloat> maxWidth = std::nullopt;
    std::optional<CGFloat> minHeight = std::nullopt;
    std::optional<CGFloat> idealHeight = std::nullopt;
    std::optional<CGFloat> maxHeight = std::nullopt;
    Alignment alignment = Alignment::center;
};

struct ClippedModifier {};

// No ratio: the content's own.
struct AspectRatioModifier {
    std::optional<CGFloat> aspectRatio = std::nullopt;
    ContentMode contentMode = ContentMode::fit;
};

struct WidgetURLModifier {
    std::optional<Foundation::URL> url = std::nullopt;
};

// The background view is shared, never changed after it is made, so copies
// of the modifier stay independent values.
struct ContainerBackgroundModifier {
    ContainerBackgroundPlacement placement = ContainerBackgroundPlacement::widget;
    Alignment alignment = Alignment::center;
    std::shared_ptr<const Element> content;
};

using Modifier = std::variant<FontModifier, ForegroundColorModifier, MultilineTextAlignmentModifier,
                              LineLimitModifier, PaddingModifier, PaddingInsetsModifier,
                              FrameModifier, FlexibleFrameModifier, ClippedModifier,
                              AspectRatioModifier, WidgetURLModifier, ContainerBackgroundModifier>;

} // namespace SwiftUI
