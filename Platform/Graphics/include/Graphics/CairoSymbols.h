#pragma once
// The symbols' outlines as Cairo paths, for every renderer that draws them
// (symbol images, the UIKit and the SwiftUI renderers), so they draw alike.

#include <Graphics/Geometry.h>
#include <Graphics/SymbolPaths.h>
#include <cairo.h>
#include <cstdint>
#include <vector>

namespace Graphics {

// Starts a new path holding the symbol's outline stretched over rect; fill it
// even-odd.
void traceSymbolPath(cairo_t* cr, const SymbolPath& symbol, const Rect& rect);

// The outline filled in black on a clear ground, width by height pixels, as
// straight RGBA rows without padding; empty if Cairo cannot make the surface.
std::vector<std::uint8_t> paintedSymbolRGBA(const SymbolPath& symbol, int width, int height);

} // namespace Graphics
