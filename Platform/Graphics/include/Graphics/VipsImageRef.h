#pragma once
// A libvips image held by one reference (GObjectRef.h). The header names
// libvips' image type without including vips.h, so that a header may pass
// images around without bringing in libvips.

#include <Graphics/GObjectRef.h>

typedef struct _VipsImage VipsImage;

namespace Graphics {

using VipsImageRef = GObjectRef<VipsImage>;

} // namespace Graphics
