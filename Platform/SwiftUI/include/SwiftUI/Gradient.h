#pragma once
// The colours of a gradient, evenly spaced from the start to the end.

#include <SwiftUI/Color.h>
#include <vector>

namespace SwiftUI {

struct Gradient {
    explicit Gradient(std::vector<Color> colors) : colors(std::move(colors)) {}

    std::vector<Color> colors;

    bool operator==(const Gradient&) const = default;
};

} // namespace SwiftUI
