#pragma once
// One shared attachment. It is offered under a list of type identifiers and
// loads its item on request. loadItemForTypeIdentifier returns at once and
// calls its completion handler exactly once, later, on a global-queue thread,
// with the item (absent, a URL, Data or some other object such as a UIImage
// or an NSString) and an error or none. The provider stays alive until the
// load has called back.

#include <Foundation/Data.h>
#include <Foundation/NSError.h>
#include <Foundation/NSObject.h>
#include <Foundation/URL.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Foundation {

using NSDictionary = std::map<std::string, std::string>;

// What a load delivers: nothing, a URL, bytes, or an object of another kind.
using NSSecureCoding = std::variant<std::monostate, URL, Data, std::shared_ptr<NSObject>>;

using NSItemProviderCompletionHandler =
    std::function<void(NSSecureCoding item, std::optional<NSError> error)>;

class NSItemProvider : public NSObject, public std::enable_shared_from_this<NSItemProvider> {
public:
    // The item for a requested identifier, and the error of a failed load.
    using LoadResult = std::pair<NSSecureCoding, std::optional<NSError>>;
    // Produces it; runs on the loading thread.
    using Loader = std::function<LoadResult(const std::string&)>;

    static std::shared_ptr<NSItemProvider> make(std::vector<std::string> registeredTypeIdentifiers,
                                                Loader loader);

    const std::vector<std::string>& registeredTypeIdentifiers() const { return m_types; }

    // True when some registered type is, or conforms to, typeIdentifier.
    virtual bool hasItemConformingToTypeIdentifier(const std::string& typeIdentifier) const;

    virtual void loadItemForTypeIdentifier(const std::string& typeIdentifier,
                                           const NSDictionary& options,
                                           NSItemProviderCompletionHandler completionHandler);

protected:
    NSItemProvider(std::vector<std::string> registeredTypeIdentifiers, Loader loader)
        : m_types(std::move(registeredTypeIdentifiers)), m_loader(std::move(loader)) {}

private:
    std::vector<std::string> m_types;
    Loader m_loader;
};

} // namespace Foundation
