#pragma once
// Turns the command line's attachments into item providers, as the sharing
// app would offer them: a file under the types its content and its name
// extension conform to, delivered as a file URL (or as its bytes, or decoded
// as an image); a text as plain text; a failing file as a load error.

#include "ShareCommandLine.h"

#include <Foundation/NSExtensionItem.h>
#include <Foundation/NSItemProvider.h>
#include <memory>
#include <string>
#include <vector>

namespace System {

// The identifiers a file is offered under: its content's type, then its
// extension's, without repeats; "public.data" when neither is known.
std::vector<std::string> typeIdentifiersOfFile(const std::string& path);

std::shared_ptr<Foundation::NSItemProvider> makeAttachment(const AttachmentSpec& spec);
std::vector<std::shared_ptr<Foundation::NSObject>>
makeInputItems(const std::vector<std::vector<AttachmentSpec>>& items);

} // namespace System
