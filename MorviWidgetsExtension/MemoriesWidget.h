#pragma once
// The Memories home-screen widget: this day's photos from earlier years, in
// the small and medium sizes. Its body builds a fresh configuration with a
// fresh provider each time the widget system reads it.

#include <WidgetKit/WidgetConfiguration.h>
#include <string>

struct MemoriesWidget {
    const std::string kind = "MemoriesWidget";

    WidgetKit::WidgetConfiguration body() const;
};
