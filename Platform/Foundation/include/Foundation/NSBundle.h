#pragma once
// The bundle a class was loaded from. Nothing here reads resources; the type
// exists so that initialisers keep the platform's parameters.

#include <memory>
#include <string>

namespace Foundation {

class NSBundle {
public:
    static std::shared_ptr<NSBundle> mainBundle() {
        static const std::shared_ptr<NSBundle> bundle(new NSBundle("main"));
        return bundle;
    }
    const std::string& bundleIdentifier() const { return m_identifier; }

private:
    explicit NSBundle(std::string identifier) : m_identifier(std::move(identifier)) {}
    std::string m_identifier;
};

} // namespace Foundation
