#pragma once
// All of WidgetKit: timelines and their providers, static and Live Activity
// configurations, the Dynamic Island, and the bundle with its entry.

#include <WidgetKit/ActivityConfiguration.h>
#include <WidgetKit/ActivityPresentation.h>
#include <WidgetKit/ActivityViewContext.h>
#include <WidgetKit/AnyActivityConfiguration.h>
#include <WidgetKit/AnyStaticConfiguration.h>
#include <WidgetKit/AnyTimelineEntry.h>
#include <WidgetKit/DynamicIsland.h>
#include <WidgetKit/DynamicIslandExpandedRegion.h>
#include <WidgetKit/LiveActivityRegion.h>
#include <WidgetKit/StaticConfiguration.h>
#include <WidgetKit/Timeline.h>
#include <WidgetKit/TimelineEntry.h>
#include <WidgetKit/TimelineProvider.h>
#include <WidgetKit/TimelineProviderContext.h>
#include <WidgetKit/TimelineReloadPolicy.h>
#include <WidgetKit/TupleWidget.h>
#include <WidgetKit/Widget.h>
#include <WidgetKit/WidgetBundle.h>
#include <WidgetKit/WidgetConfiguration.h>
#include <WidgetKit/WidgetConfigurationInfo.h>
#include <WidgetKit/WidgetFamily.h>
