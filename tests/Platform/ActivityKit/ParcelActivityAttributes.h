#pragma once
// A Live Activity record of the shape the main app publishes, written the way
// a record's own code writes itself through the keyed coder. Shared by the
// ActivityKit and WidgetKit tests.

#include <ActivityKit/ActivityAttributes.h>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct SampleActivityAttributes {
    struct ContentState {
        std::string styleName;
        std::int64_t estimatedSecondsRemaining = 0;
        Foundation::Date startTime;
        bool isCompleted = false;

        enum class CodingKeys { styleName, estimatedSecondsRemaining, startTime, isCompleted };
        friend constexpr auto codingKeyNames(CodingKeys) {
            return std::array<std::string_view, 4>{"styleName", "estimatedSecondsRemaining",
                                                   "startTime", "isCompleted"};
        }

        Foundation::Status encode(ActivityKit::Encoder& encoder) const {
            auto container = encoder.container<CodingKeys>();
            if (auto error = container.encode(styleName, CodingKeys::styleName))
                return error;
            if (auto error = container.encode(estimatedSecondsRemaining,
                                              CodingKeys::estimatedSecondsRemaining))
                return error;
            if (auto error = container.encode(startTime, CodingKeys::startTime))
                return error;
            return container.encode(isCompleted, CodingKeys::isCompleted);
        }

        static Foundation::Result<ContentState> decode(const ActivityKit::Decoder& decoder) {
            const auto container = decoder.container<CodingKeys>();
            if (!container)
                return container.error();
            const auto& keyed = container.value();
            auto styleName = keyed.decode<std::string>(CodingKeys::styleName);
            if (!styleName)
                return styleName.error();
            const auto seconds = keyed.decode<std::int64_t>(CodingKeys::estimatedSecondsRemaining);
            if (!seconds)
                return seconds.error();
            const auto startTime = keyed.decode<Foundation::Date>(CodingKeys::startTime);
            if (!startTime)
                return startTime.error();
            const auto isCompleted = keyed.decode<bool>(CodingKeys::isCompleted);
            if (!isCompleted)
                return isCompleted.error();
            return ContentState{std::move(styleName).value(), seconds.value(), startTime.value(),
                                isCompleted.value()};
        }

        void hash(ActivityKit::Hasher& hasher) const {
            hasher.combine(styleName);
            hasher.combine(estimatedSecondsRemaining);
            hasher.combine(startTime);
            hasher.combine(isCompleted);
        }

        bool operator==(const ContentState&) const = default;
    };

    std::string taskId;

    enum class CodingKeys { taskId };
    friend constexpr auto codingKeyNames(CodingKeys) {
        return std::array<std::string_view, 1>{"taskId"};
    }

    Foundation::Status encode(ActivityKit::Encoder& encoder) const {
        return encoder.container<CodingKeys>().encode(taskId, CodingKeys::taskId);
    }

    static Foundation::Result<SampleActivityAttributes>
    decode(const ActivityKit::Decoder& decoder) {
        const auto container = decoder.container<CodingKeys>();
        if (!container)
            return container.error();
        auto taskId = container.value().decode<std::string>(CodingKeys::taskId);
        if (!taskId)
            return taskId.error();
        return SampleActivityAttributes{std::move(taskId).value()};
    }
};

static_assert(ActivityKit::ActivityAttributes<SampleActivityAttributes>);
