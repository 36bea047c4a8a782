/*
 * Hides a configuration's provider and content types behind a virtual interface, so that callers
 * can hold and query it without templates. The constructor copies the gallery data out and moves
 * the configuration into a typed model. Requests pass through the interface to the provider, and
 * the entries that come back are wrapped together with a shared pointer to the configuration,
 * which draws them later. Copies of the outer class share one immutable model.
 */
#pragma once
// A StaticConfiguration as the widget system (the host) sees it: the
// gallery's data and the provider's three requests, whose entries come back
// as AnyTimelineEntry values that draw themselves. The provider runs on the
// calling thread and calls back as its contract says (TimelineProvider.h).

#include <WidgetKit/AnyTimelineEntry.h>
#include <WidgetKit/StaticConfiguration.h>
#include <WidgetKit/TimelineProviderContext.h>
#include <WidgetKit/WidgetConfigurationInfo.h>
#include <functional>
#include <memory>
#include <vector>

namespace WidgetKit {

class AnyStaticConfiguration {
public:
    template <class Provider, class Content>
    explicit AnyStaticConfiguration(StaticConfiguration<Provider, Content> configuration)
        : m_info(configuration.info()),
          m_model(std::make_shared<const Model<Provider, Content>>(std::move(configuration))) {}

    // The references returned by these getters point into m_info, so they last only as long as
    // this object does.
    const WidgetConfigurationInfo& info() const { return m_info; }
    const std::string& kind() const { return m_info.kind; }
    const std::optional<SwiftUI::LocalizedStringKey>& configurationDisplayName() const {
        return m_info.configurationDisplayName;
    }
    const std::optional<SwiftUI::LocalizedStringKey>& description() const {
        return m_info.description;
    }
    // The families set, or kDefaultSupportedFamilies when none were.
    std::vector<WidgetFamily> supportedFamilies() const;

    AnyTimelineEntry placeholder(const TimelineProviderContext& context) const {
        return m_model->placeholder(context);
    }
    void getSnapshot(const TimelineProviderContext& context,
                     std::function<void(AnyTimelineEntry)> completion) const {
        m_model->getSnapshot(context, std::move(completion));
    }
    void getTimeline(const TimelineProviderContext& context,
                     std::function<void(AnyTimeline)> completion) const {
        m_model->getTimeline(context, std::move(completion));
    }

private:
    // The requests with the provider's and entry's types removed; m_model calls the typed model
    // through it.
    struct Concept {
        virtual ~Concept() = default;
        virtual AnyTimelineEntry placeholder(const TimelineProviderContext& context) const = 0;
        virtual void getSnapshot(const TimelineProviderContext& context,
                                 std::function<void(AnyTimelineEntry)> completion) const = 0;
        virtual void getTimeline(const TimelineProviderContext& context,
                                 std::function<void(AnyTimeline)> completion) const = 0;
    };

    // Implements the requests for one pair of provider and content types. Its only data is a
    // shared pointer, so copying a model does not copy the provider.
    template <class Provider, class Content> struct Model final : Concept {
        using Configuration = StaticConfiguration<Provider, Content>;
        using Entry = typename Configuration::Entry;

        // One entry with the configuration that draws it; the configuration
        // is shared by every entry this model hands out.
        struct EntryModel final : AnyTimelineEntry::Model {
            EntryModel(Entry entry, std::shared_ptr<const Configuration> configuration)
                : value(std::move(entry)), configuration(std::move(configuration)) {}
            SwiftUI::View view() const override { return configuration->content(value); }
            const std::type_info& entryType() const override { return typeid(Entry); }
            // The untyped address is valid while this model lives. AnyTimelineEntry::entryAs
            // compares entryType() with the requested type before it casts the pointer back.
            const void* entry() const override { return &value; }
            std::optional<Foundation::Mirror> mirror() const override {
                // The branch is chosen at compile time, so an entry type without customMirror()
                // still compiles and gives no mirror.
                if constexpr (Foundation::CustomReflectable<Entry>)
                    return value.customMirror();
                else
                    return std::nullopt;
            }

            Entry value;
            std::shared_ptr<const Configuration> configuration;
        };

        explicit Model(Configuration configuration)
            : configuration(std::make_shared<const Configuration>(std::move(configuration))) {}

        AnyTimelineEntry erase(Entry entry) const {
            // The date is copied out first because the next statement moves the entry, and the
            // order in which call arguments are evaluated is not fixed.
            const Foundation::Date date = entry.date;
            return AnyTimelineEntry(
                date, std::make_shared<const EntryModel>(std::move(entry), configuration));
        }

        AnyTimelineEntry placeholder(const TimelineProviderContext& context) const override {
            return erase(configuration->provider().placeholder(context));
        }

        void getSnapshot(const TimelineProviderContext& context,
                         std::function<void(AnyTimelineEntry)> completion) const override {
            // The callback may outlive this call; it keeps what it needs.
            auto self = std::make_shared<const Model>(*this);
            configuration->provider().getSnapshot(
                context, [self, completion = std::move(completion)](Entry entry) {
                    completion(self->erase(std::move(entry)));
                });
        }

        void getTimeline(const TimelineProviderContext& context,
                         std::function<void(AnyTimeline)> completion) const override {
            // As in getSnapshot, the callback owns a copy of the model, so a late answer can still
            // wrap its entries.
            auto self = std::make_shared<const Model>(*this);
            configuration->provider().getTimeline(
                context, [self, completion = std::move(completion)](Timeline<Entry> timeline) {
                    // Entries are wrapped one by one in the provider's order, and the policy is
                    // handed on as given; a timeline without entries gives an empty list.
                    std::vector<AnyTimelineEntry> entries;
                    entries.reserve(timeline.entries.size());
                    for (auto& entry : timeline.entries)
                        entries.push_back(self->erase(std::move(entry)));
                    completion(AnyTimeline(std::move(entries), timeline.policy));
                });
        }

        // Held jointly with the wrapped entries, so an entry can still draw itself after the model
        // that made it is gone.
        std::shared_ptr<const Configuration> configuration;
    };

    // Must stay declared before m_model: members are initialized in declaration order, and info()
    // has to be read before the constructor moves the configuration away.
    WidgetConfigurationInfo m_info;
    std::shared_ptr<const Concept> m_model;
};

} // namespace WidgetKit
