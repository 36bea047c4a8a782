#pragma once
// A value's reflection: its stored properties as labelled values, in
// declaration order, as the platform's Mirror shows them. C++ cannot look
// inside a value by itself, so a type that wants to be seen offers
// `Foundation::Mirror customMirror() const` (CustomReflectable); hosts and
// tools use it to show values they know nothing else about.

#include <Foundation/Data.h>
#include <Foundation/Date.h>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Foundation {

struct Mirror {
    // std::monostate is an absent optional (nil).
    using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string, Date, Data>;

    struct Child {
        std::string label;
        Value value;
        // The property's type as the platform would name it ("Data?").
        std::string typeName;
    };

    std::vector<Child> children;

    template <class T> static Value valueOf(const std::optional<T>& value) {
        return value ? Value(*value) : Value(std::monostate{});
    }
};

template <class T>
concept CustomReflectable = requires(const T& value) {
    { value.customMirror() } -> std::convertible_to<Mirror>;
};

} // namespace Foundation
