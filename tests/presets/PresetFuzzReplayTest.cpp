#include <gtest/gtest.h>

#include "fuzz/presets/PresetFuzzing.h"
#include "tests/support/FuzzReplay.h"

TEST(PresetFuzzReplay, StoreFiles)
{
    EXPECT_GT(ReplayFuzzInputs("preset_store_fuzzer", FuzzPresetStore), 0u);
}

TEST(PresetFuzzReplay, ClipboardPresetData)
{
    EXPECT_GT(ReplayFuzzInputs("preset_clipboard_fuzzer", FuzzPresetClipboard), 0u);
}

TEST(PresetFuzzReplay, WordLists)
{
    EXPECT_GT(ReplayFuzzInputs("preset_word_list_fuzzer", FuzzPresetWordList), 0u);
}
