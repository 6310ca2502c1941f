// Inputs that once broke the date, time and locale readers (or show their
// rules), replayed through the fuzz body.
#include <gtest/gtest.h>

#include "fuzz/framework/core/DateTimeTextFuzzing.h"
#include "tests/support/FuzzReplay.h"

namespace
{
TEST(DateTimeFuzzReplay, DateTimeAndLocaleTexts)
{
    EXPECT_GT(ReplayFuzzInputs("date_time_text_fuzzer", FuzzDateTimeText), 0u);
}
} // namespace
