#pragma once
// An archive an object can be restored from. Ours carries no content, only
// whether it can be decoded, so that initialisers from an archive can be
// exercised on both of their roads.

#include <memory>

namespace Foundation {

class NSCoder {
public:
    static std::shared_ptr<NSCoder> make(bool decodable) {
        return std::shared_ptr<NSCoder>(new NSCoder(decodable));
    }
    bool isDecodable() const { return m_decodable; }

private:
    explicit NSCoder(bool decodable) : m_decodable(decodable) {}
    bool m_decodable;
};

} // namespace Foundation
