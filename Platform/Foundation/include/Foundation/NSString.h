#pragma once
// A string as an object, for the places where the platform hands over an
// untyped object (a plain-text attachment's loaded item).

#include <Foundation/NSObject.h>
#include <memory>
#include <string>

namespace Foundation {

class NSString final : public NSObject {
public:
    static std::shared_ptr<NSString> stringWithString(std::string text) {
        return std::shared_ptr<NSString>(new NSString(std::move(text)));
    }
    const std::string& string() const { return m_text; }

private:
    explicit NSString(std::string text) : m_text(std::move(text)) {}
    std::string m_text;
};

} // namespace Foundation
