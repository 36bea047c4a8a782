#pragma once
// Flexible space along its stack's axis: it takes what the other children
// leave, and at least minLength (none given: the platform's default).

#include <SwiftUI/View.h>
#include <optional>

namespace SwiftUI {

class Spacer : public ViewModifiers<Spacer> {
public:
    Spacer() = default;
    explicit Spacer(std::optional<CGFloat> minLength) : m_content{minLength} {}

    operator View() const;

private:
    SpacerContent m_content;
};

extern template class ViewModifiers<Spacer>;

} // namespace SwiftUI
