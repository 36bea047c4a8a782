#pragma once
// What a widget's body is, whichever configuration built it: a static widget
// or a Live Activity. The host asks which one it holds and uses that face; no
// extension type shows through. A value.

#include <WidgetKit/ActivityConfiguration.h>
#include <WidgetKit/AnyActivityConfiguration.h>
#include <WidgetKit/AnyStaticConfiguration.h>
#include <WidgetKit/StaticConfiguration.h>
#include <variant>

namespace WidgetKit {

class WidgetConfiguration {
public:
    template <class Provider, class Content>
    WidgetConfiguration(StaticConfiguration<Provider, Content> configuration)
        : m_configuration(AnyStaticConfiguration(std::move(configuration))) {}
    template <class Attributes>
    WidgetConfiguration(ActivityConfiguration<Attributes> configuration)
        : m_configuration(AnyActivityConfiguration(std::move(configuration))) {}

    // Null unless the body is of that kind.
    const AnyStaticConfiguration* staticConfiguration() const {
        return std::get_if<AnyStaticConfiguration>(&m_configuration);
    }
    const AnyActivityConfiguration* activityConfiguration() const {
        return std::get_if<AnyActivityConfiguration>(&m_configuration);
    }

private:
    std::variant<AnyStaticConfiguration, AnyActivityConfiguration> m_configuration;
};

} // namespace WidgetKit
