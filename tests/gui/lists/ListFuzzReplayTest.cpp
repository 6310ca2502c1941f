/*
 * Replays the inputs of three fuzzers through their fuzz functions as ordinary tests. Each test
 * demands a count above zero, so replaying nothing fails instead of passing.
 */
#include <gtest/gtest.h>

#include "fuzz/gui/lists/GuiXmlListsFuzzing.h"
#include "fuzz/gui/lists/ListFuzzing.h"
#include "fuzz/gui/lists/WidgetStateFuzzing.h"
#include "tests/support/FuzzReplay.h"

TEST(ListFuzzReplay, DescriptionsAndStates)
{
    EXPECT_GT(ReplayFuzzInputs("list_fuzzer", FuzzListControls), 0u);
}

TEST(ListFuzzReplay, DescriptionsWithTheEditorsControls)
{
    EXPECT_GT(ReplayFuzzInputs("gui_xml_lists_fuzzer", FuzzGuiXmlWithLists), 0u);
}

TEST(ListFuzzReplay, StatesOfEveryControl)
{
    EXPECT_GT(ReplayFuzzInputs("widget_state_fuzzer", FuzzWidgetState), 0u);
}
