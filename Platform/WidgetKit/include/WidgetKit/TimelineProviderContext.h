#pragma once
// What the widget system says about a request to a provider: for which
// family, at what size in points, and whether it is for the widget gallery's
// preview. A plain value.

#include <UIKit/CGGeometry.h>
#include <WidgetKit/WidgetFamily.h>

namespace WidgetKit {

struct TimelineProviderContext {
    WidgetFamily family = WidgetFamily::systemSmall;
    UIKit::CGSize displaySize;
    bool isPreview = false;
};

} // namespace WidgetKit
