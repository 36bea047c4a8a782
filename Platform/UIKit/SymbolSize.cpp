// The outlines and their sizes are Graphics' (SymbolPaths.h), the ones every
// renderer fills.

#include <Graphics/SymbolPaths.h>
#include <UIKit/SymbolSize.h>

namespace UIKit {

std::optional<CGSize> symbolSizeNamed(std::string_view name, CGFloat pointSize) {
    const Graphics::SymbolPath* symbol = Graphics::SymbolPath::named(name);
    if (!symbol)
        return std::nullopt;
    const CGFloat factor = pointSize / kDefaultSymbolPointSize;
    return CGSize{symbol->size.width * factor, symbol->size.height * factor};
}

} // namespace UIKit
