#pragma once
// A vertical stack: its children top to bottom, aligned across by
// `alignment`, `spacing` points apart (none given: the platform's default).
// VStack(alignment: .center, spacing: 8) { a; b } reads
// VStack(HorizontalAlignment::center, 8, {a, b}).

#include <SwiftUI/View.h>
#include <optional>
#include <vector>

namespace SwiftUI {

class VStack : public ViewModifiers<VStack> {
public:
    explicit VStack(std::vector<View> content) : m_children(std::move(content)) {}
    VStack(HorizontalAlignment alignment, std::vector<View> content)
        : m_layout{alignment, std::nullopt}, m_children(std::move(content)) {}
    VStack(HorizontalAlignment alignment, std::optional<CGFloat> spacing, std::vector<View> content)
        : m_layout{alignment, spacing}, m_children(std::move(content)) {}

    operator View() const;

private:
    VStackContent m_layout;
    std::vector<View> m_children;
};

extern template class ViewModifiers<VStack>;

} // namespace SwiftUI
