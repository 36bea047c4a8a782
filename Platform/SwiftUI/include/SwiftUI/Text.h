#pragma once
// A text made from a plain string and shown verbatim: no string table is
// consulted, and a line feed in the string breaks the line there.

#include <SwiftUI/View.h>
#include <string>

namespace SwiftUI {

class Text : public ViewModifiers<Text> {
public:
    explicit Text(std::string string) : m_string(std::move(string)) {}

    const std::string& string() const { return m_string; }

    operator View() const;

private:
    std::string m_string;
};

extern template class ViewModifiers<Text>;

} // namespace SwiftUI
