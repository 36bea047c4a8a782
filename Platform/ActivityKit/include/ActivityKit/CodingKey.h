#pragma once
// The keys of a record's keyed encoding: an enum of the record's own whose
// string forms are listed, in the order of its enumerators (0, 1, 2, ...), by
// a function `codingKeyNames` found by argument-dependent lookup, usually a
// hidden friend next to the enum:
//
//   enum class CodingKeys { styleName, isCompleted };
//   friend constexpr auto codingKeyNames(CodingKeys) {
//       return std::array<std::string_view, 2>{"styleName", "isCompleted"};
//   }
//
// A key's string form is exactly its listed name; a string names a key only
// when it equals one of the names exactly, case included. Keys have no integer
// form: intValue gives none and no integer makes a key, which is how the
// platform treats keys declared with string raw values.

#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace ActivityKit {

template <class Key>
concept CodingKey = std::is_enum_v<Key> && requires(Key key) {
    { codingKeyNames(key)[std::size_t{0}] } -> std::convertible_to<std::string_view>;
    { codingKeyNames(key).size() } -> std::convertible_to<std::size_t>;
};

template <CodingKey Key> constexpr std::string_view stringValue(Key key) {
    return codingKeyNames(key)[static_cast<std::size_t>(key)];
}

template <CodingKey Key> constexpr std::optional<int> intValue(Key) {
    return std::nullopt;
}

// CodingKey's init?(stringValue:).
template <CodingKey Key>
constexpr std::optional<Key> codingKeyWithStringValue(std::string_view text) {
    const auto names = codingKeyNames(Key{});
    for (std::size_t index = 0; index < names.size(); ++index)
        if (std::string_view(names[index]) == text)
            return static_cast<Key>(index);
    return std::nullopt;
}

// CodingKey's init?(intValue:).
template <CodingKey Key> constexpr std::optional<Key> codingKeyWithIntValue(int) {
    return std::nullopt;
}

} // namespace ActivityKit
