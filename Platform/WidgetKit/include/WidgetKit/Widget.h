#pragma once
// A widget as the bundle lists it, whatever type the extension gave it: the
// extension's widget is a value with `body() const` that returns its
// configuration (a CustomWidget); Widget keeps a copy and reads the body
// afresh each time it is asked, as the system may as often as it likes.

#include <WidgetKit/WidgetConfiguration.h>
#include <concepts>
#include <functional>

namespace WidgetKit {

template <class W>
concept CustomWidget = std::copy_constructible<W> && requires(const W& widget) {
    { widget.body() } -> std::convertible_to<WidgetConfiguration>;
};

class Widget {
public:
    // Widget itself is ruled out before CustomWidget is asked: checking
    // copy_constructible<Widget> would consider this very constructor again,
    // which clang reports as a recursive constraint.
    template <class W>
    requires(!std::same_as<W, Widget> && CustomWidget<W>) Widget(W widget)
        : m_body([widget = std::move(widget)] { return WidgetConfiguration(widget.body()); }) {}

    WidgetConfiguration body() const { return m_body(); }

private:
    std::function<WidgetConfiguration()> m_body;
};

} // namespace WidgetKit
