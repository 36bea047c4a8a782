#pragma once
// A Live Activity record of the tests' own, a parcel on its way, written the
// way a record's own code writes itself through the keyed coder. It holds one
// entry of every kind a keyed container writes, and none of its names is the
// widgets extension's, so the coder's tests cannot pass by knowing that record.
// Shared by the ActivityKit and WidgetKit tests.

#include <ActivityKit/ActivityAttributes.h>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

struct ParcelActivityAttributes {
    struct ContentState {
        std::string courier;
        std::int64_t stopsLeft = 0;
        double weightKilograms = 0;
        Foundation::Date expectedArrival;
        bool delivered = false;

        enum class CodingKeys { courier, stopsLeft, weightKilograms, expectedArrival, delivered };
        friend constexpr auto codingKeyNames(CodingKeys) {
            return std::array<std::string_view, 5>{"courier", "stopsLeft", "weightKilograms",
                                                   "expectedArrival", "delivered"};
        }

        Foundation::Status encode(ActivityKit::Encoder& encoder) const {
            auto container = encoder.container<CodingKeys>();
            if (auto error = container.encode(courier, CodingKeys::courier); !error.ok())
                return error;
            if (auto error = container.encode(stopsLeft, CodingKeys::stopsLeft); !error.ok())
                return error;
            if (auto error = container.encode(weightKilograms, CodingKeys::weightKilograms);
                !error.ok())
                return error;
            if (auto error = container.encode(expectedArrival, CodingKeys::expectedArrival);
                !error.ok())
                return error;
            return container.encode(delivered, CodingKeys::delivered);
        }

        static Foundation::Result<ContentState> decode(const ActivityKit::Decoder& decoder) {
            const auto container = decoder.container<CodingKeys>();
            if (!container.ok())
                return container.error();
            const auto& keyed = container.value();
            auto courier = keyed.decode<std::string>(CodingKeys::courier);
            if (!courier.ok())
                return courier.error();
            const auto stopsLeft = keyed.decode<std::int64_t>(CodingKeys::stopsLeft);
            if (!stopsLeft.ok())
                return stopsLeft.error();
            const auto weight = keyed.decode<double>(CodingKeys::weightKilograms);
            if (!weight.ok())
                return weight.error();
            const auto arrival = keyed.decode<Foundation::Date>(CodingKeys::expectedArrival);
            if (!arrival.ok())
                return arrival.error();
            const auto delivered = keyed.decode<bool>(CodingKeys::delivered);
            if (!delivered.ok())
                return delivered.error();
            return ContentState{std::move(courier).value(), stopsLeft.value(), weight.value(),
                                arrival.value(), delivered.value()};
        }

        void hash(ActivityKit::Hasher& hasher) const {
            hasher.combine(courier);
            hasher.combine(stopsLeft);
            // By its bits, with -0 made 0: the two weights are equal.
            hasher.combine(std::bit_cast<std::int64_t>(weightKilograms + 0.0));
            hasher.combine(expectedArrival);
            hasher.combine(delivered);
        }

        bool operator==(const ContentState&) const = default;
    };

    std::string trackingNumber;

    enum class CodingKeys { trackingNumber };
    friend constexpr auto codingKeyNames(CodingKeys) {
        return std::array<std::string_view, 1>{"trackingNumber"};
    }

    Foundation::Status encode(ActivityKit::Encoder& encoder) const {
        return encoder.container<CodingKeys>().encode(trackingNumber, CodingKeys::trackingNumber);
    }

    static Foundation::Result<ParcelActivityAttributes>
    decode(const ActivityKit::Decoder& decoder) {
        const auto container = decoder.container<CodingKeys>();
        if (!container.ok())
            return container.error();
        auto trackingNumber = container.value().decode<std::string>(CodingKeys::trackingNumber);
        if (!trackingNumber.ok())
            return trackingNumber.error();
        return ParcelActivityAttributes{std::move(trackingNumber).value()};
    }
};

static_assert(ActivityKit::ActivityAttributes<ParcelActivityAttributes>);
