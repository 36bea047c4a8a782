/*
 * Builds the Live Activity's configuration and its lock-screen view. WidgetKit gets two builders
 * from body(): one wraps the context in a LockScreenLiveActivityView, the other forwards it to
 * dynamicIsland. The lock-screen view is put together from the inside out: lockScreenTexts gives
 * the text column, lockScreenRow sets that among the row's other elements, and body() pads the
 * finished row. The isCompleted flag alone decides between the in-progress and the finished look.
 */
#include "MorviWidgetsLiveActivity.h"

#include <SwiftUI/Color.h>
#include <SwiftUI/Edge.h>
#include <SwiftUI/Font.h>
#include <SwiftUI/HStack.h>
#include <SwiftUI/Image.h>
#include <SwiftUI/Spacer.h>
#include <SwiftUI/Text.h>
#include <SwiftUI/VStack.h>

using SwiftUI::Color;
using SwiftUI::Edge;
using SwiftUI::Font;
using SwiftUI::HorizontalAlignment;
using SwiftUI::HStack;
using SwiftUI::Image;
using SwiftUI::Spacer;
using SwiftUI::Text;
using SwiftUI::VerticalAlignment;
using SwiftUI::View;
using SwiftUI::VStack;
using WidgetKit::ActivityConfiguration;

ActivityConfiguration<ImageToImage2ActivityAttributes> MorviWidgetsLiveActivity::body() const {
    // Neither lambda captures anything, so both depend only on the context passed in at the call
    // and can outlive this widget value.
    return ActivityConfiguration<ImageToImage2ActivityAttributes>(
        [](const Context& context) { return LockScreenLiveActivityView{context}; },
        [](const Context& context) { return dynamicIsland(context); });
}

View LockScreenLiveActivityView::body() const {
    // The outer stack holds this single row, so its spacing of 10 separates nothing; the visible
    // margin comes from the 16 of padding.
    const auto row = HStack(VerticalAlignment::center, lockScreenRow());
    return VStack(HorizontalAlignment::center, 10, {row}).padding(Edge::Set::all, 16);
}

std::vector<View> LockScreenLiveActivityView::lockScreenRow() const {
    const auto& state = context.state;

    const auto status = statusSymbol(state.isCompleted);
    const View statusView =
        Image::systemName(status.systemName).font(Font::system(24)).foregroundColor(status.tint);

    const View textColumn = VStack(HorizontalAlignment::leading, 2, lockScreenTexts());

    // Pushes the trailing element to the row's trailing edge.
    const View spacer = Spacer();

    // Once the image is done the time left means nothing, however much the
    // last estimate still said.
    View trailing;
    if (state.isCompleted)
        trailing = Image::systemName("checkmark.circle.fill")
                       .font(Font::system(24))
                       .foregroundColor(Color::green);
    else
        trailing = Text(remainingText(state.estimatedSecondsRemaining))
                       .font(Font::system(16, Font::Weight::bold))
                       .foregroundColor(Color::blue);

    // HStack lays these out in list order, so the spacer has to stay between the text column and
    // the trailing element to hold them apart.
    return {statusView, textColumn, spacer, trailing};
}

std::vector<View> LockScreenLiveActivityView::lockScreenTexts() const {
    const auto& state = context.state;

    const View title = Text(activityTitle(state.isCompleted))
                           .font(Font::system(15, Font::Weight::semibold))
                           .foregroundColor(state.isCompleted ? Color::green : Color::primary);

    // The style name stands alone on its line; a long one is cut off rather
    // than pushing the row taller.
    const View styleLine =
        Text(state.styleName).font(Font::system(13)).foregroundColor(Color::secondary).lineLimit(1);

    return {title, styleLine};
}
