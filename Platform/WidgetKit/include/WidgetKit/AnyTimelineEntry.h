#pragma once
// A timeline entry as the widget system sees it, without the extension's
// types: its date, and its view, built afresh through the configuration's
// content each time it is asked for. The entry itself stays inside, shared
// and never changed, so copies are cheap values.

#include <Foundation/Date.h>
#include <Foundation/Mirror.h>
#include <SwiftUI/View.h>
#include <WidgetKit/Timeline.h>
#include <memory>
#include <optional>
#include <typeinfo>

namespace WidgetKit {

class AnyTimelineEntry {
public:
    // The entry and the content that draws it.
    struct Model {
        virtual ~Model() = default;
        virtual SwiftUI::View view() const = 0;
        virtual const std::type_info& entryType() const = 0;
        virtual const void* entry() const = 0;
        // The entry's properties, when its type shows them (CustomReflectable).
        virtual std::optional<Foundation::Mirror> mirror() const = 0;
    };

    AnyTimelineEntry(Foundation::Date date, std::shared_ptr<const Model> model)
        : date(date), m_model(std::move(model)) {}

    Foundation::Date date;

    SwiftUI::View view() const { return m_model->view(); }
    std::optional<Foundation::Mirror> mirror() const { return m_model->mirror(); }

    // The entry itself, for code that knows its type (tests); null for any
    // other type.
    template <class Entry> const Entry* entryAs() const {
        if (m_model->entryType() != typeid(Entry))
            return nullptr;
        return static_cast<const Entry*>(m_model->entry());
    }

private:
    std::shared_ptr<const Model> m_model;
};

using AnyTimeline = Timeline<AnyTimelineEntry>;

} // namespace WidgetKit
