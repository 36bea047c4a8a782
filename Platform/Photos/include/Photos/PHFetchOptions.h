#pragma once
// What a fetch asks for: a filter, an order and a cap. An options object is
// filled in by one thread and then handed to the fetch, which only reads it.
// Keys the assets do not have make the fetch fail (PHPhotoLibrary) or find
// nothing (PHAsset's class methods); they never reach the index as text.

#include <Foundation/NSPredicate.h>
#include <Foundation/NSSortDescriptor.h>
#include <cstddef>
#include <memory>
#include <vector>

namespace Photos {

class PHFetchOptions {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<PHFetchOptions> make() {
        return std::make_shared<PHFetchOptions>(Passkey{});
    }
    explicit PHFetchOptions(Passkey) {}

    // None: every asset.
    std::shared_ptr<Foundation::NSPredicate> predicate;
    // None: the order in which the assets were added.
    std::vector<Foundation::NSSortDescriptor> sortDescriptors;
    // 0: no cap.
    std::size_t fetchLimit = 0;
};

} // namespace Photos
