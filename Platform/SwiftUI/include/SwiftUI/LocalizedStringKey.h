#pragma once
// The key of a localised text. A string literal becomes one implicitly, as on
// the platform; a runtime string must say so explicitly. We keep no string
// tables, so the text shown for a key is the key itself.

#include <string>

namespace SwiftUI {

class LocalizedStringKey {
public:
    LocalizedStringKey(const char* literal) : m_key(literal) {}
    explicit LocalizedStringKey(std::string key) : m_key(std::move(key)) {}

    const std::string& key() const { return m_key; }

    bool operator==(const LocalizedStringKey&) const = default;

private:
    std::string m_key;
};

} // namespace SwiftUI
