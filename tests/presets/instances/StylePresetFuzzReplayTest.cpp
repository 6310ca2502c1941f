/*
 * Replays the style preset fuzzer's inputs and fails if none ran.
 */
#include <gtest/gtest.h>

#include "fuzz/presets/StylePresetFuzzing.h"
#include "tests/support/FuzzReplay.h"

TEST(StylePresetFuzzReplay, StyleStores)
{
    EXPECT_GT(ReplayFuzzInputs("style_preset_fuzzer", FuzzStylePresets), 0u);
}
