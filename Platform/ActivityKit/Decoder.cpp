/*
 * Reads typed values out of a parsed JSON object. Decoder::keyedContainer first checks that the
 * root is an object, then hands out a container that shares ownership of the document and points
 * into it. Each typed read goes through entry(), which rejects missing and null entries, and then
 * checks the JSON kind before converting. Failures come back as Result errors built by
 * CodingErrors. Reads leave the document unchanged, so entries can be read in any order and more
 * than once.
 */
#include "CodingErrors.h"

#include <ActivityKit/Decoder.h>
#include <cmath>
#include <limits>

namespace ActivityKit {

Foundation::Result<StringKeyedDecodingContainer> Decoder::keyedContainer() const {
    if (!m_document->is_object())
        return CodingErrors::typeMismatch("", "a keyed container", *m_document);
    // The document is passed twice: the shared pointer keeps it alive, and the reference names the
    // object to read, here the root itself. The container can therefore outlive this Decoder.
    return StringKeyedDecodingContainer(m_document, *m_document, m_dateDecodingStrategy);
}

bool StringKeyedDecodingContainer::contains(std::string_view key) const {
    // True for a key whose value is null as well, though decoding such an entry fails with
    // valueNotFound.
    return m_object->contains(key);
}

std::vector<std::string> StringKeyedDecodingContainer::allKeys() const {
    std::vector<std::string> keys;
    for (const auto& item : m_object->items())
        keys.push_back(item.key());
    return keys;
}

Foundation::Result<const nlohmann::ordered_json*>
StringKeyedDecodingContainer::entry(std::string_view key, const char* expected) const {
    const auto found = m_object->find(key);
    // A missing key has to be settled first: found is then the end iterator and must not be
    // dereferenced by the null test below.
    if (found == m_object->end())
        return CodingErrors::keyNotFound(key);
    if (found->is_null())
        return CodingErrors::valueNotFound(key, expected);
    // Points into the shared document, so it stays valid for as long as a decoder or container
    // holds that document.
    return &*found;
}

Foundation::Result<std::string>
StringKeyedDecodingContainer::decodeString(std::string_view key) const {
    const auto value = entry(key, "String");
    if (!value.ok())
        return value.error();
    if (!value.value()->is_string())
        return CodingErrors::typeMismatch(key, "String", *value.value());
    return value.value()->get<std::string>();
}

Foundation::Result<std::int64_t>
StringKeyedDecodingContainer::decodeInt64(std::string_view key) const {
    const auto value = entry(key, "Int");
    if (!value.ok())
        return value.error();
    const auto& number = *value.value();
    // is_number_integer() holds for unsigned numbers too, so the second test leaves just those
    // stored as signed, which fit an Int by construction.
    if (number.is_number_integer() && !number.is_number_unsigned())
        return number.get<std::int64_t>();
    if (number.is_number_unsigned()) {
        const auto unsignedValue = number.get<std::uint64_t>();
        // 9223372036854775807 passes and 9223372036854775808 is refused. The comparison is made
        // unsigned because casting the latter first would turn it negative.
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return CodingErrors::numberDoesNotFit(key, number, "Int");
        return static_cast<std::int64_t>(unsignedValue);
    }
    if (number.is_number_float()) {
        // As the platform does: a number written with a fraction or an
        // exponent is taken when its value is exactly an Int. The parser also
        // gives a double for an integer beyond 64 bits, which may round to
        // exactly -2^63; Int.min written as an integer is read as one, so a
        // double of -2^63 is refused with the rest of what lies outside.
        const double real = number.get<double>();
        constexpr double kTwoTo63 = 9223372036854775808.0;
        // 1e3 passes and gives 1000, 1.5 fails the trunc test, and 2^63, one past the largest Int,
        // fails the upper bound. The range has to be tested before the cast, which is undefined
        // for a double outside it.
        if (std::isfinite(real) && std::trunc(real) == real && real > -kTwoTo63 && real < kTwoTo63)
            return static_cast<std::int64_t>(real);
        return CodingErrors::numberDoesNotFit(key, number, "Int");
    }
    return CodingErrors::typeMismatch(key, "Int", number);
}

Foundation::Result<bool> StringKeyedDecodingContainer::decodeBool(std::string_view key) const {
    const auto value = entry(key, "Bool");
    if (!value.ok())
        return value.error();
    if (!value.value()->is_boolean())
        return CodingErrors::typeMismatch(key, "Bool", *value.value());
    return value.value()->get<bool>();
}

Foundation::Result<double> StringKeyedDecodingContainer::decodeDouble(std::string_view key) const {
    const auto value = entry(key, "Double");
    if (!value.ok())
        return value.error();
    const auto& number = *value.value();
    if (!number.is_number())
        return CodingErrors::typeMismatch(key, "Double", number);
    // Integers are taken as well, so 3 gives 3.0; one beyond 2^53 may be rounded to a nearby
    // double.
    const double real = number.get<double>();
    if (!std::isfinite(real))
        return CodingErrors::numberDoesNotFit(key, number, "Double");
    return real;
}

Foundation::Result<Foundation::Date>
StringKeyedDecodingContainer::decodeDate(std::string_view key) const {
    const auto value = entry(key, "Date");
    if (!value.ok())
        return value.error();
    const auto& number = *value.value();
    if (!number.is_number())
        return CodingErrors::typeMismatch(key, "Date", number);
    const double real = number.get<double>();
    if (!std::isfinite(real))
        return CodingErrors::numberDoesNotFit(key, number, "Date");
    switch (m_dateDecodingStrategy) {
    case DateDecodingStrategy::deferredToDate:
        return Foundation::Date::withTimeIntervalSinceReferenceDate(real);
    case DateDecodingStrategy::secondsSince1970:
        return Foundation::Date::withTimeIntervalSince1970(real);
    case DateDecodingStrategy::millisecondsSince1970:
        // The division is done in double, so 1500 gives 1.5 seconds and the fraction survives.
        return Foundation::Date::withTimeIntervalSince1970(real / 1000);
    }
    // Reached only when the strategy holds a value outside its enumerators; the number is then
    // read as deferredToDate reads it.
    return Foundation::Date::withTimeIntervalSinceReferenceDate(real);
}

} // namespace ActivityKit
