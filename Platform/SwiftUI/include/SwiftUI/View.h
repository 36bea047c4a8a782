#pragma once
// A view as a value: what a body returns and what containers hold, whatever
// view built it (the platform's AnyView). It owns its element tree (Element.h)
// and copies like any value; building or modifying a view never touches
// shared state, so views are made and read on any thread.
//
// Every view type converts to View: the framework's own (Text, Image, Color,
// LinearGradient, VStack, HStack, Spacer, EmptyView) through their conversion
// operators, and an extension's own view type, a struct with
// `View body() const` (or any body convertible to View), by reading its body.
//
// outline() prints the tree as text; the grammar is in Outline.h.

#include <SwiftUI/Element.h>
#include <SwiftUI/ViewModifiers.h>
#include <concepts>
#include <memory>
#include <string>
#include <utility>

namespace SwiftUI {

class View;

// A view type of the extension's own: it describes itself by its body.
template <class V>
concept CustomView = requires(const V& view) {
    { view.body() } -> std::convertible_to<View>;
};

class View : public ViewModifiers<View> {
public:
    // EmptyView.
    View() = default;
    explicit View(Element element) : m_element(std::move(element)) {}
    template <CustomView V> View(const V& view) : m_element(View(view.body()).m_element) {}

    const Element& element() const { return m_element; }

    // This view with one more modifier after those it has.
    View modified(Modifier modifier) const&;
    View modified(Modifier modifier) &&;

    // The element tree as text, one line per element or modifier, each line
    // ending with a line feed.
    std::string outline() const;

private:
    Element m_element;
};

// The modifier methods, for every view type. Each turns the view into a View
// and appends one modifier.

template <class D> View ViewModifiers<D>::font(Font font) const {
    return View(derived()).modified(FontModifier{font});
}

template <class D> View ViewModifiers<D>::foregroundColor(Color color) const {
    return View(derived()).modified(ForegroundColorModifier{color});
}

template <class D> View ViewModifiers<D>::multilineTextAlignment(TextAlignment alignment) const {
    return View(derived()).modified(MultilineTextAlignmentModifier{alignment});
}

template <class D> View ViewModifiers<D>::lineLimit(std::optional<int> number) const {
    return View(derived()).modified(LineLimitModifier{number});
}

template <class D> View ViewModifiers<D>::padding() const {
    return View(derived()).modified(PaddingModifier{Edge::Set::all, std::nullopt});
}

template <class D> View ViewModifiers<D>::padding(CGFloat length) const {
    return View(derived()).modified(PaddingModifier{Edge::Set::all, length});
}

template <class D>
View ViewModifiers<D>::padding(Edge::Set edges, std::optional<CGFloat> length) const {
    return View(derived()).modified(PaddingModifier{edges, length});
}

template <class D> View ViewModifiers<D>::padding(EdgeInsets insets) const {
    return View(derived()).modified(PaddingInsetsModifier{insets});
}

template <class D> View ViewModifiers<D>::frame(FrameModifier frame) const {
    return View(derived()).modified(frame);
}

template <class D> View ViewModifiers<D>::frame(FlexibleFrameModifier frame) const {
    return View(derived()).modified(frame);
}

template <class D> View ViewModifiers<D>::clipped() const {
    return View(derived()).modified(ClippedModifier{});
}

template <class D> View ViewModifiers<D>::aspectRatio(ContentMode contentMode) const {
    return View(derived()).modified(AspectRatioModifier{std::nullopt, contentMode});
}

template <class D>
View ViewModifiers<D>::aspectRatio(std::optional<CGFloat> aspectRatio,
                                   ContentMode contentMode) const {
    return View(derived()).modified(AspectRatioModifier{aspectRatio, contentMode});
}

template <class D> View ViewModifiers<D>::widgetURL(std::optional<Foundation::URL> url) const {
    return View(derived()).modified(WidgetURLModifier{std::move(url)});
}

template <class D>
View ViewModifiers<D>::containerBackground(ContainerBackgroundPlacement placement,
                                           Alignment alignment, View content) const {
    return View(derived()).modified(ContainerBackgroundModifier{
        placement, alignment, std::make_shared<const Element>(content.element())});
}

template <class D>
View ViewModifiers<D>::containerBackground(ContainerBackgroundPlacement placement,
                                           View content) const {
    return containerBackground(placement, Alignment::center, std::move(content));
}

// Compiled once, in View.cpp.
extern template class ViewModifiers<View>;

} // namespace SwiftUI
