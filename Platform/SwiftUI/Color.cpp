// A colour as a view: an element that fills its frame with the colour.

#include <SwiftUI/Color.h>
#include <SwiftUI/View.h>

namespace SwiftUI {

Color::operator View() const {
    return View(Element{ColorContent{*this}, {}, {}});
}

// Compiled once here for every user of Color.
template class ViewModifiers<Color>;

} // namespace SwiftUI
