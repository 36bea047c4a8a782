/*
 * Drives the keyed JSON coder with the parcel record in both directions and compares complete JSON
 * texts, complete records and the code and description of errors. The helper encoded turns a state
 * into text, and the round-trip and date tests hand that text back to a decoder; expectFailures
 * runs a table of bad texts through a default decoder. Small local types with an encode or decode
 * of their own reach parts of the coder that the parcel record does not show. Expected texts are
 * spelled out, so a change of key order, number format or error wording in the coder fails here.
 */
#include "ParcelActivityAttributes.h"

#include <ActivityKit/CodingError.h>
#include <ActivityKit/JSONDecoder.h>
#include <ActivityKit/JSONEncoder.h>
#include <gtest/gtest.h>
#include <limits>

using ActivityKit::JSONDecoder;
using ActivityKit::JSONEncoder;
using State = ParcelActivityAttributes::ContentState;

namespace {

// The quarter second is a binary fraction and the whole number needs only 30 bits, so a double
// holds this value exactly and its text form is exactly 740000000.25.
const Foundation::Date kArrival =
    Foundation::Date::withTimeIntervalSinceReferenceDate(740000000.25);

// Reports a failed encoding with EXPECT, because a fatal ASSERT cannot be used in a function that
// returns a value. The caller then gets an empty string and goes on, so its own comparison or
// decoding fails as well.
std::string encoded(const State& state, const JSONEncoder& encoder = {}) {
    auto data = encoder.encode(state);
    EXPECT_TRUE(data.ok()) << (data.ok() ? "" : data.error().localizedDescription);
    return data.ok() ? std::string(data.value().view()) : std::string();
}

// Decoding that must fail: the error's code and one-line description.
struct FailureCase {
    // Shown through SCOPED_TRACE when the row fails.
    const char* name;
    const char* json;
    long code;
    const char* description;
};

// An ASSERT here leaves only this function: the first row that decodes successfully ends the
// table, while the calling test carries on after the call.
void expectFailures(const std::vector<FailureCase>& cases) {
    for (const auto& testCase : cases) {
        // The rows share the same source lines, so without this trace a failure would not say
        // which row it came from.
        SCOPED_TRACE(testCase.name);
        const auto result = JSONDecoder().decode<State>(testCase.json);
        ASSERT_FALSE(result.ok());
        // Holds for every kind of failure, a missing key as well as a wrong type; only the code
        // and the text tell them apart.
        EXPECT_EQ(result.error().domain, Foundation::NSCocoaErrorDomain);
        EXPECT_EQ(result.error().code, testCase.code);
        EXPECT_EQ(result.error().localizedDescription, testCase.description);
    }
}

} // namespace

// The order comes from ContentState::eachField, which names courier first and delivered last.
// Moving a visit there changes the wire text and fails this comparison, which also allows no white
// space between entries.
TEST(JSONCoder, WritesEntriesInTheRecordsOrderWithDatesAsSecondsSince2001) {
    const State state{"Kurier", 3, 2.5, kArrival, false};
    EXPECT_EQ(
        encoded(state),
        R"({"courier":"Kurier","stopsLeft":3,"weightKilograms":2.5,"expectedArrival":740000000.25,"delivered":false})");
}

TEST(JSONCoder, RoundTripsEveryField) {
    // Each row strains a different conversion. The largest Int, 9223372036854775807, would become
    // 9223372036854775808 on a detour through double. The values 0.1 and -0.1 have no exact binary
    // form, so they come back equal only if enough digits are written. The third courier needs its
    // quotes and newline escaped and its Cyrillic letters kept.
    const State states[] = {
        {"Kurier", 3, 2.5, kArrival, false},
        {"", 0, 0, Foundation::Date(), true},
        {"Почта \"mix\"\n", std::numeric_limits<std::int64_t>::max(),
         std::numeric_limits<double>::max(),
         Foundation::Date::withTimeIntervalSinceReferenceDate(-1e9), true},
        {"x", std::numeric_limits<std::int64_t>::min(), -0.1,
         Foundation::Date::withTimeIntervalSinceReferenceDate(0.1), false},
    };
    for (const auto& state : states) {
        const auto decoded = JSONDecoder().decode<State>(encoded(state));
        ASSERT_TRUE(decoded.ok()) << decoded.error().localizedDescription;
        // Uses the record's defaulted operator==, so every field must match exactly, doubles
        // included, with no tolerance.
        EXPECT_EQ(decoded.value(), state) << state.courier;
    }
}

TEST(JSONCoder, ReadsEntriesInAnyOrderAndPassesOverOthers) {
    // The entries stand in another order than eachField asks for them. The key courierX begins
    // with a real key's name and must not be taken for it, and extra holds nested values that have
    // to be skipped whole. The weight and the date are written without a fraction and are still
    // read as Double and Date.
    const auto decoded = JSONDecoder().decode<State>(
        R"({"delivered":true,"expectedArrival":740000000,"courier":"Post","weightKilograms":3,"stopsLeft":9223372036854775807,"extra":[1,{"a":null}],"courierX":5})");
    ASSERT_TRUE(decoded.ok()) << decoded.error().localizedDescription;
    EXPECT_EQ(decoded.value(),
              (State{"Post", std::numeric_limits<std::int64_t>::max(), 3.0,
                     Foundation::Date::withTimeIntervalSinceReferenceDate(740000000), true}));
}

TEST(JSONCoder, IntTakesIntegralNumbersInRangeOnly) {
    struct IntCase {
        const char* number;
        // Empty when the number must be refused.
        std::optional<std::int64_t> value;
    };
    // A number counts by its value and not by its spelling, so 1.0 and 1e3 are accepted. The
    // refused rows sit just outside the range or would fit after a careless conversion:
    // -9223372036854775809 rounds to the lowest Int as a double, 18446744073709551616 is 2^64 and
    // would wrap to 0, and -0.5 would be cut to 0.
    const IntCase cases[] = {
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-0", 0},
        {"1.0", 1},
        {"1e3", 1000},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"-9223372036854775810", std::nullopt},
        {"-1e19", std::nullopt},
        {"18446744073709551616", std::nullopt},
        {"1.5", std::nullopt},
        {"-0.5", std::nullopt},
        {"1e300", std::nullopt},
    };
    for (const auto& testCase : cases) {
        // The number is pasted in as raw text, so the decoder meets exactly the spelling in the
        // table. Putting stopsLeft last is harmless, since entries are found in any order.
        const std::string json =
            std::string(
                R"({"courier":"c","weightKilograms":1,"expectedArrival":0,"delivered":false,)") +
            R"("stopsLeft":)" + testCase.number + "}";
        const auto decoded = JSONDecoder().decode<State>(json);
        if (testCase.value) {
            ASSERT_TRUE(decoded.ok())
                << testCase.number << ": " << decoded.error().localizedDescription;
            EXPECT_EQ(decoded.value().stopsLeft, *testCase.value) << testCase.number;
        } else {
            ASSERT_FALSE(decoded.ok()) << testCase.number;
            EXPECT_EQ(decoded.error().code, ActivityKit::NSCoderReadCorruptError)
                << testCase.number;
            // Calling rfind with position 0 can match only at the start, which makes this a prefix
            // test. The rest of the message repeats the number, whose spelling is left open for
            // these rows.
            EXPECT_EQ(decoded.error().localizedDescription.rfind(
                          "dataCorrupted: \"stopsLeft\" the number ", 0),
                      0u)
                << decoded.error().localizedDescription;
        }
    }
    // The loop checks only how the message begins, so one message is pinned in full here.
    const auto fraction = JSONDecoder().decode<State>(
        R"({"courier":"c","stopsLeft":1.5,"weightKilograms":1,"expectedArrival":0,"delivered":false})");
    EXPECT_EQ(fraction.error().localizedDescription,
              "dataCorrupted: \"stopsLeft\" the number 1.5 does not fit in Int");
}

TEST(JSONCoder, MissingMistypedAndNullEntriesFailTheWholeRecord) {
    // Every text but the last is a complete record with one entry removed, renamed or given
    // another kind of value, so the error can come only from that entry. An absent key and a null
    // share NSCoderValueNotFoundError but differ in their text, while a wrong kind is
    // NSCoderReadCorruptError. Nothing is converted between kinds: 1 is no Bool and true is no
    // Int. The array fails before any key is looked up, so its message names none.
    expectFailures({
        {"missing Bool", R"({"courier":"c","stopsLeft":1,"weightKilograms":1,"expectedArrival":0})",
         ActivityKit::NSCoderValueNotFoundError, "keyNotFound: \"delivered\""},
        {"key in another case",
         R"({"Courier":"c","stopsLeft":1,"weightKilograms":1,"expectedArrival":0,"delivered":true})",
         ActivityKit::NSCoderValueNotFoundError, "keyNotFound: \"courier\""},
        {"string under Int",
         R"({"courier":"c","stopsLeft":"5","weightKilograms":1,"expectedArrival":0,"delivered":true})",
         ActivityKit::NSCoderReadCorruptError,
         "typeMismatch: \"stopsLeft\" expected Int, found a string"},
        {"Bool given as 1",
         R"({"courier":"c","stopsLeft":1,"weightKilograms":1,"expectedArrival":0,"delivered":1})",
         ActivityKit::NSCoderReadCorruptError,
         "typeMismatch: \"delivered\" expected Bool, found a number"},
        {"Bool given as a string",
         R"({"courier":"c","stopsLeft":1,"weightKilograms":1,"expectedArrival":0,"delivered":"true"})",
         ActivityKit::NSCoderReadCorruptError,
         "typeMismatch: \"delivered\" expected Bool, found a string"},
        {"String given as a number",
         R"({"courier":7,"stopsLeft":1,"weightKilograms":1,"expectedArrival":0,"delivered":true})",
         ActivityKit::NSCoderReadCorruptError,
         "typeMismatch: \"courier\" expected String, found a number"},
        {"Int given as a Boolean",
         R"({"courier":"c","stopsLeft":true,"weightKilograms":1,"expectedArrival":0,"delivered":true})",
         ActivityKit::NSCoderReadCorruptError,
         "typeMismatch: \"stopsLeft\" expected Int, found a Boolean"},
        {"Double given as a string",
         R"({"courier":"c","stopsLeft":1,"weightKilograms":"2.5","expectedArrival":0,"delivered":true})",
         ActivityKit::NSCoderReadCorruptError,
         "typeMismatch: \"weightKilograms\" expected Double, found a string"},
        {"Date given as text",
         R"({"courier":"c","stopsLeft":1,"weightKilograms":1,"expectedArrival":"2024-06-15T00:00:00Z","delivered":true})",
         ActivityKit::NSCoderReadCorruptError,
         "typeMismatch: \"expectedArrival\" expected Date, found a string"},
        {"null String",
         R"({"courier":null,"stopsLeft":1,"weightKilograms":1,"expectedArrival":0,"delivered":true})",
         ActivityKit::NSCoderValueNotFoundError,
         "valueNotFound: \"courier\" expected String, found null"},
        {"an array, not a record", R"(["courier"])", ActivityKit::NSCoderReadCorruptError,
         "typeMismatch: expected a keyed container, found an array"},
    });
}

TEST(JSONCoder, MalformedJSONIsAnErrorNotAnException) {
    // Among these are forms that lenient parsers accept: a trailing comma, single quotes, a
    // comment, and a second value after the first. The byte 0xff never occurs in UTF-8, so that
    // string is malformed although its quotes and braces balance.
    const char* inputs[] = {"",
                            "{",
                            R"({"courier":"s",})",
                            "{'courier':'s'}",
                            "nul",
                            "{} {}",
                            "{\"courier\":\"\xff\"}",
                            "[1,2",
                            "/* comment */ {}"};
    for (const char* input : inputs) {
        const auto result = JSONDecoder().decode<State>(std::string_view(input));
        ASSERT_FALSE(result.ok()) << input;
        // The code separates bad syntax from a missing entry. A reader that stopped after the
        // first value of "{} {}" would find no courier and report NSCoderValueNotFoundError
        // instead.
        EXPECT_EQ(result.error().code, ActivityKit::NSCoderReadCorruptError) << input;
        // Only the fixed start is compared; the detail after the colon may differ from input to
        // input.
        EXPECT_EQ(result.error().localizedDescription.rfind(
                      "dataCorrupted: the data is not valid JSON: ", 0),
                  0u)
            << result.error().localizedDescription;
    }
}

TEST(JSONCoder, DecodesFromData) {
    // The same decoding as from text, but starting from Data and filling the outer record, whose
    // only entry is trackingNumber.
    const auto data = Foundation::Data::fromString(R"({"trackingNumber":"t-1"})");
    const auto attributes = JSONDecoder().decode<ParcelActivityAttributes>(data);
    ASSERT_TRUE(attributes.ok());
    EXPECT_EQ(attributes.value().trackingNumber, "t-1");
    // An absent entry is an error even here, where the field's default, an empty string, could
    // have stood in for it.
    EXPECT_FALSE(
        JSONDecoder().decode<ParcelActivityAttributes>(Foundation::Data::fromString("{}")).ok());
}

TEST(JSONCoder, DateStrategiesChooseTheNumber) {
    // 2001 began 978307200 seconds after 1970, so this date is 1700000000.5 - 978307200 =
    // 721692800.5 seconds in the default form. The half second is exact in a double under all
    // three strategies.
    const State state{"s", 1, 0.5, Foundation::Date::withTimeIntervalSince1970(1700000000.5), true};
    struct StrategyCase {
        ActivityKit::DateEncodingStrategy encoding;
        ActivityKit::DateDecodingStrategy decoding;
        // The text expected in the JSON. A whole double keeps its ".0", as the milliseconds row
        // shows.
        const char* number;
    };
    const StrategyCase cases[] = {
        {ActivityKit::DateEncodingStrategy::deferredToDate,
         ActivityKit::DateDecodingStrategy::deferredToDate, "721692800.5"},
        {ActivityKit::DateEncodingStrategy::secondsSince1970,
         ActivityKit::DateDecodingStrategy::secondsSince1970, "1700000000.5"},
        {ActivityKit::DateEncodingStrategy::millisecondsSince1970,
         ActivityKit::DateDecodingStrategy::millisecondsSince1970, "1700000000500.0"},
    };
    for (const auto& testCase : cases) {
        JSONEncoder encoder;
        encoder.dateEncodingStrategy = testCase.encoding;
        const std::string json = encoded(state, encoder);
        // Key, number and the comma after it are searched for as one piece. Without the comma,
        // 721692800.5 would also match the start of a longer number such as 721692800.51. The
        // comma is there because delivered follows the date.
        EXPECT_NE(json.find(std::string("\"expectedArrival\":") + testCase.number + ","),
                  std::string::npos)
            << json;
        JSONDecoder decoder;
        // The text holds a bare number that does not say which form it is in, so the decoder must
        // be set to the encoder's counterpart or it would read another date.
        decoder.dateDecodingStrategy = testCase.decoding;
        const auto decoded = decoder.decode<State>(json);
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.value(), state) << testCase.number;
    }
}

TEST(JSONCoder, ValuesJSONCannotHoldStopTheEncodingAtThatEntry) {
    struct EncodeFailure {
        State state;
        const char* description;
    };
    // JSON has no spelling for infinity or NaN, whether they come from a Double or from inside a
    // Date. In the last row 0xc3 opens a two-byte UTF-8 sequence, but "(" cannot continue it. Each
    // state holds a single bad value, and the description must name that value's key.
    const EncodeFailure cases[] = {
        {{"s", 1, 1,
          Foundation::Date::withTimeIntervalSinceReferenceDate(
              std::numeric_limits<double>::infinity()),
          true},
         "invalidValue: \"expectedArrival\" inf cannot be written as a JSON number"},
        {{"s", 1, 1,
          Foundation::Date::withTimeIntervalSinceReferenceDate(
              std::numeric_limits<double>::quiet_NaN()),
          true},
         "invalidValue: \"expectedArrival\" nan cannot be written as a JSON number"},
        {{"s", 1, -std::numeric_limits<double>::infinity(), kArrival, true},
         "invalidValue: \"weightKilograms\" -inf cannot be written as a JSON number"},
        {{"bad \xc3(", 1, 1, kArrival, true},
         "invalidValue: \"courier\" the string is not valid UTF-8"},
    };
    for (const auto& testCase : cases) {
        const auto result = JSONEncoder().encode(testCase.state);
        ASSERT_FALSE(result.ok()) << testCase.description;
        EXPECT_EQ(result.error().code, ActivityKit::NSCoderInvalidValueError);
        EXPECT_EQ(result.error().localizedDescription, testCase.description);
    }
}

TEST(JSONCoder, ARecordThatWritesNothingIsRefused) {
    // Reports success without ever asking the encoder for a container, so the encoder is left with
    // no value to write. It has to turn that into an error and not hand back empty data as if it
    // were JSON.
    struct Silent {
        Foundation::Status encode(ActivityKit::Encoder&) const {
            return Foundation::Status::success();
        }
    };
    const auto result = JSONEncoder().encode(Silent{});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().localizedDescription, "invalidValue: the value encoded nothing");
}

TEST(JSONCoder, KeyedContainersListAndFindKeysExactly) {
    // Has the decode function the decoder expects of a record, but uses it to look at the
    // container itself and carry the findings out to the test.
    struct Probe {
        std::vector<State::CodingKeys> keys;
        bool hasCourier = false;
        bool hasDelivered = false;

        static Foundation::Result<Probe> decode(const ActivityKit::Decoder& decoder) {
            const auto container = decoder.container<State::CodingKeys>();
            if (!container.ok())
                return container.error();
            return Probe{container.value().allKeys(),
                         container.value().contains(State::CodingKeys::courier),
                         container.value().contains(State::CodingKeys::delivered)};
        }
    };
    // The value under delivered is a number, which would fail as a Bool. Listing and finding keys
    // does not read the values, so the probe still succeeds.
    const auto probe = JSONDecoder().decode<Probe>(
        R"({"delivered":1,"Courier":"a","expectedArrival":0,"other":2})");
    ASSERT_TRUE(probe.ok());
    // Courier and other match no enumerator and are left out. The enum declares these two keys the
    // other way round, so the expected order is not the enum's.
    EXPECT_EQ(probe.value().keys,
              (std::vector<State::CodingKeys>{State::CodingKeys::delivered,
                                              State::CodingKeys::expectedArrival}));
    EXPECT_FALSE(probe.value().hasCourier);
    EXPECT_TRUE(probe.value().hasDelivered);
}

TEST(CodingKey, StringFormsAreTheNamesAndThereIsNoIntegerForm) {
    using Keys = State::CodingKeys;
    struct KeyCase {
        Keys key;
        const char* name;
    };
    // Has a row for every enumerator, and the loop checks name and key in both directions, so the
    // two conversions stay each other's inverse.
    const KeyCase cases[] = {{Keys::courier, "courier"},
                             {Keys::stopsLeft, "stopsLeft"},
                             {Keys::weightKilograms, "weightKilograms"},
                             {Keys::expectedArrival, "expectedArrival"},
                             {Keys::delivered, "delivered"}};
    for (const auto& testCase : cases) {
        EXPECT_EQ(ActivityKit::stringValue(testCase.key), testCase.name);
        EXPECT_EQ(ActivityKit::codingKeyWithStringValue<Keys>(testCase.name), testCase.key);
        EXPECT_EQ(ActivityKit::intValue(testCase.key), std::nullopt);
    }
    // Near misses: another case, a trailing space, nothing at all, and a digit that could be
    // mistaken for a position.
    for (const char* other : {"Courier", "COURIER", "courier ", "", "0"})
        EXPECT_EQ(ActivityKit::codingKeyWithStringValue<Keys>(other), std::nullopt) << other;
    // 0, 1 and 4 are the underlying values of courier, stopsLeft and delivered, yet even these
    // give no key.
    for (int integer : {0, 1, 4, -1})
        EXPECT_EQ(ActivityKit::codingKeyWithIntValue<Keys>(integer), std::nullopt) << integer;
}
