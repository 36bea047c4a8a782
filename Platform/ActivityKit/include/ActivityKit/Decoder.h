#pragma once
// The decoding side of the keyed coder. A record's own code reads itself,
// entry by entry, from a keyed container named by its CodingKeys (the C++
// form of init(from:) is a static decode that returns the record or the
// coder's error):
//
//   static Foundation::Result<ContentState> decode(const ActivityKit::Decoder& decoder) {
//       const auto container = decoder.container<CodingKeys>();
//       if (!container)
//           return container.error();
//       const auto styleName = container.value().decode<std::string>(CodingKeys::styleName);
//       if (!styleName)
//           return styleName.error();
//       ...
//   }
//
// Every entry read with decode is required: a missing key, null, or a value
// of another type fails with an error that names the key (CodingError.h).
// Keys match exactly, case included; entries under other keys are not read.
// Int is std::int64_t and takes only numbers with an integral value in its
// range (1.0 and 1e3 do, 1.5 and 2^63 do not); Double takes any finite
// number; Bool takes only true and false, never 0 or 1; String takes only
// strings; a Date is read as the decoder's date strategy says.
//
// A Decoder and its containers share the parsed document; they are values
// that may be copied and read from any thread.

#include <ActivityKit/CodingKey.h>
#include <Foundation/Date.h>
#include <Foundation/Result.h>
#include <concepts>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace ActivityKit {

class Decoder;

// Date's own decoding, the default, reads the number of seconds since
// 2001-01-01 00:00:00 UTC.
enum class DateDecodingStrategy { deferredToDate, secondsSince1970, millisecondsSince1970 };

// A record that reads itself:
// `static Foundation::Result<T> decode(const Decoder&)`.
template <class T>
concept Decodable = requires(const Decoder& decoder) {
    { T::decode(decoder) } -> std::same_as<Foundation::Result<T>>;
};

// The values a keyed container reads directly.
template <class T>
concept DecodableValue = std::same_as<T, std::string> || std::same_as<T, std::int64_t> ||
    std::same_as<T, bool> || std::same_as<T, double> || std::same_as<T, Foundation::Date>;

// A keyed container addressed by the keys' string forms; KeyedDecodingContainer
// is its typed face.
class StringKeyedDecodingContainer {
public:
    bool contains(std::string_view key) const;
    // The keys of the object, in the order the data gives them.
    std::vector<std::string> allKeys() const;

    Foundation::Result<std::string> decodeString(std::string_view key) const;
    Foundation::Result<std::int64_t> decodeInt64(std::string_view key) const;
    Foundation::Result<bool> decodeBool(std::string_view key) const;
    Foundation::Result<double> decodeDouble(std::string_view key) const;
    Foundation::Result<Foundation::Date> decodeDate(std::string_view key) const;

private:
    friend class Decoder;
    StringKeyedDecodingContainer(std::shared_ptr<const nlohmann::ordered_json> document,
                                 const nlohmann::ordered_json& object,
                                 DateDecodingStrategy dateDecodingStrategy)
        : m_document(std::move(document)), m_object(&object),
          m_dateDecodingStrategy(dateDecodingStrategy) {}

    // The entry under key, or the error for a missing or null one.
    Foundation::Result<const nlohmann::ordered_json*> entry(std::string_view key,
                                                            const char* expected) const;

    std::shared_ptr<const nlohmann::ordered_json> m_document;
    const nlohmann::ordered_json* m_object;
    DateDecodingStrategy m_dateDecodingStrategy;
};

template <CodingKey Key> class KeyedDecodingContainer {
public:
    // decode(_:forKey:).
    template <DecodableValue T> Foundation::Result<T> decode(Key key) const {
        const auto name = stringValue(key);
        if constexpr (std::same_as<T, std::string>)
            return m_container.decodeString(name);
        else if constexpr (std::same_as<T, std::int64_t>)
            return m_container.decodeInt64(name);
        else if constexpr (std::same_as<T, bool>)
            return m_container.decodeBool(name);
        else if constexpr (std::same_as<T, double>)
            return m_container.decodeDouble(name);
        else
            return m_container.decodeDate(name);
    }

    bool contains(Key key) const { return m_container.contains(stringValue(key)); }

    // The keys of the data that name one of Key's cases, in the data's order.
    std::vector<Key> allKeys() const {
        std::vector<Key> keys;
        for (const auto& name : m_container.allKeys())
            if (const auto key = codingKeyWithStringValue<Key>(name))
                keys.push_back(*key);
        return keys;
    }

private:
    friend class Decoder;
    explicit KeyedDecodingContainer(StringKeyedDecodingContainer container)
        : m_container(std::move(container)) {}
    StringKeyedDecodingContainer m_container;
};

class Decoder {
public:
    // container(keyedBy:): fails unless the value is a keyed container (an
    // object).
    template <CodingKey Key> Foundation::Result<KeyedDecodingContainer<Key>> container() const {
        auto keyed = keyedContainer();
        if (!keyed.ok())
            return keyed.error();
        return KeyedDecodingContainer<Key>(std::move(keyed).value());
    }

    DateDecodingStrategy dateDecodingStrategy() const { return m_dateDecodingStrategy; }

private:
    friend class JSONDecoder;
    Decoder(std::shared_ptr<const nlohmann::ordered_json> document,
            DateDecodingStrategy dateDecodingStrategy)
        : m_document(std::move(document)), m_dateDecodingStrategy(dateDecodingStrategy) {}

    Foundation::Result<StringKeyedDecodingContainer> keyedContainer() const;

    std::shared_ptr<const nlohmann::ordered_json> m_document;
    DateDecodingStrategy m_dateDecodingStrategy;
};

} // namespace ActivityKit
