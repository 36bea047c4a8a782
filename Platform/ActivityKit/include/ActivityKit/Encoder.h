#pragma once
// The encoding side of the keyed coder. A record's own code writes itself,
// entry by entry, through a keyed container named by its CodingKeys:
//
//   Foundation::Status encode(ActivityKit::Encoder& encoder) const {
//       auto container = encoder.container<CodingKeys>();
//       if (auto error = container.encode(styleName, CodingKeys::styleName))
//           return error;
//       ...
//       return std::nullopt;
//   }
//
// Entries are written in the order the record writes them; writing a key
// again replaces its value. A container writes String (std::string), Int
// (std::int64_t), Bool, Double and Date values; the encoder's date strategy
// decides a Date's form. A value that JSON cannot hold (a non-finite number,
// text that is not UTF-8) is refused with an invalidValue error and nothing
// is written for it.
//
// An Encoder and its containers live only while JSONEncoder::encode runs and
// belong to the thread that runs it.

#include <ActivityKit/CodingKey.h>
#include <Foundation/Date.h>
#include <Foundation/Result.h>
#include <concepts>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace ActivityKit {

class Encoder;

// Date's own encoding, the default, is the number of seconds since
// 2001-01-01 00:00:00 UTC.
enum class DateEncodingStrategy { deferredToDate, secondsSince1970, millisecondsSince1970 };

// A record that writes itself: `Foundation::Status encode(Encoder&) const`.
template <class T>
concept Encodable = requires(const T& value, Encoder& encoder) {
    { value.encode(encoder) } -> std::same_as<Foundation::Status>;
};

// The values a keyed container writes directly.
template <class T>
concept EncodableValue = std::same_as<T, std::string> || std::same_as<T, std::int64_t> ||
    std::same_as<T, bool> || std::same_as<T, double> || std::same_as<T, Foundation::Date>;

// A keyed container addressed by the keys' string forms; KeyedEncodingContainer
// is its typed face.
class StringKeyedEncodingContainer {
public:
    Foundation::Status encode(const std::string& value, std::string_view key);
    Foundation::Status encode(std::int64_t value, std::string_view key);
    Foundation::Status encode(bool value, std::string_view key);
    Foundation::Status encode(double value, std::string_view key);
    Foundation::Status encode(Foundation::Date value, std::string_view key);

private:
    friend class Encoder;
    StringKeyedEncodingContainer(nlohmann::ordered_json& object, const Encoder& encoder)
        : m_object(&object), m_encoder(&encoder) {}

    Foundation::Status put(std::string_view key, nlohmann::ordered_json value);

    nlohmann::ordered_json* m_object;
    const Encoder* m_encoder;
};

template <CodingKey Key> class KeyedEncodingContainer {
public:
    // encode(_:forKey:).
    template <EncodableValue T> Foundation::Status encode(const T& value, Key key) {
        return m_container.encode(value, stringValue(key));
    }

private:
    friend class Encoder;
    explicit KeyedEncodingContainer(StringKeyedEncodingContainer container)
        : m_container(container) {}
    StringKeyedEncodingContainer m_container;
};

class Encoder {
public:
    // container(keyedBy:): the value being encoded becomes a keyed container
    // (an object); asking again gives the same one.
    template <CodingKey Key> KeyedEncodingContainer<Key> container() {
        return KeyedEncodingContainer<Key>(keyedContainer());
    }

    DateEncodingStrategy dateEncodingStrategy() const { return m_dateEncodingStrategy; }

    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

private:
    friend class JSONEncoder;
    Encoder(nlohmann::ordered_json& node, DateEncodingStrategy dateEncodingStrategy)
        : m_node(&node), m_dateEncodingStrategy(dateEncodingStrategy) {}

    StringKeyedEncodingContainer keyedContainer();

    nlohmann::ordered_json* m_node;
    DateEncodingStrategy m_dateEncodingStrategy;
};

} // namespace ActivityKit
