#pragma once
// One key of an ordering: the key path to compare and the direction. A plain
// value; whoever sorts by it decides which keys it understands.

#include <string>

namespace Foundation {

class NSSortDescriptor {
public:
    NSSortDescriptor(std::string key, bool ascending)
        : m_key(std::move(key)), m_ascending(ascending) {}
    static NSSortDescriptor sortDescriptorWithKey(std::string key, bool ascending) {
        return NSSortDescriptor(std::move(key), ascending);
    }

    const std::string& key() const { return m_key; }
    bool ascending() const { return m_ascending; }
    NSSortDescriptor reversedSortDescriptor() const {
        return NSSortDescriptor(m_key, !m_ascending);
    }

    bool operator==(const NSSortDescriptor&) const = default;

private:
    std::string m_key;
    bool m_ascending;
};

} // namespace Foundation
