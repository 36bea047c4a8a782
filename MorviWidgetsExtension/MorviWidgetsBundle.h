#pragma once
// The widgets extension's bundle: the Memories widget, then the image-
// generation Live Activity.

#include <WidgetKit/TupleWidget.h>

struct MorviWidgetsBundle {
    WidgetKit::TupleWidget body() const;
};
