/*
 * Matches a requested type against the registered ones by equality or conformance. A load repeats
 * that match on a global-queue thread, so a mismatch is reported through the completion handler,
 * just as the loader's result is.
 */
#include <Dispatch/DispatchQueue.h>
#include <Foundation/NSItemProvider.h>
#include <UniformTypeIdentifiers/UTType.h>

namespace Foundation {

using UniformTypeIdentifiers::UTType;

std::shared_ptr<NSItemProvider> NSItemProvider::make(std::vector<std::string> types,
                                                     Loader loader) {
    // make_shared cannot reach the protected constructor, hence the plain new.
    return std::shared_ptr<NSItemProvider>(new NSItemProvider(std::move(types), std::move(loader)));
}

bool NSItemProvider::hasItemConformingToTypeIdentifier(const std::string& typeIdentifier) const {
    for (const std::string& registered : m_types) {
        if (registered == typeIdentifier)
            return true;
        const auto registeredType = UTType::typeWithIdentifier(registered);
        const auto requestedType = UTType::typeWithIdentifier(typeIdentifier);
        // Conformance runs one way: an item registered as public.png answers a request for
        // public.image, but not the reverse. An identifier that yields no UTType can match only by
        // the equality test above.
        if (registeredType && requestedType && registeredType->conformsToType(*requestedType))
            return true;
    }
    return false;
}

void NSItemProvider::loadItemForTypeIdentifier(const std::string& typeIdentifier,
                                               const NSDictionary& /*options*/,
                                               NSItemProviderCompletionHandler completionHandler) {
    // Needs the provider to be owned by a shared_ptr already, which make ensures; the captured
    // copy keeps it and its loader alive until the task is done.
    auto self = shared_from_this();
    Dispatch::DispatchQueue::global()->async(
        [self, typeIdentifier, completionHandler = std::move(completionHandler)] {
            if (!self->hasItemConformingToTypeIdentifier(typeIdentifier)) {
                completionHandler(std::monostate{},
                                  NSError{NSCocoaErrorDomain, -1000,
                                          "Cannot load representation of type " + typeIdentifier});
                return;
            }
            auto [item, error] = self->m_loader(typeIdentifier);
            completionHandler(std::move(item), std::move(error));
        });
}

} // namespace Foundation
