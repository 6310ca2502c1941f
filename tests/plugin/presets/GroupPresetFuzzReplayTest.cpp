/*
 * Replays the group_preset_fuzzer inputs through FuzzGroupPreset, requiring at least one.
 */
#include <gtest/gtest.h>

#include "fuzz/plugin/presets/GroupPresetFuzzing.h"
#include "tests/support/FuzzReplay.h"

TEST(GroupPresetFuzzReplay, ParameterGroupPresets)
{
    EXPECT_GT(ReplayFuzzInputs("group_preset_fuzzer", FuzzGroupPreset), 0u);
}
