#pragma once
// The image-generation Live Activity as the main app publishes it: fixed
// attributes (the task's id) and the changing ContentState. Both are a wire
// format shared with the main app: keyed by field name, every entry required,
// written and read in field order. The activity service calls the coding
// operations with the coder it chooses; a failed read produces no record and
// passes the coder's error on.
//
// The three text rules are what the lock screen and the Dynamic Island show
// of a state. remainingText and activityTitle read the language afresh at
// every call; statusSymbol does not depend on it. All of it is plain values,
// safe on any thread.

#include <ActivityKit/ActivityAttributes.h>
#include <Foundation/Date.h>
#include <Foundation/Result.h>
#include <SwiftUI/Color.h>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct ImageToImage2ActivityAttributes {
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

        Foundation::Status encode(ActivityKit::Encoder& encoder) const;
        static Foundation::Result<ContentState> decode(const ActivityKit::Decoder& decoder);

        bool operator==(const ContentState&) const = default;
        void hash(ActivityKit::Hasher& hasher) const;
    };

    std::string taskId;

    enum class CodingKeys { taskId };
    friend constexpr auto codingKeyNames(CodingKeys) {
        return std::array<std::string_view, 1>{"taskId"};
    }

    Foundation::Status encode(ActivityKit::Encoder& encoder) const;
    static Foundation::Result<ImageToImage2ActivityAttributes>
    decode(const ActivityKit::Decoder& decoder);
};

static_assert(ActivityKit::ActivityAttributes<ImageToImage2ActivityAttributes>);

// A system symbol's name and the colour it is tinted with.
struct StatusSymbol {
    std::string systemName;
    SwiftUI::Color tint;

    bool operator==(const StatusSymbol&) const = default;
};

// "~42s" / "~42 сек" while time is left; "Finishing..." / "Завершается..."
// at 0 or less.
std::string remainingText(std::int64_t seconds);

// "Done!" / "Готово!" once completed, else "Generating image" /
// "Генерация изображения".
std::string activityTitle(bool completed);

// A green check mark once completed, else a blue photo symbol.
StatusSymbol statusSymbol(bool completed);
