#include <SwiftUI/Color.h>
#include <SwiftUI/HStack.h>
#include <SwiftUI/Spacer.h>
#include <WidgetKit/PresentationRenderer.h>
#include <algorithm>
#include <vector>

namespace WidgetKit {

using Foundation::Result;
using SwiftUI::Alignment;
using SwiftUI::Color;
using SwiftUI::ColorScheme;
using SwiftUI::View;
using SwiftUI::ViewRenderer;
using UIKit::CGRect;

namespace {

// The island is always dark.
constexpr ColorScheme kIslandScheme = ColorScheme::dark;
// Between the island's top row and its bottom region, and under the bottom.
constexpr SwiftUI::CGFloat kExpandedTopInset = 14;
constexpr SwiftUI::CGFloat kExpandedRowGap = 8;
constexpr SwiftUI::CGFloat kExpandedBottomInset = 18;
// The least room between the expanded leading and trailing regions.
constexpr SwiftUI::CGFloat kExpandedRegionGap = 8;

// The platter behind the lock-screen banner, per appearance.
Color platter(ColorScheme scheme) {
    const UIKit::RGBA c = UIKit::UIColor::secondarySystemBackgroundColor().resolved(
        scheme == ColorScheme::dark ? UIKit::UIUserInterfaceStyle::dark
                                    : UIKit::UIUserInterfaceStyle::light);
    return Color(c.red, c.green, c.blue, c.alpha);
}

// A compact view placed at one side of its slot, on one line, and cut off
// at the slot's edges: the slot is as wide as the island lets it be, even
// when the view is wider.
View pinned(const View& view, Alignment alignment) {
    return view.lineLimit(1)
        .frame(SwiftUI::FlexibleFrameModifier{.minWidth = 0,
                                              .maxWidth = SwiftUI::infinity,
                                              .minHeight = 0,
                                              .maxHeight = SwiftUI::infinity,
                                              .alignment = alignment})
        .clipped();
}

std::optional<View> regionAt(const DynamicIslandExpandedContent& regions,
                             DynamicIslandExpandedRegionPosition position) {
    for (const auto& region : regions)
        if (region.position() == position)
            return region.content();
    return std::nullopt;
}

} // namespace

std::optional<SwiftUI::CGSize> PresentationRenderer::widgetSize(WidgetFamily family) {
    switch (family) {
    case WidgetFamily::systemSmall:
        return kSystemSmallSize;
    case WidgetFamily::systemMedium:
        return kSystemMediumSize;
    default:
        return std::nullopt;
    }
}

Result<ViewRenderer> PresentationRenderer::widget(const View& view, WidgetFamily family,
                                                  ColorScheme colorScheme, CGFloat scale) {
    const auto size = widgetSize(family);
    if (!size)
        return Foundation::NSError{"WidgetKit.PresentationRenderer", 1,
                                   "no picture for the family " +
                                       std::string(widgetFamilyName(family))};
    auto made = ViewRenderer::make(*size, scale);
    if (!made.ok())
        return made.error();
    ViewRenderer renderer = std::move(made).value();
    const CGRect bounds{{0, 0}, *size};
    const CGFloat m = kWidgetContentMargin;
    renderer.draw(view, bounds, colorScheme, {m, m, m, m});
    renderer.maskToRoundedRect(bounds, kWidgetCornerRadius);
    return renderer;
}

Result<ViewRenderer> PresentationRenderer::lockScreen(const View& view, ColorScheme colorScheme,
                                                      CGFloat scale) {
    const CGFloat height = std::max<CGFloat>(
        1, ViewRenderer::sizeThatFits(view, {kLockScreenWidth, std::nullopt}).height);
    const CGSize size{kLockScreenWidth, height};
    auto made = ViewRenderer::make(size, scale);
    if (!made.ok())
        return made.error();
    ViewRenderer renderer = std::move(made).value();
    const CGRect bounds{{0, 0}, size};
    renderer.fillRoundedRect(bounds, kLockScreenCornerRadius, platter(colorScheme), colorScheme);
    renderer.draw(view, bounds, colorScheme);
    renderer.maskToRoundedRect(bounds, kLockScreenCornerRadius);
    return renderer;
}

Result<ViewRenderer> PresentationRenderer::compact(const View& leading, const View& trailing,
                                                   CGFloat scale) {
    const auto leadingSize = ViewRenderer::sizeThatFits(leading, {});
    const auto trailingSize = ViewRenderer::sizeThatFits(trailing, {});
    // Both sides as wide as the wider, so the sensor stays in the middle, and
    // never wider than the island grows: what does not fit is cut off on its
    // one line.
    const CGFloat side = std::min(
        std::max(leadingSize.width, trailingSize.width) + 2 * kCompactInset, kCompactMaxSideWidth);
    const CGSize size{2 * side + kSensorWidth, kIslandHeight};
    auto made = ViewRenderer::make(size, scale);
    if (!made.ok())
        return made.error();
    ViewRenderer renderer = std::move(made).value();
    const CGRect bounds{{0, 0}, size};
    renderer.fillRoundedRect(bounds, kIslandHeight / 2, Color::black, kIslandScheme);
    // Each view keeps its inset at the capsule's end; the gap beside the
    // sensor gives way first when a view is wide.
    const CGRect leadingSlot{{kCompactInset, 0}, {side - kCompactInset, kIslandHeight}};
    const CGRect trailingSlot{{side + kSensorWidth, 0}, {side - kCompactInset, kIslandHeight}};
    renderer.draw(pinned(leading, Alignment::leading), leadingSlot, kIslandScheme);
    renderer.draw(pinned(trailing, Alignment::trailing), trailingSlot, kIslandScheme);
    renderer.maskToRoundedRect(bounds, kIslandHeight / 2);
    return renderer;
}

Result<ViewRenderer> PresentationRenderer::minimal(const View& view, CGFloat scale) {
    const CGSize size{kIslandHeight, kIslandHeight};
    auto made = ViewRenderer::make(size, scale);
    if (!made.ok())
        return made.error();
    ViewRenderer renderer = std::move(made).value();
    const CGRect bounds{{0, 0}, size};
    renderer.fillRoundedRect(bounds, kIslandHeight / 2, Color::black, kIslandScheme);
    renderer.draw(view, bounds, kIslandScheme);
    renderer.maskToRoundedRect(bounds, kIslandHeight / 2);
    return renderer;
}

Result<ViewRenderer> PresentationRenderer::expanded(const DynamicIslandExpandedContent& regions,
                                                    CGFloat scale) {
    using Position = DynamicIslandExpandedRegionPosition;
    const auto leading = regionAt(regions, Position::leading);
    const auto trailing = regionAt(regions, Position::trailing);
    const auto center = regionAt(regions, Position::center);
    const auto bottom = regionAt(regions, Position::bottom);

    // The top row is laid out by what the leading and trailing regions hold:
    // each takes what it needs, the narrower first, and a wider one the rest
    // of the row, as a row with a flexible gap between them would.
    const CGFloat inner = kExpandedWidth - 2 * kExpandedInset;
    std::vector<View> rowViews;
    if (leading)
        rowViews.push_back(*leading);
    rowViews.push_back(SwiftUI::Spacer(kExpandedRegionGap));
    if (trailing)
        rowViews.push_back(*trailing);
    const View row = SwiftUI::HStack(SwiftUI::VerticalAlignment::center, 0, rowViews);
    const CGFloat rowHeight =
        std::max(kIslandHeight, ViewRenderer::sizeThatFits(row, {inner, std::nullopt}).height);
    const CGFloat centerHeight =
        center ? ViewRenderer::sizeThatFits(*center, {inner, std::nullopt}).height : 0;
    const CGFloat bottomHeight =
        bottom ? ViewRenderer::sizeThatFits(*bottom, {inner, std::nullopt}).height : 0;

    const CGFloat centerTop = kExpandedTopInset + rowHeight + (center ? kExpandedRowGap : 0);
    const CGFloat bottomTop = centerTop + centerHeight + (bottom ? kExpandedRowGap : 0);
    const CGSize size{kExpandedWidth, bottomTop + bottomHeight + kExpandedBottomInset};
    auto made = ViewRenderer::make(size, scale);
    if (!made.ok())
        return made.error();
    ViewRenderer renderer = std::move(made).value();
    const CGRect bounds{{0, 0}, size};
    renderer.fillRoundedRect(bounds, kExpandedCornerRadius, Color::black, kIslandScheme);
    if (leading || trailing)
        renderer.draw(row, {{kExpandedInset, kExpandedTopInset}, {inner, rowHeight}},
                      kIslandScheme);
    if (center)
        renderer.draw(*center, {{kExpandedInset, centerTop}, {inner, centerHeight}}, kIslandScheme);
    if (bottom)
        renderer.draw(*bottom, {{kExpandedInset, bottomTop}, {inner, bottomHeight}}, kIslandScheme);
    renderer.maskToRoundedRect(bounds, kExpandedCornerRadius);
    return renderer;
}

} // namespace WidgetKit
