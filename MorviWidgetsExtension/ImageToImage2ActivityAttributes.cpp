#include "ImageToImage2ActivityAttributes.h"

#include "IsRussian.h"

#include <ActivityKit/Decoder.h>
#include <ActivityKit/Encoder.h>
#include <ActivityKit/Hasher.h>
#include <string>
#include <utility>

using ActivityKit::Decoder;
using ActivityKit::Encoder;
using ActivityKit::Hasher;
using Foundation::Date;
using Foundation::Result;
using Foundation::Status;
using SwiftUI::Color;

using ContentState = ImageToImage2ActivityAttributes::ContentState;

Status ImageToImage2ActivityAttributes::encode(Encoder& encoder) const {
    auto container = encoder.container<CodingKeys>();
    return container.encode(taskId, CodingKeys::taskId);
}

Result<ImageToImage2ActivityAttributes>
ImageToImage2ActivityAttributes::decode(const Decoder& decoder) {
    const auto container = decoder.container<CodingKeys>();
    if (!container.ok())
        return container.error();
    auto taskId = container.value().decode<std::string>(CodingKeys::taskId);
    if (!taskId.ok())
        return taskId.error();
    return ImageToImage2ActivityAttributes{std::move(taskId).value()};
}

// Each entry stops the encoding at the coder's first error, so the main app
// never receives a state with an entry silently left out.
Status ContentState::encode(Encoder& encoder) const {
    auto container = encoder.container<CodingKeys>();
    if (auto error = container.encode(styleName, CodingKeys::styleName); !error.ok())
        return error;
    if (auto error =
            container.encode(estimatedSecondsRemaining, CodingKeys::estimatedSecondsRemaining);
        !error.ok())
        return error;
    if (auto error = container.encode(startTime, CodingKeys::startTime); !error.ok())
        return error;
    return container.encode(isCompleted, CodingKeys::isCompleted);
}

// Every entry is required and read in field order, so the error passed on is
// the first entry's that failed; nothing has a default.
Result<ContentState> ContentState::decode(const Decoder& decoder) {
    const auto container = decoder.container<CodingKeys>();
    if (!container.ok())
        return container.error();
    const auto& keyed = container.value();
    auto styleName = keyed.decode<std::string>(CodingKeys::styleName);
    if (!styleName.ok())
        return styleName.error();
    const auto estimatedSecondsRemaining =
        keyed.decode<std::int64_t>(CodingKeys::estimatedSecondsRemaining);
    if (!estimatedSecondsRemaining.ok())
        return estimatedSecondsRemaining.error();
    const auto startTime = keyed.decode<Date>(CodingKeys::startTime);
    if (!startTime.ok())
        return startTime.error();
    const auto isCompleted = keyed.decode<bool>(CodingKeys::isCompleted);
    if (!isCompleted.ok())
        return isCompleted.error();
    return ContentState{std::move(styleName).value(), estimatedSecondsRemaining.value(),
                        startTime.value(), isCompleted.value()};
}

void ContentState::hash(Hasher& hasher) const {
    hasher.combine(styleName);
    hasher.combine(estimatedSecondsRemaining);
    hasher.combine(startTime);
    hasher.combine(isCompleted);
}

std::string remainingText(std::int64_t seconds) {
    const bool russian = isRussian();
    if (seconds < 1)
        return russian ? "Завершается..." : "Finishing...";
    // Always in seconds: the main app's estimate is short, and the number is
    // shown exactly as it was published.
    return "~" + std::to_string(seconds) + (russian ? " сек" : "s");
}

std::string activityTitle(bool completed) {
    if (completed)
        return isRussian() ? "Готово!" : "Done!";
    return isRussian() ? "Генерация изображения" : "Generating image";
}

StatusSymbol statusSymbol(bool completed) {
    if (completed)
        return {"checkmark.circle.fill", Color::green};
    return {"photo.on.rectangle.angled", Color::blue};
}
