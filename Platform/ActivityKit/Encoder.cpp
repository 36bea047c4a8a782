/*
 * Writes a record's entries into a JSON object. Encoder::keyedContainer makes the encoder's node
 * an object and returns a container over it, whose encode overloads store their values through
 * put(). Strings and doubles are checked before they are stored, so a refused value leaves the
 * object as it was. Dates are turned into a number first and then take the double path.
 */
#include "CodingErrors.h"

#include <ActivityKit/Encoder.h>
#include <cmath>

namespace ActivityKit {
namespace {

// Called for non-finite values only. NaN needs its own test first: it compares false with 0 and
// would otherwise read as "-inf".
std::string numberText(double value) {
    if (std::isnan(value))
        return "nan";
    return value > 0 ? "inf" : "-inf";
}

} // namespace

StringKeyedEncodingContainer Encoder::keyedContainer() {
    // A node that is already an object keeps its entries, so asking for a container twice adds to
    // the same object. Making the object here also lets a record without entries encode as {},
    // where a root left null is refused by JSONEncoder.
    if (!m_node->is_object())
        *m_node = nlohmann::ordered_json::object();
    return StringKeyedEncodingContainer(*m_node, *this);
}

// A key written twice keeps its first position in the object and takes the later value.
Foundation::Status StringKeyedEncodingContainer::put(std::string_view key,
                                                     nlohmann::ordered_json value) {
    (*m_object)[std::string(key)] = std::move(value);
    return Foundation::Status::success();
}

Foundation::Status StringKeyedEncodingContainer::encode(const std::string& value,
                                                        std::string_view key) {
    // JSON text is UTF-8; find out now, while the key is known, rather than
    // when the whole document is written.
    try {
        (void)nlohmann::ordered_json(value).dump();
    } catch (const nlohmann::json::exception&) {
        return CodingErrors::invalidValue(key, "the string is not valid UTF-8");
    }
    return put(key, value);
}

Foundation::Status StringKeyedEncodingContainer::encode(std::int64_t value, std::string_view key) {
    return put(key, value);
}

Foundation::Status StringKeyedEncodingContainer::encode(bool value, std::string_view key) {
    return put(key, value);
}

Foundation::Status StringKeyedEncodingContainer::encode(double value, std::string_view key) {
    if (!std::isfinite(value))
        return CodingErrors::invalidValue(key, numberText(value) +
                                                   " cannot be written as a JSON number");
    return put(key, value);
}

Foundation::Status StringKeyedEncodingContainer::encode(Foundation::Date value,
                                                        std::string_view key) {
    double number = 0;
    switch (m_encoder->dateEncodingStrategy()) {
    case DateEncodingStrategy::deferredToDate:
        number = value.timeIntervalSinceReferenceDate();
        break;
    case DateEncodingStrategy::secondsSince1970:
        number = value.timeIntervalSince1970();
        break;
    case DateEncodingStrategy::millisecondsSince1970:
        number = value.timeIntervalSince1970() * 1000;
        break;
    }
    // The double overload adds the finite check, so a date with an infinite interval is refused
    // under its key. In milliseconds, a date 1.5 seconds after 1970 arrives here as 1500.
    return encode(number, key);
}

} // namespace ActivityKit
