#pragma once
// A view that shows nothing and takes no space; also what View() is.

#include <SwiftUI/View.h>

namespace SwiftUI {

class EmptyView : public ViewModifiers<EmptyView> {
public:
    EmptyView() = default;

    operator View() const;
};

extern template class ViewModifiers<EmptyView>;

} // namespace SwiftUI
