#pragma once
// An ActivityConfiguration as the widget system (the host) sees it: given the
// attributes and the content state as the main app published them (JSON in
// the keyed coder's form, dates in the default strategy), it decodes both
// through the attributes type's own decoding and hands back the presentation
// to draw, or the coder's error (the attributes' first, then the state's).

#include <ActivityKit/JSONDecoder.h>
#include <ActivityKit/JSONEncoder.h>
#include <Foundation/Result.h>
#include <WidgetKit/ActivityConfiguration.h>
#include <WidgetKit/ActivityPresentation.h>
#include <functional>
#include <memory>
#include <string_view>

namespace WidgetKit {

class AnyActivityConfiguration {
public:
    template <class Attributes>
    explicit AnyActivityConfiguration(ActivityConfiguration<Attributes> configuration)
        : m_present([configuration = std::make_shared<const ActivityConfiguration<Attributes>>(
                         std::move(configuration))](std::string_view attributesJSON,
                                                    std::string_view contentStateJSON)
                        -> Foundation::Result<ActivityPresentation> {
              auto decoded = decodeContext<Attributes>(attributesJSON, contentStateJSON);
              if (!decoded.ok())
                  return decoded.error();
              const ActivityViewContext<Attributes> context = std::move(decoded).value();
              return ActivityPresentation(
                  [configuration, context] { return configuration->content(context); },
                  [configuration, context] { return configuration->dynamicIsland(context); });
          }),
          m_reencode([](std::string_view attributesJSON,
                        std::string_view contentStateJSON) -> Foundation::Result<EncodedActivity> {
              const auto decoded = decodeContext<Attributes>(attributesJSON, contentStateJSON);
              if (!decoded.ok())
                  return decoded.error();
              const ActivityKit::JSONEncoder encoder;
              auto attributesOut = encoder.encode(decoded.value().attributes);
              if (!attributesOut.ok())
                  return attributesOut.error();
              auto stateOut = encoder.encode(decoded.value().state);
              if (!stateOut.ok())
                  return stateOut.error();
              return EncodedActivity{std::string(attributesOut.value().view()),
                                     std::string(stateOut.value().view())};
          }) {}

    // The attributes and the state as the record's own encoding writes them.
    struct EncodedActivity {
        std::string attributes;
        std::string state;
    };

    Foundation::Result<ActivityPresentation> present(std::string_view attributesJSON,
                                                     std::string_view contentStateJSON) const {
        return m_present(attributesJSON, contentStateJSON);
    }

    // Reads both through the record's decoding and writes them back through its
    // encoding: what the main app would publish for the same values.
    Foundation::Result<EncodedActivity> reencode(std::string_view attributesJSON,
                                                 std::string_view contentStateJSON) const {
        return m_reencode(attributesJSON, contentStateJSON);
    }

private:
    // Both documents through the record's own decoding, the attributes first.
    template <class Attributes>
    static Foundation::Result<ActivityViewContext<Attributes>>
    decodeContext(std::string_view attributesJSON, std::string_view contentStateJSON) {
        const ActivityKit::JSONDecoder decoder;
        auto attributes = decoder.decode<Attributes>(attributesJSON);
        if (!attributes.ok())
            return attributes.error();
        auto state = decoder.decode<typename Attributes::ContentState>(contentStateJSON);
        if (!state.ok())
            return state.error();
        return ActivityViewContext<Attributes>{std::move(state).value(),
                                               std::move(attributes).value()};
    }

    std::function<Foundation::Result<ActivityPresentation>(std::string_view, std::string_view)>
        m_present;
    std::function<Foundation::Result<EncodedActivity>(std::string_view, std::string_view)>
        m_reencode;
};

} // namespace WidgetKit
