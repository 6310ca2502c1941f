/*
 * Runs FuzzEditControl over the "edit_fuzzer" inputs as an ordinary test; a zero result fails.
 */
#include <gtest/gtest.h>

#include "fuzz/gui/widgets/EditFuzzing.h"
#include "tests/support/FuzzReplay.h"

TEST(EditFuzzReplay, Edits)
{
    EXPECT_GT(ReplayFuzzInputs("edit_fuzzer", FuzzEditControl), 0u);
}
