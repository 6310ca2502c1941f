/*
 * Runs each preset fuzz target over its stored inputs as an ordinary test, which also fails if no
 * input was replayed.
 */
#include <gtest/gtest.h>

#include "fuzz/presets/SignalGeneratorPresetFuzzing.h"
#include "fuzz/presets/StepSequencePresetFuzzing.h"
#include "tests/support/FuzzReplay.h"

TEST(EditorPresetFuzzReplay, StepSequencePresets)
{
    EXPECT_GT(ReplayFuzzInputs("step_sequence_preset_fuzzer", FuzzStepSequencePreset), 0u);
}

TEST(EditorPresetFuzzReplay, SignalGeneratorPresets)
{
    EXPECT_GT(ReplayFuzzInputs("signal_generator_preset_fuzzer", FuzzSignalGeneratorPreset), 0u);
}
