/*
 * Replays the stored layout fuzzer inputs through FuzzLayouts; finding none fails the test.
 */
#include <gtest/gtest.h>

#include "fuzz/gui/control/LayoutFuzzing.h"
#include "tests/support/FuzzReplay.h"

TEST(LayoutFuzzReplay, Layouts)
{
    EXPECT_GT(ReplayFuzzInputs("layout_fuzzer", FuzzLayouts), 0u);
}
