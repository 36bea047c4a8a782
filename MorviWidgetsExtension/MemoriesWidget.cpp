/*
 * Joins the provider and the entry view in one static configuration, and picks the gallery's name
 * and description by language when body runs.
 */
#include "MemoriesWidget.h"

#include "IsRussian.h"
#include "MemoriesProvider.h"
#include "MemoriesWidgetEntryView.h"

#include <WidgetKit/StaticConfiguration.h>
#include <WidgetKit/WidgetFamily.h>

using SwiftUI::LocalizedStringKey;
using WidgetKit::StaticConfiguration;
using WidgetKit::WidgetFamily;

WidgetKit::WidgetConfiguration MemoriesWidget::body() const {
    // Searches 15 years back for at most 12 photos, with up to 6 entries a timeline: six or more
    // photos lie 24 / 6 = 4 hours apart, three lie 8 hours apart.
    const MemoriesProvider provider{15, 12, 6, UIKit::CGSize{800.0, 800.0}};
    return StaticConfiguration(
               kind, provider,
               [](const MemoriesEntry& entry) { return MemoriesWidgetEntryView{entry}; })
        .configurationDisplayName(LocalizedStringKey(isRussian() ? "Воспоминания" : "Memories"))
        .description(LocalizedStringKey(isRussian() ? "Случайное фото из этого дня много лет назад."
                                                    : "A random photo from this day, years ago."))
        .supportedFamilies({WidgetFamily::systemSmall, WidgetFamily::systemMedium});
}
