#pragma once
// Two or more widgets as one ordered group: what a bundle's body returns when
// it lists several, as the platform's widget-bundle builder makes it.
//
//   WidgetKit::TupleWidget body() const { return {MemoriesWidget(), MorviWidgetsLiveActivity()}; }

#include <WidgetKit/Widget.h>
#include <concepts>
#include <vector>

namespace WidgetKit {

class TupleWidget {
public:
    template <class... Widgets>
    requires(sizeof...(Widgets) >= 2 && (std::convertible_to<Widgets, Widget> && ...))
        TupleWidget(Widgets... widgets)
        : m_widgets{Widget(std::move(widgets))...} {}

    const std::vector<Widget>& widgets() const { return m_widgets; }

private:
    std::vector<Widget> m_widgets;
};

} // namespace WidgetKit
