#pragma once
// The widget system's presentations drawn as pictures, in points at a scale:
//
//   widget        systemSmall 170 x 170, systemMedium 364 x 170: the
//                 container background fills the widget, the content sits
//                 inside the default content margins, and the widget's
//                 rounded corners leave the outside transparent.
//   lockScreen    the Live Activity banner, 360 wide and as tall as its
//                 content, on a plain rounded platter of the appearance's
//                 secondary system background (a light grey in light mode, a
//                 near-black in dark): no blur, so the picture is the same
//                 wherever it is shown.
//   compact       the island's compact presentation: a black capsule, the
//                 leading view at its leading end, the trailing view at its
//                 trailing end, the camera's sensor area between them. Each
//                 side grows with the wider view up to kCompactMaxSideWidth;
//                 past that the gap beside the sensor gives way, and then the
//                 view, which shows one line, is cut off.
//   minimal       a small black circle around the minimal view.
//   expanded      a large black rounded rectangle: the leading and trailing
//                 regions along its top row, each as wide as its content
//                 needs (the narrower first, the wider taking the rest of
//                 the row), the centre region under the sensor, the bottom
//                 region across the bottom.
//
// The island is black whatever the appearance, so its views are always drawn
// in the dark appearance (their default colours are light). Each function
// builds the views' picture afresh and fails only as ViewRenderer::make does.

#include <Foundation/Result.h>
#include <SwiftUI/ColorScheme.h>
#include <SwiftUI/View.h>
#include <SwiftUI/ViewRenderer.h>
#include <WidgetKit/DynamicIslandExpandedRegion.h>
#include <WidgetKit/WidgetFamily.h>
#include <optional>

namespace WidgetKit {

class PresentationRenderer {
public:
    using CGFloat = SwiftUI::CGFloat;
    using CGSize = SwiftUI::CGSize;

    static constexpr CGSize kSystemSmallSize{170, 170};
    static constexpr CGSize kSystemMediumSize{364, 170};
    static constexpr CGFloat kWidgetCornerRadius = 22;
    static constexpr CGFloat kWidgetContentMargin = 16;

    static constexpr CGFloat kLockScreenWidth = 360;
    static constexpr CGFloat kLockScreenCornerRadius = 22;

    // The island's height when compact or minimal, and the sensor area's
    // width that the compact views stand either side of.
    static constexpr CGFloat kIslandHeight = 37;
    static constexpr CGFloat kSensorWidth = 126;
    static constexpr CGFloat kCompactInset = 12;
    // One side of the compact island at its widest (the leading or trailing
    // region, its insets included) on a 393-point-wide phone.
    static constexpr CGFloat kCompactMaxSideWidth = 52.33;
    static constexpr CGFloat kExpandedWidth = 371;
    static constexpr CGFloat kExpandedCornerRadius = 44;
    static constexpr CGFloat kExpandedInset = 20;

    // The size of a widget of that family; none for the families the
    // extension does not draw.
    static std::optional<CGSize> widgetSize(WidgetFamily family);

    static Foundation::Result<SwiftUI::ViewRenderer>
    widget(const SwiftUI::View& view, WidgetFamily family, SwiftUI::ColorScheme colorScheme,
           CGFloat scale = SwiftUI::ViewRenderer::kDefaultScale);
    static Foundation::Result<SwiftUI::ViewRenderer>
    lockScreen(const SwiftUI::View& view, SwiftUI::ColorScheme colorScheme,
               CGFloat scale = SwiftUI::ViewRenderer::kDefaultScale);
    static Foundation::Result<SwiftUI::ViewRenderer>
    compact(const SwiftUI::View& leading, const SwiftUI::View& trailing,
            CGFloat scale = SwiftUI::ViewRenderer::kDefaultScale);
    static Foundation::Result<SwiftUI::ViewRenderer>
    minimal(const SwiftUI::View& view, CGFloat scale = SwiftUI::ViewRenderer::kDefaultScale);
    static Foundation::Result<SwiftUI::ViewRenderer>
    expanded(const DynamicIslandExpandedContent& regions,
             CGFloat scale = SwiftUI::ViewRenderer::kDefaultScale);
};

} // namespace WidgetKit
