/*
 * Replays the dsp_preset_fuzzer inputs through FuzzDSPPreset, requiring at least one.
 */
#include <gtest/gtest.h>

#include "fuzz/plugin/presets/DSPPresetFuzzing.h"
#include "tests/support/FuzzReplay.h"

TEST(DSPPresetFuzzReplay, ADSRAndSignalGeneratorPresets)
{
    EXPECT_GT(ReplayFuzzInputs("dsp_preset_fuzzer", FuzzDSPPreset), 0u);
}
