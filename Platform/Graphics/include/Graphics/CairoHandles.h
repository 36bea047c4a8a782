#pragma once
// Owning handles for Cairo's reference-counted objects: each releases its
// reference when it goes, so no caller destroys one by hand. A null or
// error-state object (what Cairo returns when it cannot make one) is held the
// same way; check its status before drawing with it.

#include <Graphics/UniqueHandle.h>
#include <cairo.h>

namespace Graphics {

using CairoPtr = UniqueHandle<cairo_t, &cairo_destroy>;
using CairoSurfacePtr = UniqueHandle<cairo_surface_t, &cairo_surface_destroy>;
using CairoPatternPtr = UniqueHandle<cairo_pattern_t, &cairo_pattern_destroy>;
using CairoFontOptionsPtr = UniqueHandle<cairo_font_options_t, &cairo_font_options_destroy>;

} // namespace Graphics
