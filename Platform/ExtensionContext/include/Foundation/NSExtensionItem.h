#pragma once
// One input item of an extension request: a group of attachments, which the
// sharing app may leave absent.

#include <Foundation/NSItemProvider.h>
#include <Foundation/NSObject.h>
#include <memory>
#include <optional>
#include <vector>

namespace Foundation {

class NSExtensionItem : public NSObject {
public:
    static std::shared_ptr<NSExtensionItem> make() {
        return std::shared_ptr<NSExtensionItem>(new NSExtensionItem());
    }

    std::optional<std::vector<std::shared_ptr<NSItemProvider>>> attachments;

private:
    NSExtensionItem() = default;
};

} // namespace Foundation
