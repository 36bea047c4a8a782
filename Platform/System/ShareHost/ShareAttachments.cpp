/*
 * Builds the share's input items from the parsed attachment specs. makeInputItems makes one
 * extension item per inner list and calls makeAttachment for each spec in it, which pairs a list
 * of type identifiers with a load handler. The types of a file are worked out at once, but its
 * bytes are read for delivery only when the handler runs, so the file must still be there then.
 * Failures to read or decode travel inside the LoadResult.
 */
#include "ShareAttachments.h"

#include <Foundation/Data.h>
#include <Foundation/NSString.h>
#include <UIKit/UIImage.h>
#include <UniformTypeIdentifiers/UTType.h>
#include <algorithm>
#include <cerrno>

namespace System {

using Foundation::Data;
using Foundation::NSError;
using Foundation::NSItemProvider;
using Foundation::NSSecureCoding;
using LoadResult = Foundation::NSItemProvider::LoadResult;
using Foundation::URL;
using UniformTypeIdentifiers::UTType;

std::vector<std::string> typeIdentifiersOfFile(const std::string& path) {
    std::vector<std::string> identifiers;
    // Skips an unknown type and one already listed, so a PNG named photo.png whose content and
    // extension give the same type is listed once.
    auto add = [&](const std::optional<UTType>& type) {
        if (type && std::find(identifiers.begin(), identifiers.end(), type->identifier()) ==
                        identifiers.end())
            identifiers.push_back(type->identifier());
    };
    add(UniformTypeIdentifiers::typeOfFileContent(path));
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // The dot must come after the last slash, or a directory's dot would pass for an extension:
    // "a.b/photo" has its dot at 1 and its slash at 3, so no extension is looked up.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        add(UTType::typeWithFilenameExtension(path.substr(dot + 1)));
    if (identifiers.empty())
        identifiers.push_back("public.data");
    return identifiers;
}

std::shared_ptr<NSItemProvider> makeAttachment(const AttachmentSpec& spec) {
    using Kind = AttachmentSpec::Kind;
    // Text returns before any path handling, since its value is the text itself and not the name
    // of a file.
    if (spec.kind == Kind::text) {
        return NSItemProvider::make(
            {"public.utf8-plain-text"}, [text = spec.value](const std::string&) {
                return LoadResult(Foundation::NSString::stringWithString(text), std::nullopt);
            });
    }
    const URL url = URL::fileURLWithPath(spec.value);
    auto types = typeIdentifiersOfFile(spec.value);
    switch (spec.kind) {
    case Kind::file:
        // The handlers capture the URL by value because they outlive this call. This one passes
        // the URL on without reading the file.
        return NSItemProvider::make(
            std::move(types), [url](const std::string&) { return LoadResult(url, std::nullopt); });
    case Kind::data:
        return NSItemProvider::make(std::move(types), [url](const std::string&) {
            auto bytes = Data::dataWithContentsOfURL(url);
            if (!bytes.ok())
                return LoadResult(std::monostate{}, bytes.error());
            return LoadResult(std::move(bytes).value(), std::nullopt);
        });
    case Kind::image:
        return NSItemProvider::make(std::move(types), [url](const std::string&) {
            auto bytes = Data::dataWithContentsOfURL(url);
            // A failed read and bytes that do not decode both leave image null, so the two end in
            // the same error below.
            auto image = bytes.ok() ? UIKit::UIImage::imageWithData(bytes.value()) : nullptr;
            if (!image)
                return LoadResult(std::monostate{},
                                  NSError{Foundation::NSCocoaErrorDomain, 260,
                                          "The item could not be decoded as an image."});
            return LoadResult(std::static_pointer_cast<Foundation::NSObject>(image), std::nullopt);
        });
    // Kind::text has already returned above and is listed so that the switch names every kind.
    // Kind::fail leaves the switch for the provider below, which offers the file's real types but
    // whose load ends in EIO.
    case Kind::fail:
    case Kind::text:
        break;
    }
    return NSItemProvider::make(std::move(types), [](const std::string&) {
        return LoadResult(std::monostate{}, NSError::posix(EIO));
    });
}

std::vector<std::shared_ptr<Foundation::NSObject>>
makeInputItems(const std::vector<std::vector<AttachmentSpec>>& items) {
    std::vector<std::shared_ptr<Foundation::NSObject>> inputItems;
    // A list with no specs still yields an item, with an empty attachment list, so items keep
    // their number and order.
    for (const auto& specs : items) {
        auto item = Foundation::NSExtensionItem::make();
        std::vector<std::shared_ptr<NSItemProvider>> attachments;
        for (const auto& spec : specs)
            attachments.push_back(makeAttachment(spec));
        item->attachments = std::move(attachments);
        inputItems.push_back(item);
    }
    return inputItems;
}

} // namespace System
