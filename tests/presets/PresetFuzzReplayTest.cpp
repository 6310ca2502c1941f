/*
 * Replays stored fuzz inputs as ordinary tests, one fuzz function per test. The name passed to
 * ReplayFuzzInputs goes with the function beside it, so the two must be changed together. The
 * result must exceed zero, so a replay that returns zero fails instead of passing silently.
 */
#include <gtest/gtest.h>

#include "fuzz/presets/PresetExchangeFuzzing.h"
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

TEST(PresetFuzzReplay, ExportedPresetFiles)
{
    EXPECT_GT(ReplayFuzzInputs("preset_file_fuzzer", FuzzPresetFile), 0u);
}

TEST(PresetFuzzReplay, ExchangeReplies)
{
    EXPECT_GT(ReplayFuzzInputs("preset_exchange_reply_fuzzer", FuzzPresetExchangeReply), 0u);
}

TEST(PresetFuzzReplay, CategorizedItemFiles)
{
    EXPECT_GT(ReplayFuzzInputs("categorized_item_fuzzer", FuzzCategorizedItem), 0u);
}
