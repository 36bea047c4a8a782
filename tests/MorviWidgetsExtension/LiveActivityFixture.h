#pragma once
// What the Live Activity's tests share: a language to draw in for a scope,
// and an activity's context made from its state.

#include "MorviWidgetsLiveActivity.h"

#include <Foundation/Date.h>
#include <Foundation/Locale.h>
#include <Foundation/LocaleSource.h>
#include <Foundation/ServiceOverride.h>
#include <cstdint>
#include <string>
#include <utility>

namespace LiveActivityTesting {

inline const Foundation::Date kStart =
    Foundation::Date::withTimeIntervalSinceReferenceDate(740000000);

// The current locale is identifier's while the override lives.
inline Foundation::ServiceOverride<Foundation::LocaleSource> speaking(const char* identifier) {
    return Foundation::ServiceOverride<Foundation::LocaleSource>(
        Foundation::FixedLocaleSource::make(Foundation::Locale(identifier), {}));
}

inline MorviWidgetsLiveActivity::Context activity(std::string styleName, std::int64_t seconds,
                                                  bool completed,
                                                  Foundation::Date startTime = kStart,
                                                  std::string taskId = "task-7") {
    return {{std::move(styleName), seconds, startTime, completed}, {std::move(taskId)}};
}

} // namespace LiveActivityTesting
