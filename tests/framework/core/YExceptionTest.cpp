/*
 * Checks what becomes of exceptions thrown in guarded calls, and the texts and codes that the
 * throwing helpers produce. A guarded call returns the callable's result, or the fallback given to
 * it when the callable throws. The fixture captures debug log text in a global list through a
 * listener, which is how the tests tell a silently dropped exception from a reported one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "tests/support/YExceptionTesting.h"
#include "tests/support/YStringPrinting.h"

namespace
{
std::vector<std::string> g_log;
void Record(const YString& text)
{
    g_log.push_back(text.ToStdString());
}

class YGuardedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log.clear();
        // The earlier listener is kept so that TearDown can put it back; otherwise later tests
        // would go on writing to this list.
        previous_ = SetDebugLogListener(Record);
    }
    void TearDown() override { SetDebugLogListener(previous_); }
    YDebugLogListener previous_ = nullptr;
};

TEST_F(YGuardedTest, FrameworkExceptionsAreDroppedSilently)
{
    const int result = YGuarded("YModule::Initialize", -1, []() -> int { YThrowTranslated("Out of memory."); });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(YGuardedTest, ForeignExceptionsAreReportedOnceWithTheLabel)
{
    const bool result = YGuarded("YLibraryDLLInitialize", false, []() -> bool { throw std::runtime_error("x"); });
    EXPECT_FALSE(result);
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_EQ(g_log[0], "SYSTEM EXCEPTION! YLibraryDLLInitialize");

    // An int is not derived from std::exception, so the guard has to catch any type, not just the
    // standard ones.
    YGuardedVoid("YThreadProc", [] { throw 42; });
    ASSERT_EQ(g_log.size(), 2u);
    EXPECT_EQ(g_log[1], "SYSTEM EXCEPTION! YThreadProc");
}

TEST_F(YGuardedTest, SuccessReturnsTheResult)
{
    EXPECT_EQ(YGuarded("label", 0, [] { return 5; }), 5);
}

TEST(YException, NotImplementedNamesTheOperation)
{
    try
    {
        YThrowNotImplemented("backward seek in a stream");
        // Reached only if nothing was thrown; without it the test would pass with no check made.
        FAIL();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetCode(), YExceptionCode::NotImplemented);
        EXPECT_EQ(e.GetMessage(), "Service \"backward seek in a stream\" is not implemented.");
        EXPECT_EQ(e.GetContext(), "");
    }
}

TEST(YException, MessagesFillPlaceholdersAndKeepCodes)
{
    // The argument replaces {0} inside the quotes, and 257 is the number expected for the FileOpen
    // code.
    ExpectYException(
        [] { YThrowMessage(YExceptionCode::FileOpen, "File \"{0}\" could not be open. Make sure it exists.", "/x/y"); },
        "File \"/x/y\" could not be open. Make sure it exists.", 257);
}
} // namespace
