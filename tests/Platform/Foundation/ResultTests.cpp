/*
 * Checks the contract of Result and Status: ok() tells the outcome, then value() or error() gives
 * the half that exists, and reading the other half aborts the process. One parameterized test runs
 * the same checks over a success and a failure. The death tests read the wrong half on purpose in
 * a child process and match the message it leaves.
 */
#include <Foundation/Result.h>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>

using Foundation::NSError;
using Foundation::Result;
using Foundation::Status;

namespace {

const NSError kDiskFull{"TestDomain", 28, "The disk is full."};

// Neither type tests as a bool: ok() is the only way to ask.
static_assert(!std::is_constructible_v<bool, Status>);
// is_constructible also counts explicit conversions, so this rules out "if (result)" as well,
// which a check with is_convertible would miss.
static_assert(!std::is_constructible_v<bool, Result<int>>);

// Holds one outcome in both forms: status and result must agree, and ok says which outcome it is.
struct ConventionCase {
    const char* name;
    Status status;
    Result<std::string> result;
    bool ok;
};

class ResultConvention : public ::testing::TestWithParam<ConventionCase> {};

TEST_P(ResultConvention, OkIsSuccessAndErrorIsTheFailure) {
    const ConventionCase& c = GetParam();
    EXPECT_EQ(c.status.ok(), c.ok);
    EXPECT_EQ(c.result.ok(), c.ok);
    if (c.ok) {
        EXPECT_EQ(c.result.value(), "written");
        // optional() is called on a temporary copy, so the shared const parameter stays as it was.
        EXPECT_EQ(Result<std::string>(c.result).optional(), "written");
    } else {
        EXPECT_EQ(c.status.error(), kDiskFull);
        EXPECT_EQ(c.result.error(), kDiskFull);
        EXPECT_EQ(Result<std::string>(c.result).optional(), std::nullopt);
    }
}

// An NSError converts to either type, so the failure row passes kDiskFull twice. A successful
// Status has no value to convert from and needs Status::success().
INSTANTIATE_TEST_SUITE_P(Outcomes, ResultConvention,
                         ::testing::Values(ConventionCase{"Success", Status::success(),
                                                          std::string("written"), true},
                                           ConventionCase{"Failure", kDiskFull, kDiskFull, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Misreading an outcome is a bug in the caller: it stops the process with a
// message that says what was misread, never an exception to catch.
class ResultMisreadDeathTest : public ::testing::Test {
protected:
    // The threadsafe style starts the test binary anew for the child instead of carrying on from a
    // bare fork, which is unreliable once other threads run. GoogleTest restores its flags after
    // each test, hence the setting in SetUp.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ResultMisreadDeathTest, TheValueOfAFailureNamesTheError) {
    const Result<int> failed = kDiskFull;
    // The expected text is a regular expression matched against the child's error output, so its
    // parentheses and full stop are escaped.
    EXPECT_EXIT((void)failed.value(), ::testing::KilledBySignal(SIGABRT),
                "Result::value\\(\\) read from a failure: The disk is full\\.");
    EXPECT_EXIT((void)Result<std::string>(kDiskFull).value(), ::testing::KilledBySignal(SIGABRT),
                "Result::value\\(\\) read from a failure: The disk is full\\.");
}

TEST_F(ResultMisreadDeathTest, TheErrorOfASuccessSaysSo) {
    const Result<int> made = 3;
    EXPECT_EXIT((void)made.error(), ::testing::KilledBySignal(SIGABRT),
                "Result::error\\(\\) read from a success");
    const Status done = Status::success();
    EXPECT_EXIT((void)done.error(), ::testing::KilledBySignal(SIGABRT),
                "Status::error\\(\\) read from a success");
}

} // namespace
