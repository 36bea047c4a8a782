#pragma once
// Which libvips loader takes encoded bytes, among the formats UIImage allows,
// and loading with that loader alone. Private to UIKit's UIImage sources.

#include <Foundation/Data.h>
#include <Graphics/VipsImageRef.h>
#include <optional>
#include <vips/vips.h>

namespace UIKit {

enum class UIImageLoader { png, jpeg, gif, webp, heif, tiff };

// The loader libvips would pick for the bytes, if it is one we allow.
std::optional<UIImageLoader> allowedLoader(const Foundation::Data& data);

// Loads with that loader and no other, so that the check and the load cannot
// disagree. Lazy: only the header is read before the pixels are asked for.
// Truncated data fails the read rather than coming out grey. The image reads
// data as it runs, so data must outlive it. Empty when the load fails.
Graphics::VipsImageRef load(UIImageLoader loader, const Foundation::Data& data, VipsAccess access);

} // namespace UIKit
