/*
 * Replays window-state fuzz inputs and fails when the replay count is zero.
 */
#include <gtest/gtest.h>

#include "fuzz/gui/window/WindowStateFuzzing.h"
#include "tests/support/FuzzReplay.h"

TEST(WindowStateFuzzReplay, StateFiles)
{
    EXPECT_GT(ReplayFuzzInputs("window_state_fuzzer", FuzzWindowState), 0u);
}
