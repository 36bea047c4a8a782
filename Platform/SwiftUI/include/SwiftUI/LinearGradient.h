#pragma once
// A view that fills its frame with a gradient along the line from startPoint
// to endPoint, both in the frame's unit square.

#include <SwiftUI/Gradient.h>
#include <SwiftUI/UnitPoint.h>
#include <SwiftUI/View.h>

namespace SwiftUI {

class LinearGradient : public ViewModifiers<LinearGradient> {
public:
    LinearGradient(Gradient gradient, UnitPoint startPoint, UnitPoint endPoint)
        : m_content{std::move(gradient), startPoint, endPoint} {}

    operator View() const;

private:
    LinearGradientContent m_content;
};

extern template class ViewModifiers<LinearGradient>;

} // namespace SwiftUI
