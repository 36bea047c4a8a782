#pragma once
// The extension's set of widgets and its process entry.
//
// The extension's bundle is a default-constructible value whose `body() const`
// lists its widgets: a TupleWidget of two or more, or one widget. The widget
// system makes the bundle whenever it reads it, so WidgetBundle holds the
// type, not an instance, and widgets() builds a fresh bundle and reads its
// body each time, in the order the body lists them.
//
// The extension's main hands its process to the widget system:
//
//   int main(int argc, char* argv[]) {
//       WidgetKit::WidgetBundle::main<MorviWidgetsBundle>(argc, argv);
//       return 0;
//   }

#include <WidgetKit/TupleWidget.h>
#include <WidgetKit/Widget.h>
#include <concepts>
#include <functional>
#include <vector>

namespace WidgetKit {

template <class B>
concept CustomWidgetBundle = std::default_initializable<B> && requires(const B& bundle) {
    requires std::convertible_to<decltype(bundle.body()), TupleWidget> ||
        std::convertible_to<decltype(bundle.body()), Widget>;
};

class WidgetBundle;

// The widget system's entry, WidgetBundle.main(): it takes over the process,
// reads the bundle, answers the system's requests with its widgets and
// returns the process status when the system is done with the extension.
// Declared here for the extensions; defined by the OS host (Platform/System),
// as an OS runtime would, so nothing in WidgetKit calls it.
int WidgetBundleMain(int argc, char* argv[], const WidgetBundle& bundle);

class WidgetBundle {
public:
    template <CustomWidgetBundle Bundle> static WidgetBundle of() {
        return WidgetBundle([] {
            const auto body = Bundle().body();
            if constexpr (std::convertible_to<decltype(body), TupleWidget>)
                return TupleWidget(body).widgets();
            else
                return std::vector<Widget>{Widget(body)};
        });
    }

    // Bundle.main(): WidgetBundleMain with this bundle type.
    template <CustomWidgetBundle Bundle> static int main(int argc, char* argv[]) {
        return WidgetBundleMain(argc, argv, of<Bundle>());
    }

    std::vector<Widget> widgets() const { return m_widgets(); }

private:
    explicit WidgetBundle(std::function<std::vector<Widget>()> widgets)
        : m_widgets(std::move(widgets)) {}

    std::function<std::vector<Widget>()> m_widgets;
};

} // namespace WidgetKit
