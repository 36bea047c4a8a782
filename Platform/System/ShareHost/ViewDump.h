#pragma once
// The host's picture of a view tree as text: one view a line, indented by
// depth, with its class, its frame in window coordinates, its alpha, its
// background colour and what it shows, as the screen shows them at a time.

#include <UIKit/UIWindow.h>
#include <string>

namespace System {

std::string dumpViews(const UIKit::UIWindow& window, double time);

} // namespace System
