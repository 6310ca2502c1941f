#include <gtest/gtest.h>

#include "fuzz/gui/lists/ListFuzzing.h"
#include "tests/support/FuzzReplay.h"

TEST(ListFuzzReplay, DescriptionsAndStates)
{
    EXPECT_GT(ReplayFuzzInputs("list_fuzzer", FuzzListControls), 0u);
}
