#include "base/Result.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using selvane::base::Failure;
using selvane::base::Result;
using selvane::base::Status;

namespace {

// A value that is itself text, or that is itself empty, is still a value: only a
// Failure makes a failure.
TEST(Result, ValuesThatLookLikeFailuresStayValues)
{
    const Result<std::string> text = std::string("not a number");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "not a number");

    const Result<std::string> empty = std::string();
    EXPECT_TRUE(empty);

    const Result<std::optional<int>> nothing = std::nullopt;
    ASSERT_TRUE(nothing);
    EXPECT_FALSE(*nothing);

    const Result<std::string> failed = Failure{"not a number"};
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.Error(), "not a number");
    EXPECT_EQ(failed.ValueOr("fallback"), "fallback");

    // An empty line is still a failure, not a value.
    const Status silent = Failure{};
    EXPECT_FALSE(silent);
    EXPECT_TRUE(Status());
}

// Passing a failure on keeps its line as it is.
TEST(Result, AFailurePassedOnKeepsItsLine)
{
    const Result<int> inner = Failure{"'x' is not a number"};
    const Result<double> outer = inner.AsFailure();
    ASSERT_FALSE(outer);
    EXPECT_EQ(outer.Error(), "'x' is not a number");
    const Status check = outer.AsFailure();
    ASSERT_FALSE(check);
    EXPECT_EQ(check.Error(), "'x' is not a number");
}

// Reading a value that is not there, or the line of a value, is a fault in the code
// that reads it: it ends the process, naming what was read, instead of going on with
// a made-up value or an empty line.
TEST(ResultDeathTest, ReadingWhatIsNotThereEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Result<int> failed = Failure{"'x' is not a number"};
    EXPECT_DEATH(static_cast<void>(*failed), "the value of a failure: 'x' is not a number");
    EXPECT_DEATH(static_cast<void>(failed.Value()), "the value of a failure");
    const Result<int> value = 7;
    EXPECT_DEATH(static_cast<void>(value.Error()), "the error of a value");
    EXPECT_DEATH(static_cast<void>(Status().Error()), "the error of a check that passed");
}

}  // namespace
