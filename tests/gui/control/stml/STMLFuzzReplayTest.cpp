/*
 * Replays the rich-text fuzz inputs, requiring at least one.
 */
#include <gtest/gtest.h>

#include "fuzz/gui/control/STMLFuzzing.h"
#include "tests/support/FuzzReplay.h"

TEST(STMLFuzzReplay, Documents)
{
    EXPECT_GT(ReplayFuzzInputs("stml_fuzzer", STMLFuzzing::FuzzSTML), 0u);
}
