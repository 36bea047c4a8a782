#pragma once
// The structure behind every view: an element of some kind with its own
// properties, the modifiers applied to it in order, and its children (only
// stacks have children). The outline prints this tree, and a renderer lays it
// out and draws it from the same data; neither needs the view types that
// built it. Elements are plain values.

#include <SwiftUI/Alignment.h>
#include <SwiftUI/Color.h>
#include <SwiftUI/Edge.h>
#include <SwiftUI/Geometry.h>
#include <SwiftUI/Gradient.h>
#include <SwiftUI/Modifier.h>
#include <SwiftUI/UnitPoint.h>
#include <UIKit/UIImage.h>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace SwiftUI {

enum class ImageResizingMode { tile, stretch };

struct EmptyContent {
    bool operator==(const EmptyContent&) const = default;
};

// Shown verbatim: no string table is consulted.
struct TextContent {
    std::string string;
};

// Either a system symbol by name or a UIImage (shared; images never change).
struct ImageContent {
    struct Resizing {
        EdgeInsets capInsets;
        ImageResizingMode resizingMode = ImageResizingMode::stretch;
    };
    std::optional<std::string> systemName = std::nullopt;
    std::shared_ptr<UIKit::UIImage> uiImage = nullptr;
    // Set by resizable(); an image that is not resizable keeps its own size.
    std::optional<Resizing> resizing = std::nullopt;
};

struct ColorContent {
    Color color;
};

struct LinearGradientContent {
    Gradient gradient;
    UnitPoint startPoint;
    UnitPoint endPoint;
};

// No spacing: the platform's default between adjacent children
// (kDefaultStackSpacing for a renderer).
struct VStackContent {
    HorizontalAlignment alignment = HorizontalAlignment::center;
    std::optional<CGFloat> spacing = std::nullopt;
};

struct HStackContent {
    VerticalAlignment alignment = VerticalAlignment::center;
    std::optional<CGFloat> spacing = std::nullopt;
};

// No minimum length: the platform's default (kDefaultSpacerMinLength).
struct SpacerContent {
    std::optional<CGFloat> minLength = std::nullopt;
};

// The values a renderer uses where a view left the platform to choose.
inline constexpr CGFloat kDefaultStackSpacing = 8;
inline constexpr CGFloat kDefaultSpacerMinLength = 8;
inline constexpr CGFloat kDefaultPadding = 16;

struct Element {
    enum class Kind { emptyView, text, image, color, linearGradient, vStack, hStack, spacer };

    // Alternatives in the order of Kind.
    using Content =
        std::variant<EmptyContent, TextContent, ImageContent, ColorContent, LinearGradientContent,
                     VStackContent, HStackContent, SpacerContent>;

    Content content;
    std::vector<Modifier> modifiers;
    std::vector<Element> children;

    Kind kind() const { return static_cast<Kind>(content.index()); }
};

} // namespace SwiftUI
