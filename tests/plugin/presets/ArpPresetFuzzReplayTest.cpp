/*
 * Replays the arp_preset_fuzzer inputs through FuzzArpPreset, requiring at least one.
 */
#include <gtest/gtest.h>

#include "fuzz/plugin/presets/ArpPresetFuzzing.h"
#include "tests/support/FuzzReplay.h"

TEST(EditorPresetFuzzReplay, ArpeggiatorPresets)
{
    EXPECT_GT(ReplayFuzzInputs("arp_preset_fuzzer", FuzzArpPreset), 0u);
}
