#pragma once
// The symbols' outlines as Cairo paths, for every renderer that draws them
// (symbol images, the UIKit and the SwiftUI renderers), so they draw alike.
// Internal to the platform; callers fill the path even-odd.

#include <UIKit/CGGeometry.h>
#include <UIKit/SymbolShapes.h>

#include <cairo.h>

namespace UIKit {

// Starts a new path holding shape's outline stretched over rect.
void traceSymbolPath(cairo_t* cr, const SymbolShape& shape, const CGRect& rect);

} // namespace UIKit
