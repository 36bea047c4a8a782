#include "MorviWidgetsLiveActivity.h"

#include <SwiftUI/Color.h>
#include <SwiftUI/Edge.h>
#include <SwiftUI/Font.h>
#include <SwiftUI/Image.h>
#include <SwiftUI/Text.h>
#include <SwiftUI/VStack.h>
#include <cstdint>
#include <string>

using SwiftUI::Color;
using SwiftUI::Edge;
using SwiftUI::Font;
using SwiftUI::HorizontalAlignment;
using SwiftUI::Image;
using SwiftUI::Text;
using SwiftUI::View;
using SwiftUI::VStack;
using WidgetKit::DynamicIsland;
using WidgetKit::DynamicIslandExpandedContent;
using WidgetKit::DynamicIslandExpandedRegion;
using WidgetKit::DynamicIslandExpandedRegionPosition;

namespace {

// The compact island has room for digits only: no tilde, no finishing text,
// and the same in every language.
std::string shortRemainingText(std::int64_t seconds) {
    if (seconds >= 1)
        return std::to_string(seconds) + "s";
    return "...";
}

} // namespace

DynamicIsland MorviWidgetsLiveActivity::dynamicIsland(const Context& context) {
    // Each builder captures a copy: the system calls them later, long after
    // the context it handed us here is gone.
    const auto expanded = [context] { return expandedRegions(context); };
    const auto leading = [context] { return minimalView(context); };
    const auto trailing = [context] { return compactTrailing(context); };
    const auto minimal = [context] { return minimalView(context); };
    return DynamicIsland(expanded, leading, trailing, minimal);
}

DynamicIslandExpandedContent MorviWidgetsLiveActivity::expandedRegions(const Context& context) {
    return {
        DynamicIslandExpandedRegion(DynamicIslandExpandedRegionPosition::leading, 0,
                                    expandedLeading()),
        DynamicIslandExpandedRegion(DynamicIslandExpandedRegionPosition::trailing, 0,
                                    expandedTrailing(context)),
        DynamicIslandExpandedRegion(DynamicIslandExpandedRegionPosition::bottom, 0,
                                    expandedBottom(context)),
    };
}

// The task's symbol, not its status: it stays the same after completion,
// while the trailing region turns into the check mark.
View MorviWidgetsLiveActivity::expandedLeading() {
    return Image::systemName("photo.on.rectangle.angled")
        .foregroundColor(Color::blue)
        .font(Font::system(20));
}

View MorviWidgetsLiveActivity::expandedTrailing(const Context& context) {
    const auto& state = context.state;
    if (state.isCompleted)
        return Image::systemName("checkmark.circle.fill")
            .font(Font::system(20))
            .foregroundColor(Color::green);
    return Text(remainingText(state.estimatedSecondsRemaining))
        .font(Font::system(16, Font::Weight::bold))
        .foregroundColor(Color::blue);
}

View MorviWidgetsLiveActivity::expandedBottom(const Context& context) {
    const auto& state = context.state;
    // A long style name is cut off on its one line; the title may wrap.
    const View styleLine =
        Text(state.styleName).font(Font::system(14, Font::Weight::medium)).lineLimit(1);
    const View titleLine =
        Text(activityTitle(state.isCompleted))
            .font(Font::system(12))
            .foregroundColor(state.isCompleted ? Color::green : Color::secondary);
    return VStack(HorizontalAlignment::center, 6, {styleLine, titleLine})
        .padding(Edge::Set::horizontal, 12);
}

View MorviWidgetsLiveActivity::compactTrailing(const Context& context) {
    const auto& state = context.state;
    if (state.isCompleted)
        return Image::systemName("checkmark")
            .font(Font::system(11, Font::Weight::semibold))
            .foregroundColor(Color::green);
    return Text(shortRemainingText(state.estimatedSecondsRemaining))
        .font(Font::system(11, Font::Weight::semibold))
        .foregroundColor(Color::blue);
}

// Also the compact leading view: the two presentations show the same thing.
View MorviWidgetsLiveActivity::minimalView(const Context& context) {
    const auto status = statusSymbol(context.state.isCompleted);
    return Image::systemName(status.systemName).foregroundColor(status.tint);
}
