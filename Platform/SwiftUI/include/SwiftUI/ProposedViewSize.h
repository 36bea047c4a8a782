#pragma once
// The size a parent offers a child during layout, one length per axis. An
// absent length asks for the child's ideal size on that axis, 0 for its
// smallest and `infinity` for its largest; a finite length is a real offer
// the child may take, refuse or exceed. A plain value.

#include <SwiftUI/Geometry.h>
#include <optional>

namespace SwiftUI {

struct ProposedViewSize {
    std::optional<CGFloat> width = std::nullopt;
    std::optional<CGFloat> height = std::nullopt;

    static constexpr ProposedViewSize unspecified() { return {}; }
    static constexpr ProposedViewSize size(CGSize size) { return {size.width, size.height}; }

    constexpr bool operator==(const ProposedViewSize&) const = default;
};

} // namespace SwiftUI
