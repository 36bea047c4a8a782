/*
 * Pins down the texts, status symbols, JSON form, equality and hash of the activity's attributes
 * and content state. Most tests walk a table of cases and name the failing one in the message. Two
 * settings hold only while a local object lives: the language from speaking() and the hash seed
 * from ServiceOverride, so each has to be declared before the calls that depend on it. The coding
 * tests go through the JSON encoder and decoder and compare exact text, error codes and
 * descriptions.
 */
#include "ImageToImage2ActivityAttributes.h"
#include "LiveActivityFixture.h"

#include <ActivityKit/CodingError.h>
#include <ActivityKit/HashSeed.h>
#include <ActivityKit/Hasher.h>
#include <ActivityKit/JSONDecoder.h>
#include <ActivityKit/JSONEncoder.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using ActivityKit::HashSeed;
using ActivityKit::JSONDecoder;
using ActivityKit::JSONEncoder;
using Foundation::Date;
using Foundation::ServiceOverride;
using LiveActivityTesting::speaking;
using State = ImageToImage2ActivityAttributes::ContentState;

namespace {

constexpr std::int64_t kMaxSeconds = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinSeconds = std::numeric_limits<std::int64_t>::min();
// The quarter second is exact in binary, so the date can be compared as the literal text
// 740000000.25 in the JSON, and a coder that dropped fractions would be noticed.
const Date kStart = Date::withTimeIntervalSinceReferenceDate(740000000.25);

// A failed encoding is recorded without ending the test, and the caller gets an empty string. The
// error is read only when there is one, and the bytes are copied out because data ends with this
// function.
std::string encoded(const State& state) {
    const auto data = JSONEncoder().encode(state);
    EXPECT_TRUE(data.ok()) << (data.ok() ? "" : data.error().localizedDescription);
    return data.ok() ? std::string(data.value().view()) : std::string();
}

} // namespace

TEST(RemainingText, SecondsWithATildeOrTheFinishingText) {
    struct TextCase {
        std::int64_t seconds;
        const char* english;
        const char* russian;
    };
    // The edge lies between 0 and 1: zero and every negative row give the finishing text, 1 gives
    // "~1s". The Russian form has a space before its unit, and the largest value is written with
    // all 19 digits.
    const TextCase cases[] = {
        {0, "Finishing...", "Завершается..."},
        {-1, "Finishing...", "Завершается..."},
        {-3600, "Finishing...", "Завершается..."},
        {kMinSeconds, "Finishing...", "Завершается..."},
        {1, "~1s", "~1 сек"},
        {42, "~42s", "~42 сек"},
        {3600, "~3600s", "~3600 сек"},
        {kMaxSeconds, "~9223372036854775807s", "~9223372036854775807 сек"},
    };
    for (const auto& testCase : cases) {
        {
            const auto english = speaking("en_US");
            EXPECT_EQ(remainingText(testCase.seconds), testCase.english) << testCase.seconds;
        }
        {
            const auto russian = speaking("ru_RU");
            EXPECT_EQ(remainingText(testCase.seconds), testCase.russian) << testCase.seconds;
        }
    }
}

// The Russian setting is nested in the English one, and its end brings English back. A text cached
// at the first call would fail here; the bare "ru" shows that a language without a region is
// enough.
TEST(RemainingText, FollowsTheLanguageAtEveryCall) {
    const auto english = speaking("en_US");
    EXPECT_EQ(remainingText(5), "~5s");
    {
        const auto russian = speaking("ru");
        EXPECT_EQ(remainingText(5), "~5 сек");
        EXPECT_EQ(activityTitle(true), "Готово!");
    }
    EXPECT_EQ(remainingText(5), "~5s");
    EXPECT_EQ(activityTitle(true), "Done!");
}

TEST(ActivityTitleAndStatusSymbol, FollowCompletion) {
    struct StatusCase {
        bool completed;
        const char* english;
        const char* russian;
        StatusSymbol symbol;
    };
    const StatusCase cases[] = {
        {false,
         "Generating image",
         "Генерация изображения",
         {"photo.on.rectangle.angled", SwiftUI::Color::blue}},
        {true, "Done!", "Готово!", {"checkmark.circle.fill", SwiftUI::Color::green}},
    };
    for (const auto& testCase : cases) {
        for (const char* language : {"en_US", "ru_RU"}) {
            const auto locale = speaking(language);
            // Compared as a std::string, since == on two character pointers would compare
            // addresses.
            const bool russian = std::string(language) == "ru_RU";
            EXPECT_EQ(activityTitle(testCase.completed),
                      russian ? testCase.russian : testCase.english)
                << language;
            EXPECT_EQ(statusSymbol(testCase.completed), testCase.symbol) << language;
        }
    }
}

TEST(ActivityCodingKeys, AreTheFieldNamesExactlyWithNoIntegerForm) {
    using Keys = State::CodingKeys;
    struct KeyCase {
        Keys key;
        const char* name;
    };
    const KeyCase cases[] = {{Keys::styleName, "styleName"},
                             {Keys::estimatedSecondsRemaining, "estimatedSecondsRemaining"},
                             {Keys::startTime, "startTime"},
                             {Keys::isCompleted, "isCompleted"}};
    for (const auto& testCase : cases) {
        EXPECT_EQ(ActivityKit::stringValue(testCase.key), testCase.name);
        EXPECT_EQ(ActivityKit::codingKeyWithStringValue<Keys>(testCase.name), testCase.key);
        EXPECT_EQ(ActivityKit::intValue(testCase.key), std::nullopt);
    }
    // Matching is exact: a capital letter, a trailing space, the attributes' own key and the empty
    // string all give no key.
    for (const char* other : {"StyleName", "isCompleted ", "taskId", ""})
        EXPECT_EQ(ActivityKit::codingKeyWithStringValue<Keys>(other), std::nullopt) << other;
    EXPECT_EQ(ActivityKit::codingKeyWithIntValue<Keys>(0), std::nullopt);

    using AttributeKeys = ImageToImage2ActivityAttributes::CodingKeys;
    EXPECT_EQ(ActivityKit::stringValue(AttributeKeys::taskId), "taskId");
    EXPECT_EQ(ActivityKit::codingKeyWithStringValue<AttributeKeys>("TaskId"), std::nullopt);
    EXPECT_EQ(ActivityKit::codingKeyWithIntValue<AttributeKeys>(0), std::nullopt);
}

TEST(ActivityStateCoding, WritesTheFourEntriesInFieldOrderWithTheStandardDate) {
    // The entries stand in the order of the fields, not sorted by name, and the date is the plain
    // number of seconds it was made from.
    EXPECT_EQ(
        encoded({"Anime", 42, kStart, false}),
        R"({"styleName":"Anime","estimatedSecondsRemaining":42,"startTime":740000000.25,"isCompleted":false})");
    const auto attributes = JSONEncoder().encode(ImageToImage2ActivityAttributes{"task-7"});
    ASSERT_TRUE(attributes.ok());
    EXPECT_EQ(attributes.value().view(), R"({"taskId":"task-7"})");
}

TEST(ActivityStateCoding, RoundTripGivesAnEqualState) {
    // The extreme seconds must not pass through a double, which would turn 9223372036854775807
    // into 9223372036854775808. The quotes in the third style name need escaping, and 0.1 has no
    // exact binary form, so enough digits must be written to get the same double back.
    const State states[] = {
        {"Anime", 42, kStart, false},
        {"", 0, Date(), true},
        {"Акварель \"mix\"", kMaxSeconds, Date::withTimeIntervalSinceReferenceDate(-1e9), true},
        {"x", kMinSeconds, Date::withTimeIntervalSinceReferenceDate(0.1), false},
    };
    for (const auto& state : states) {
        // If encoding failed, encoded() has already reported it and hands over an empty string,
        // which is no JSON document, so the assertion below ends the test.
        const auto decoded = JSONDecoder().decode<State>(encoded(state));
        ASSERT_TRUE(decoded.ok()) << decoded.error().localizedDescription;
        EXPECT_EQ(decoded.value(), state) << state.styleName;
    }
}

TEST(ActivityStateCoding, IgnoresEntriesUnderOtherKeys) {
    // The entries come out of field order, and "StyleName" with "no" must not take the place of
    // "styleName" with "Oil". Negative seconds are kept as -3, not raised to zero.
    const auto decoded = JSONDecoder().decode<State>(
        R"({"taskId":"t","isCompleted":true,"StyleName":"no","startTime":1.5,"styleName":"Oil","estimatedSecondsRemaining":-3,"extra":[null]})");
    ASSERT_TRUE(decoded.ok()) << decoded.error().localizedDescription;
    EXPECT_EQ(decoded.value(),
              (State{"Oil", -3, Date::withTimeIntervalSinceReferenceDate(1.5), true}));
}

TEST(ActivityStateCoding, FailsWithTheFirstFailingEntrysError) {
    struct FailureCase {
        const char* name;
        const char* json;
        long code;
        const char* description;
    };
    // Fields are checked in declaration order, whatever else is wrong. In the last row startTime
    // and isCompleted have wrong types, yet the missing estimatedSecondsRemaining is reported
    // because it is declared before them. A missing key and a null share one error code and differ
    // in the description, and the string "5" is not converted to a number.
    const FailureCase cases[] = {
        {"no isCompleted", R"({"styleName":"s","estimatedSecondsRemaining":1,"startTime":0})",
         ActivityKit::NSCoderValueNotFoundError, "keyNotFound: \"isCompleted\""},
        {"StyleName for styleName",
         R"({"StyleName":"s","estimatedSecondsRemaining":1,"startTime":0,"isCompleted":true})",
         ActivityKit::NSCoderValueNotFoundError, "keyNotFound: \"styleName\""},
        {"a string for the seconds",
         R"({"styleName":"s","estimatedSecondsRemaining":"5","startTime":0,"isCompleted":true})",
         ActivityKit::NSCoderReadCorruptError,
         "typeMismatch: \"estimatedSecondsRemaining\" expected Int, found a string"},
        {"null startTime",
         R"({"styleName":"s","estimatedSecondsRemaining":1,"startTime":null,"isCompleted":true})",
         ActivityKit::NSCoderValueNotFoundError,
         "valueNotFound: \"startTime\" expected Date, found null"},
        {"every entry wrong: the first field's error",
         R"({"styleName":1,"estimatedSecondsRemaining":"x","startTime":"y","isCompleted":0})",
         ActivityKit::NSCoderReadCorruptError,
         "typeMismatch: \"styleName\" expected String, found a number"},
        {"a later field wrong and an earlier one missing",
         R"({"styleName":"s","startTime":"y","isCompleted":0})",
         ActivityKit::NSCoderValueNotFoundError, "keyNotFound: \"estimatedSecondsRemaining\""},
    };
    for (const auto& testCase : cases) {
        const auto result = JSONDecoder().decode<State>(testCase.json);
        ASSERT_FALSE(result.ok()) << testCase.name;
        EXPECT_EQ(result.error().code, testCase.code) << testCase.name;
        EXPECT_EQ(result.error().localizedDescription, testCase.description) << testCase.name;
    }
}

TEST(ActivityStateCoding, PassesOnTheCodersEncodingError) {
    struct EncodeFailure {
        const char* name;
        State state;
        const char* description;
    };
    // In the second row the start time cannot be written either, but styleName is encoded first,
    // so its error is the one returned. The byte C3 opens a two-byte UTF-8 sequence and "(" cannot
    // continue it.
    const EncodeFailure cases[] = {
        {"a start time JSON cannot hold",
         {"s", 1, Date::withTimeIntervalSinceReferenceDate(std::numeric_limits<double>::infinity()),
          false},
         "invalidValue: \"startTime\" inf cannot be written as a JSON number"},
        {"a style name that is not UTF-8, before every other entry",
         {"bad \xc3(", 1,
          Date::withTimeIntervalSinceReferenceDate(std::numeric_limits<double>::quiet_NaN()),
          false},
         "invalidValue: \"styleName\" the string is not valid UTF-8"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Calls the encoder directly, since encoded() would record the expected error as a test
        // failure.
        const auto result = JSONEncoder().encode(testCase.state);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().code, ActivityKit::NSCoderInvalidValueError);
        EXPECT_EQ(result.error().localizedDescription, testCase.description);
    }
}

TEST(ActivityAttributesCoding, RequiresTheTaskId) {
    const auto decoded =
        JSONDecoder().decode<ImageToImage2ActivityAttributes>(R"({"taskId":"t-1","other":2})");
    ASSERT_TRUE(decoded.ok()) << decoded.error().localizedDescription;
    EXPECT_EQ(decoded.value().taskId, "t-1");

    struct FailureCase {
        const char* json;
        const char* description;
    };
    // An empty object and a key in the wrong case fail alike, as a missing taskId; a number under
    // the right key is a type mismatch instead.
    const FailureCase cases[] = {
        {"{}", "keyNotFound: \"taskId\""},
        {R"({"TaskId":"t-1"})", "keyNotFound: \"taskId\""},
        {R"({"taskId":7})", "typeMismatch: \"taskId\" expected String, found a number"},
    };
    for (const auto& testCase : cases) {
        const auto result = JSONDecoder().decode<ImageToImage2ActivityAttributes>(testCase.json);
        ASSERT_FALSE(result.ok()) << testCase.json;
        EXPECT_EQ(result.error().localizedDescription, testCase.description) << testCase.json;
    }
}

TEST(ActivityStateEquality, EveryFieldCountsAndTheHashFollows) {
    // Different states may in principle share a hash, so the seed is fixed to make the unequal
    // hashes below come out the same in every run.
    const ServiceOverride<HashSeed> seed(HashSeed::withKey(3, 5));
    const State base{"Anime", 42, kStart, false};
    EXPECT_EQ(base, (State{"Anime", 42, kStart, false}));
    EXPECT_EQ(ActivityKit::hashValue(base),
              ActivityKit::hashValue(State{"Anime", 42, kStart, false}));
    // Each row differs from base in one field only, so a field left out of the comparison or of
    // the hash fails in its own row. The first differs just in the case of a letter.
    const State changed[] = {
        {"anime", 42, kStart, false},
        {"Anime", 41, kStart, false},
        {"Anime", 42, kStart.addingTimeInterval(1), false},
        {"Anime", 42, kStart, true},
    };
    for (const auto& state : changed) {
        EXPECT_NE(state, base) << state.styleName << state.estimatedSecondsRemaining;
        EXPECT_NE(ActivityKit::hashValue(state), ActivityKit::hashValue(base))
            << state.styleName << state.estimatedSecondsRemaining;
    }
}

TEST(ActivityStateEquality, HashesTheFieldsInDeclarationOrder) {
    const ServiceOverride<HashSeed> seed(HashSeed::withKey(3, 5));
    const State state{"Anime", 42, kStart, true};
    // Made while the seed override is alive, so both hashes start from the same key. The values
    // are fed in field order and with the fields' types: a plain 42 would be an int, not the
    // 64-bit integer of the state. Reordering the fields in the hash changes the result and fails
    // here.
    ActivityKit::Hasher expected;
    expected.combine(std::string_view("Anime"));
    expected.combine(std::int64_t{42});
    expected.combine(kStart);
    expected.combine(true);
    EXPECT_EQ(ActivityKit::hashValue(state), expected.finalize());
}
