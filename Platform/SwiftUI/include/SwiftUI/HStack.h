#pragma once
// A horizontal stack: its children leading to trailing, aligned across by
// `alignment`, `spacing` points apart (none given: the platform's default).
// HStack(alignment: .center) { a; b } reads
// HStack(VerticalAlignment::center, {a, b}).

#include <SwiftUI/View.h>
#include <optional>
#include <vector>

namespace SwiftUI {

class HStack : public ViewModifiers<HStack> {
public:
    explicit HStack(std::vector<View> content) : m_children(std::move(content)) {}
    HStack(VerticalAlignment alignment, std::vector<View> content)
        : m_layout{alignment, std::nullopt}, m_children(std::move(content)) {}
    HStack(VerticalAlignment alignment, std::optional<CGFloat> spacing, std::vector<View> content)
        : m_layout{alignment, spacing}, m_children(std::move(content)) {}

    operator View() const;

private:
    HStackContent m_layout;
    std::vector<View> m_children;
};

extern template class ViewModifiers<HStack>;

} // namespace SwiftUI
