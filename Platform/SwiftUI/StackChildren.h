#pragma once
// The stacks keep their children as the elements of the views they were given.

#include <SwiftUI/View.h>
#include <vector>

namespace SwiftUI {

inline std::vector<Element> stackChildren(const std::vector<View>& views) {
    std::vector<Element> elements;
    elements.reserve(views.size());
    for (const auto& view : views)
        elements.push_back(view.element());
    return elements;
}

} // namespace SwiftUI
