/*
 * Works out how large an element is for an offered size, and where a stack's children go inside
 * given bounds. sizeThatFits walks the modifiers from the outermost inward, letting each adjust
 * the offer and the environment, until contentSize measures the content; on the way back a
 * modifier may turn the inner size into its own. For a stack, contentSize asks planStack, which
 * calls sizeThatFits for the children, so the recursion follows the element tree.
 * placeStackChildren runs the same plan on the final bounds and turns its sizes into frames, so it
 * needs the environment used for measuring if the two are to agree.
 */
#include "ViewLayout.h"

#include "LineLimitedText.h"

#include <UIKit/NSStringDrawing.h>
#include <UIKit/SymbolSize.h>
#include <algorithm>
#include <cmath>

namespace SwiftUI {

using UIKit::CGPoint;
using UIKit::CGRect;

namespace {

// Colours and gradients have no size of their own; offered nothing, they
// take the platform's token 10 points, as shapes do.
constexpr CGFloat kShapeIdealLength = 10;

// A width of 0 would read as "no limit" to measureText; the smallest real
// limit stands for it when a stack asks how narrow a text can get.
constexpr CGFloat kNarrowestTextWidth = 0.01;

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new weight. A value that matches no case comes out as regular.
UIKit::UIFontWeight uiWeight(Font::Weight weight) {
    switch (weight) {
    case Font::Weight::ultraLight:
        return UIKit::UIFontWeightUltraLight;
    case Font::Weight::thin:
        return UIKit::UIFontWeightThin;
    case Font::Weight::light:
        return UIKit::UIFontWeightLight;
    case Font::Weight::regular:
        return UIKit::UIFontWeightRegular;
    case Font::Weight::medium:
        return UIKit::UIFontWeightMedium;
    case Font::Weight::semibold:
        return UIKit::UIFontWeightSemibold;
    case Font::Weight::bold:
        return UIKit::UIFontWeightBold;
    case Font::Weight::heavy:
        return UIKit::UIFontWeightHeavy;
    case Font::Weight::black:
        return UIKit::UIFontWeightBlack;
    }
    return UIKit::UIFontWeightRegular;
}

std::optional<CGFloat> along(ProposedViewSize p, ViewLayout::Axis axis) {
    return axis == ViewLayout::Axis::horizontal ? p.width : p.height;
}
CGFloat along(CGSize s, ViewLayout::Axis axis) {
    return axis == ViewLayout::Axis::horizontal ? s.width : s.height;
}
CGFloat across(CGSize s, ViewLayout::Axis axis) {
    return axis == ViewLayout::Axis::horizontal ? s.height : s.width;
}
// The inverse of along and across: 30 along and 80 across is 30 by 80 in a horizontal stack and 80
// by 30 in a vertical one.
ProposedViewSize proposal(ViewLayout::Axis axis, std::optional<CGFloat> alongLength,
                          std::optional<CGFloat> acrossLength) {
    return axis == ViewLayout::Axis::horizontal ? ProposedViewSize{alongLength, acrossLength}
                                                : ProposedViewSize{acrossLength, alongLength};
}

// An unbounded offer counts as none. Stacks probe their children with infinity, and aspectTarget
// could otherwise divide infinity by infinity or return an infinite target.
std::optional<CGFloat> finite(std::optional<CGFloat> length) {
    if (length && std::isfinite(*length))
        return length;
    return std::nullopt;
}

// A flexible frame's offer to its child on one axis: the ideal length
// stands in for no offer, and the offer is held within the bounds given.
std::optional<CGFloat> flexibleOffer(std::optional<CGFloat> offered, std::optional<CGFloat> min,
                                     std::optional<CGFloat> ideal, std::optional<CGFloat> max) {
    if (!offered)
        offered = ideal;
    // With neither an offer nor an ideal the child gets no offer even if bounds exist;
    // flexibleLength still applies them to the frame itself.
    if (!offered)
        return std::nullopt;
    CGFloat length = *offered;
    if (max)
        length = std::min(length, *max);
    // The minimum is applied last, so it wins over a smaller maximum: 60 offered with a maximum of
    // 40 and a minimum of 50 becomes 40, then 50.
    if (min)
        length = std::max(length, *min);
    return length;
}

// A flexible frame's own length on one axis: the offer, held between its
// bounds, where a missing bound is the child's length; with no bounds at all
// the frame is as long as its child.
CGFloat flexibleLength(std::optional<CGFloat> offered, CGFloat child, std::optional<CGFloat> min,
                       std::optional<CGFloat> ideal, std::optional<CGFloat> max) {
    if (!offered)
        offered = ideal;
    const CGFloat low = min.value_or(child);
    // Raising the upper bound to the lower one keeps the range from turning over. With only a
    // minimum of 50, a child of 20 gives 50, and a child of 70 offered 200 gives 70. With only an
    // infinite maximum, a child of 40 offered 300 gives 300, so the frame fills its offer.
    const CGFloat high = std::max(max.value_or(child), low);
    return std::max(low, std::min(offered.value_or(child), high));
}

// The element must hold spacer content, or std::get throws.
CGFloat spacerMinLength(const Element& spacer) {
    return std::get<SpacerContent>(spacer.content).minLength.value_or(kDefaultSpacerMinLength);
}

// A spacer that nothing but handed-down values wraps: the stack's flexible
// gap. Framed or padded, a spacer is sized like any other child.
bool isFlexibleGap(const Element& element) {
    if (element.kind() != Element::Kind::spacer)
        return false;
    // These four are the modifiers environmentInside acts on; they leave offer and size alone, so
    // the gap can still be sized by its length. A new modifier of that sort has to be added in
    // both places. A bare spacer passes, since all_of is true for an empty list.
    return std::all_of(element.modifiers.begin(), element.modifiers.end(), [](const Modifier& m) {
        return std::holds_alternative<FontModifier>(m) ||
               std::holds_alternative<ForegroundColorModifier>(m) ||
               std::holds_alternative<MultilineTextAlignmentModifier>(m) ||
               std::holds_alternative<LineLimitModifier>(m);
    });
}

// The sizes stand in child order, not in the order they were worked out, so placement can walk
// them from first to last.
struct StackPlan {
    ViewLayout::Axis axis = ViewLayout::Axis::vertical;
    CGFloat spacing = kDefaultStackSpacing;
    std::vector<CGSize> sizes;
};

StackPlan planStack(const Element& stack, ProposedViewSize offered,
                    const ViewLayout::Environment& environment) {
    StackPlan plan;
    if (const auto* v = std::get_if<VStackContent>(&stack.content)) {
        plan.axis = ViewLayout::Axis::vertical;
        plan.spacing = v->spacing.value_or(kDefaultStackSpacing);
    } else if (const auto* h = std::get_if<HStackContent>(&stack.content)) {
        plan.axis = ViewLayout::Axis::horizontal;
        plan.spacing = h->spacing.value_or(kDefaultStackSpacing);
    }
    const auto& children = stack.children;
    const std::size_t count = children.size();
    plan.sizes.resize(count);
    // Besides saving work, this keeps count - 1 below from wrapping around, as count is unsigned.
    if (count == 0)
        return plan;
    const auto axis = plan.axis;
    // The cross length is not shared out: each child is offered the stack's full cross length.
    const auto crossOffer = axis == ViewLayout::Axis::horizontal ? offered.height : offered.width;
    const auto alongOffer = along(offered, axis);
    // Sizing starts at the child's outermost modifier, and the stack's axis goes along so that a
    // spacer knows which way to stretch.
    auto sizeOf = [&](std::size_t i, std::optional<CGFloat> length) {
        return ViewLayout::sizeThatFits(children[i], children[i].modifiers.size(),
                                        proposal(axis, length, crossOffer), environment, axis);
    };
    // With no length to divide, each child takes the size it has without an offer; a gap then
    // comes out at its minimum length.
    if (!alongOffer) {
        for (std::size_t i = 0; i < count; ++i)
            plan.sizes[i] = sizeOf(i, std::nullopt);
        return plan;
    }

    // The flexible gaps stand aside while the other children are sized:
    // they keep only their minimum length, and share what the others leave.
    std::vector<std::size_t> order;
    std::vector<std::size_t> gaps;
    CGFloat reserved = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (isFlexibleGap(children[i])) {
            gaps.push_back(i);
            reserved += spacerMinLength(children[i]);
        } else {
            order.push_back(i);
        }
    }
    // Indexed by child, so the entries of gaps stay 0 and are not read. A fixed frame of 50 scores
    // 0, while a colour scores infinity. A child is thus sized twice here and once more for its
    // share, which can multiply the work in nested stacks.
    std::vector<CGFloat> flexibility(count);
    for (const std::size_t i : order)
        flexibility[i] = along(sizeOf(i, infinity), axis) - along(sizeOf(i, 0), axis);
    // The stable sort lets equally flexible children, such as two colours, keep their order in the
    // stack.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return flexibility[a] < flexibility[b]; });

    // The least flexible first, each offered an equal share of what is left:
    // a child that needs less than its share leaves the rest to the others.
    CGFloat remaining = *alongOffer - plan.spacing * static_cast<CGFloat>(count - 1) - reserved;
    // In a height of 100 with spacing 20, a 20-point text and a colour have 80 to divide. The text
    // is offered 40 and takes 20, so the colour is offered the remaining 60. Sizing the colour
    // first would have held it to 40.
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = order[k];
        // A child may take more than its share and push the remainder below 0; those after it are
        // then offered 0, not a negative length.
        const CGFloat share =
            std::max<CGFloat>(0, remaining / static_cast<CGFloat>(order.size() - k));
        plan.sizes[i] = sizeOf(i, share);
        remaining -= along(plan.sizes[i], axis);
    }
    // Only what the other children left goes to the gaps. In a height of 200 with spacing 8, texts
    // of 40 and 30 around a spacer of minimum 10 start with 200 - 16 - 10 = 174 and leave 104, so
    // the spacer gets 114 and the total is 200 again.
    const CGFloat leftover =
        gaps.empty() ? 0 : std::max<CGFloat>(0, remaining) / static_cast<CGFloat>(gaps.size());
    for (const std::size_t i : gaps)
        plan.sizes[i] = sizeOf(i, spacerMinLength(children[i]) + leftover);
    return plan;
}

CGSize contentSize(const Element& element, ProposedViewSize offered,
                   const ViewLayout::Environment& environment,
                   std::optional<ViewLayout::Axis> stackAxis) {
    switch (element.kind()) {
    case Element::Kind::emptyView:
        return {0, 0};
    case Element::Kind::text: {
        const auto& text = std::get<TextContent>(element.content);
        CGFloat width = UIKit::kUnlimitedTextWidth;
        // No offer and an infinite one both mean unlimited width. The offered height is not
        // consulted, so a text's height follows from its width and line limit.
        if (offered.width && std::isfinite(*offered.width))
            width = std::max(*offered.width, kNarrowestTextWidth);
        const UIKit::UIFont font = ViewLayout::uiFont(environment.font);
        const int lines = environment.lineLimit.value_or(0);
        // The text and width to measure are the ones handed back here, not the inputs above.
        const LineLimitedText shown = LineLimitedText::make(text.string, font, width, lines);
        return UIKit::sizeOfText(shown.text, font, shown.width, lines,
                                 UIKit::NSLineBreakMode::byTruncatingTail);
    }
    case Element::Kind::image: {
        const auto& image = std::get<ImageContent>(element.content);
        CGSize ideal{0, 0};
        // A symbol scales with the point size of the font in the environment. If no size is found
        // for the name, the image measures 0 by 0.
        if (image.systemName) {
            if (const auto size = UIKit::symbolSizeNamed(
                    *image.systemName, ViewLayout::uiFont(environment.font).pointSize()))
                ideal = *size;
        } else if (image.uiImage) {
            ideal = image.uiImage->size();
        }
        // An image that is not resizable ignores the offer. A resizable one takes each offered
        // axis on its own, so its proportions hold only if something like aspectRatio shapes the
        // offer.
        if (!image.resizing)
            return ideal;
        return {offered.width.value_or(ideal.width), offered.height.value_or(ideal.height)};
    }
    // An infinite offer is returned as it is, which makes these the most flexible children of a
    // stack.
    case Element::Kind::color:
    case Element::Kind::linearGradient:
        return {offered.width.value_or(kShapeIdealLength),
                offered.height.value_or(kShapeIdealLength)};
    case Element::Kind::spacer: {
        const CGFloat minLength = spacerMinLength(element);
        const CGFloat width = std::max(minLength, offered.width.value_or(minLength));
        const CGFloat height = std::max(minLength, offered.height.value_or(minLength));
        // Inside a stack a spacer has no cross length, so it cannot widen a vertical stack or
        // heighten a horizontal one. Outside a stack it stretches both ways.
        if (stackAxis == ViewLayout::Axis::horizontal)
            return {width, 0};
        if (stackAxis == ViewLayout::Axis::vertical)
            return {0, height};
        return {width, height};
    }
    case Element::Kind::vStack:
    case Element::Kind::hStack: {
        const StackPlan plan = planStack(element, offered, environment);
        // An empty plan has to leave here, because size() - 1 would wrap around below.
        if (plan.sizes.empty())
            return {0, 0};
        CGFloat total = plan.spacing * static_cast<CGFloat>(plan.sizes.size() - 1);
        CGFloat cross = 0;
        for (const CGSize& size : plan.sizes) {
            total += along(size, plan.axis);
            cross = std::max(cross, across(size, plan.axis));
        }
        return plan.axis == ViewLayout::Axis::horizontal ? CGSize{total, cross}
                                                         : CGSize{cross, total};
    }
    }
    return {0, 0};
}

// aspectRatio's target: the largest size of the ratio inside the offer (fit)
// or the smallest that covers it (fill); an axis not offered, or offered
// without bound, follows the other.
CGSize aspectTarget(CGFloat ratio, ProposedViewSize offered, ContentMode mode, CGSize ideal) {
    const auto width = finite(offered.width);
    const auto height = finite(offered.height);
    // An offer of 200 by 100 at ratio 1 is wider than the ratio: fit goes by the height and gives
    // 100 by 100, fill goes by the width and gives 200 by 200.
    if (width && height) {
        const bool wider = *width / *height > ratio;
        const bool byHeight = mode == ContentMode::fit ? wider : !wider;
        return byHeight ? CGSize{*height * ratio, *height} : CGSize{*width, *width / ratio};
    }
    if (width)
        return {*width, *width / ratio};
    if (height)
        return {*height * ratio, *height};
    // With no usable offer the ideal width stays and the height follows: an ideal of 40 by 30 at
    // ratio 2 becomes 40 by 20.
    return {ideal.width, ideal.width / ratio};
}

} // namespace

UIKit::UIFont ViewLayout::uiFont(const std::optional<Font>& font) {
    if (!font)
        return UIKit::UIFont::systemFontOfSize(UIKit::UIFont::kDefaultPointSize);
    // No weight is the platform's default, regular.
    return UIKit::UIFont::systemFontOfSize(
        font->size(), uiWeight(font->weight().value_or(Font::Weight::regular)));
}

// Works on its own copy, so the caller's environment stays as it was for siblings. As the walk
// runs inward, the modifier nearest the content is applied last and wins.
ViewLayout::Environment ViewLayout::environmentInside(const Modifier& modifier,
                                                      Environment environment) {
    if (const auto* font = std::get_if<FontModifier>(&modifier))
        environment.font = font->font;
    else if (const auto* color = std::get_if<ForegroundColorModifier>(&modifier))
        environment.foregroundColor = color->color;
    else if (const auto* alignment = std::get_if<MultilineTextAlignmentModifier>(&modifier))
        environment.multilineTextAlignment = alignment->alignment;
    else if (const auto* limit = std::get_if<LineLimitModifier>(&modifier))
        environment.lineLimit = limit->number;
    return environment;
}

EdgeInsets ViewLayout::paddingInsets(const Modifier& modifier) {
    if (const auto* padding = std::get_if<PaddingModifier>(&modifier)) {
        const CGFloat length = padding->length.value_or(kDefaultPadding);
        const auto on = [&](Edge::Set edge) { return padding->edges.contains(edge) ? length : 0; };
        return {on(Edge::Set::top), on(Edge::Set::leading), on(Edge::Set::bottom),
                on(Edge::Set::trailing)};
    }
    if (const auto* insets = std::get_if<PaddingInsetsModifier>(&modifier))
        return insets->insets;
    return {};
}

// The level must be at least 1, since it counts the modifiers still to apply and level - 1 is the
// index of the outermost of them.
ProposedViewSize ViewLayout::proposalInside(const Element& element, std::size_t level,
                                            ProposedViewSize offered,
                                            const Environment& environment) {
    const Modifier& modifier = element.modifiers[level - 1];
    if (std::holds_alternative<PaddingModifier>(modifier) ||
        std::holds_alternative<PaddingInsetsModifier>(modifier)) {
        const EdgeInsets insets = paddingInsets(modifier);
        const auto shrink = [](std::optional<CGFloat> length,
                               CGFloat by) -> std::optional<CGFloat> {
            if (!length)
                return std::nullopt;
            // Padding larger than the offer leaves 0 for the child: with 16 on both sides, 100
            // becomes 68 and 20 becomes 0. No offer stays no offer.
            return std::max<CGFloat>(0, *length - by);
        };
        return {shrink(offered.width, insets.leading + insets.trailing),
                shrink(offered.height, insets.top + insets.bottom)};
    }
    if (const auto* frame = std::get_if<FrameModifier>(&modifier))
        return {frame->width ? frame->width : offered.width,
                frame->height ? frame->height : offered.height};
    if (const auto* frame = std::get_if<FlexibleFrameModifier>(&modifier))
        return {
            flexibleOffer(offered.width, frame->minWidth, frame->idealWidth, frame->maxWidth),
            flexibleOffer(offered.height, frame->minHeight, frame->idealHeight, frame->maxHeight)};
    if (const auto* aspect = std::get_if<AspectRatioModifier>(&modifier)) {
        // The ideal size is measured one level further in, with no offer. The outer environment
        // serves, since environmentInside changes nothing for an aspect ratio.
        const CGSize ideal = sizeThatFits(element, level - 1, {}, environment);
        CGFloat ratio =
            aspect->aspectRatio.value_or(ideal.height > 0 ? ideal.width / ideal.height : 1);
        // Written as a negation so that NaN is caught along with 0 and negative ratios;
        // aspectTarget divides by the ratio.
        if (!(ratio > 0) || !std::isfinite(ratio))
            ratio = 1;
        const CGSize target = aspectTarget(ratio, offered, aspect->contentMode, ideal);
        return {target.width, target.height};
    }
    return offered;
}

// Level 0 is the bare content, and modifiers.size() is the element with all its modifiers. Padding
// and frames compute a size from the inner one, while other modifiers pass it on.
CGSize ViewLayout::sizeThatFits(const Element& element, std::size_t level, ProposedViewSize offered,
                                const Environment& environment, std::optional<Axis> stackAxis) {
    if (level == 0)
        return contentSize(element, offered, environment, stackAxis);
    const Modifier& modifier = element.modifiers[level - 1];
    const Environment inside = environmentInside(modifier, environment);
    const ProposedViewSize inner = proposalInside(element, level, offered, environment);
    const CGSize child = sizeThatFits(element, level - 1, inner, inside, stackAxis);

    if (std::holds_alternative<PaddingModifier>(modifier) ||
        std::holds_alternative<PaddingInsetsModifier>(modifier)) {
        const EdgeInsets insets = paddingInsets(modifier);
        return {child.width + insets.leading + insets.trailing,
                child.height + insets.top + insets.bottom};
    }
    // A fixed length is reported even if the child came out larger or smaller; an axis left open
    // takes the child's length.
    if (const auto* frame = std::get_if<FrameModifier>(&modifier))
        return {frame->width.value_or(child.width), frame->height.value_or(child.height)};
    if (const auto* frame = std::get_if<FlexibleFrameModifier>(&modifier))
        return {flexibleLength(offered.width, child.width, frame->minWidth, frame->idealWidth,
                               frame->maxWidth),
                flexibleLength(offered.height, child.height, frame->minHeight, frame->idealHeight,
                               frame->maxHeight)};
    // An aspect ratio reaches the size only through the offer, so a child that ignores its offer
    // keeps its own proportions.
    return child;
}

// The frames share the coordinate space of bounds and follow child order. The element has to be a
// stack: the content lookups below throw for another kind that has children.
std::vector<CGRect> ViewLayout::placeStackChildren(const Element& stack, CGRect bounds,
                                                   const Environment& environment) {
    const StackPlan plan = planStack(stack, {bounds.size.width, bounds.size.height}, environment);
    std::vector<CGRect> frames;
    frames.reserve(plan.sizes.size());
    CGFloat position = plan.axis == Axis::horizontal ? bounds.origin.x : bounds.origin.y;
    for (const CGSize& size : plan.sizes) {
        CGRect frame{{0, 0}, size};
        if (plan.axis == Axis::horizontal) {
            const auto alignment = std::get<HStackContent>(stack.content).alignment;
            // Slack is negative for a child larger than the bounds. A centred child 140 high in
            // bounds 100 high gets -40 / 2 = -20 and sticks out equally at both ends.
            const CGFloat slack = bounds.size.height - size.height;
            frame.origin.x = position;
            frame.origin.y =
                bounds.origin.y + (alignment == VerticalAlignment::top      ? 0
                                   : alignment == VerticalAlignment::bottom ? slack
                                                                            : slack / 2);
        } else {
            const auto alignment = std::get<VStackContent>(stack.content).alignment;
            const CGFloat slack = bounds.size.width - size.width;
            frame.origin.y = position;
            frame.origin.x =
                bounds.origin.x + (alignment == HorizontalAlignment::leading    ? 0
                                   : alignment == HorizontalAlignment::trailing ? slack
                                                                                : slack / 2);
        }
        frames.push_back(frame);
        // From y = 10 with spacing 20, a first child 30 high puts the second at y = 60. The run
        // starts at the bounds' leading or top edge and may pass the far one.
        position += along(size, plan.axis) + plan.spacing;
    }
    return frames;
}

// The size is not clipped to the bounds: one that is too large yields negative offsets, so it
// overflows on the side away from its alignment, or on both when centred.
CGRect ViewLayout::aligned(CGSize size, CGRect bounds, Alignment alignment) {
    const CGFloat dx = bounds.size.width - size.width;
    const CGFloat dy = bounds.size.height - size.height;
    const CGFloat x = alignment.horizontal == HorizontalAlignment::leading    ? 0
                      : alignment.horizontal == HorizontalAlignment::trailing ? dx
                                                                              : dx / 2;
    const CGFloat y = alignment.vertical == VerticalAlignment::top      ? 0
                      : alignment.vertical == VerticalAlignment::bottom ? dy
                                                                        : dy / 2;
    return {{bounds.origin.x + x, bounds.origin.y + y}, size};
}

} // namespace SwiftUI
