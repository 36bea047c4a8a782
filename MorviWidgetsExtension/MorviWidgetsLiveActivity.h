#pragma once
// The image-generation Live Activity widget, the bundle's second widget. Its
// body tells WidgetKit to draw activities of ImageToImage2ActivityAttributes
// with LockScreenLiveActivityView on the lock screen and with dynamicIsland in
// the Dynamic Island. The system calls the builders with the activity's
// context on the thread it draws on, whenever it draws; every view is made
// afresh from the last published state and the current language, and nothing
// is kept between drawings. No view ever shows startTime or taskId, and none
// of this can fail.

#include "ImageToImage2ActivityAttributes.h"

#include <SwiftUI/View.h>
#include <WidgetKit/ActivityConfiguration.h>
#include <WidgetKit/ActivityViewContext.h>
#include <WidgetKit/DynamicIsland.h>
#include <WidgetKit/DynamicIslandExpandedRegion.h>
#include <vector>

struct MorviWidgetsLiveActivity {
    using Context = WidgetKit::ActivityViewContext<ImageToImage2ActivityAttributes>;

    WidgetKit::ActivityConfiguration<ImageToImage2ActivityAttributes> body() const;

    // The Dynamic Island: expandedRegions when expanded, minimalView both as
    // the compact leading view and as the minimal one, compactTrailing on the
    // compact trailing side. Each builder keeps its own copy of the context.
    static WidgetKit::DynamicIsland dynamicIsland(const Context& context);
    // Leading, trailing and bottom, in that order, all at priority 0.
    static WidgetKit::DynamicIslandExpandedContent expandedRegions(const Context& context);
    static SwiftUI::View expandedLeading();
    static SwiftUI::View expandedTrailing(const Context& context);
    static SwiftUI::View expandedBottom(const Context& context);
    static SwiftUI::View compactTrailing(const Context& context);
    static SwiftUI::View minimalView(const Context& context);
};

// The lock-screen presentation: one row of the status symbol, the title over
// the style name, a flexible gap, and the time left or a check mark.
struct LockScreenLiveActivityView {
    MorviWidgetsLiveActivity::Context context;

    SwiftUI::View body() const;
    // Status symbol, text column, spacer, trailing element.
    std::vector<SwiftUI::View> lockScreenRow() const;
    // The title, then the style name.
    std::vector<SwiftUI::View> lockScreenTexts() const;
};
