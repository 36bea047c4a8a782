#pragma once
// The ordered result of a fetch. The objects are fixed when the fetch runs;
// later changes to the library do not show through. Reading from several
// threads at once is safe. An index out of range gives nullptr.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Photos {

template <class ObjectType> class PHFetchResult {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    using Block = std::function<void(const std::shared_ptr<ObjectType>& object, std::size_t index,
                                     bool& stop)>;

    static std::shared_ptr<PHFetchResult> make(std::vector<std::shared_ptr<ObjectType>> objects) {
        return std::make_shared<PHFetchResult>(Passkey{}, std::move(objects));
    }
    PHFetchResult(Passkey, std::vector<std::shared_ptr<ObjectType>> objects)
        : m_objects(std::move(objects)) {}

    std::size_t count() const { return m_objects.size(); }
    std::shared_ptr<ObjectType> objectAtIndex(std::size_t index) const {
        return index < m_objects.size() ? m_objects[index] : nullptr;
    }
    std::shared_ptr<ObjectType> firstObject() const { return objectAtIndex(0); }
    std::shared_ptr<ObjectType> lastObject() const {
        return m_objects.empty() ? nullptr : m_objects.back();
    }

    // Calls block for each object in order, on the calling thread, before
    // returning; setting stop ends the walk after the current object.
    void enumerateObjectsUsingBlock(const Block& block) const {
        bool stop = false;
        for (std::size_t index = 0; index < m_objects.size() && !stop; ++index)
            block(m_objects[index], index, stop);
    }

private:
    std::vector<std::shared_ptr<ObjectType>> m_objects;
};

} // namespace Photos
