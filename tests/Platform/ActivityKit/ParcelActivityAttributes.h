#pragma once
// A Live Activity record of the tests' own, a parcel on its way, written the
// way a record's own code writes itself through the keyed coder. It holds one
// entry of every kind a keyed container writes, and none of its names is the
// widgets extension's, so the coder's tests cannot pass by knowing that record.
// Shared by the ActivityKit and WidgetKit tests.
//
// Both of its records code their fields from one list, eachField (field and
// key, in wire order): encoding stops at the coder's first error, and
// decoding passes on the error of the first entry that cannot be read.

#include <ActivityKit/ActivityAttributes.h>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace ParcelCoding {

template <class Record>
Foundation::Status encodeFields(const Record& record, ActivityKit::Encoder& encoder) {
    auto keyed = encoder.container<typename Record::CodingKeys>();
    Foundation::Status status = Foundation::Status::success();
    Record::eachField(record, [&](const auto& field, typename Record::CodingKeys key) {
        status = keyed.encode(field, key);
        return status.ok();
    });
    return status;
}

template <class Record>
Foundation::Result<Record> decodeFields(const ActivityKit::Decoder& decoder) {
    const auto keyed = decoder.container<typename Record::CodingKeys>();
    if (!keyed.ok())
        return keyed.error();
    Record record;
    std::optional<Foundation::NSError> failure;
    Record::eachField(record, [&](auto& field, typename Record::CodingKeys key) {
        auto read = keyed.value().template decode<std::remove_cvref_t<decltype(field)>>(key);
        if (!read.ok()) {
            failure = read.error();
            return false;
        }
        field = std::move(read).value();
        return true;
    });
    if (failure)
        return *failure;
    return record;
}

} // namespace ParcelCoding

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

        // Visits each field with its key while the visit returns true.
        template <class Self, class Visit> static void eachField(Self& self, Visit&& visit) {
            (void)(visit(self.courier, CodingKeys::courier) &&
                   visit(self.stopsLeft, CodingKeys::stopsLeft) &&
                   visit(self.weightKilograms, CodingKeys::weightKilograms) &&
                   visit(self.expectedArrival, CodingKeys::expectedArrival) &&
                   visit(self.delivered, CodingKeys::delivered));
        }
        Foundation::Status encode(ActivityKit::Encoder& encoder) const {
            return ParcelCoding::encodeFields(*this, encoder);
        }
        static Foundation::Result<ContentState> decode(const ActivityKit::Decoder& decoder) {
            return ParcelCoding::decodeFields<ContentState>(decoder);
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

    template <class Self, class Visit> static void eachField(Self& self, Visit&& visit) {
        (void)visit(self.trackingNumber, CodingKeys::trackingNumber);
    }
    Foundation::Status encode(ActivityKit::Encoder& encoder) const {
        return ParcelCoding::encodeFields(*this, encoder);
    }
    static Foundation::Result<ParcelActivityAttributes>
    decode(const ActivityKit::Decoder& decoder) {
        return ParcelCoding::decodeFields<ParcelActivityAttributes>(decoder);
    }
};

static_assert(ActivityKit::ActivityAttributes<ParcelActivityAttributes>);
