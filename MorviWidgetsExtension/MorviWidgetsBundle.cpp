/*
 * Hands WidgetKit both widgets, built afresh on each call to body().
 */
#include "MorviWidgetsBundle.h"

#include "MemoriesWidget.h"
#include "MorviWidgetsLiveActivity.h"

WidgetKit::TupleWidget MorviWidgetsBundle::body() const {
    return WidgetKit::TupleWidget{MemoriesWidget(), MorviWidgetsLiveActivity()};
}
