/*
 * Converts a touch's root-coordinate location into a given view's coordinates; null skips
 * conversion.
 */
#include <UIKit/UITouch.h>
#include <UIKit/UIView.h>

namespace UIKit {

CGPoint UITouch::locationInView(const UIView* view) const {
    if (!view)
        return m_location;
    return view->convertPointFromView(m_location, nullptr);
}

} // namespace UIKit
