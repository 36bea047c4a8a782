// The widgets extension's process entry: the process goes to the widget
// system with MorviWidgetsBundle as the bundle.

#include "MorviWidgetsBundle.h"

#include <WidgetKit/WidgetBundle.h>

int main(int argc, char* argv[]) {
    WidgetKit::WidgetBundle::main<MorviWidgetsBundle>(argc, argv);
    return 0;
}
