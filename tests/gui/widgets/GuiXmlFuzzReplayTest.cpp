/*
 * Feeds the "gui_xml_fuzzer" inputs to FuzzGuiXml, failing if the replay returns zero.
 */
#include <gtest/gtest.h>

#include "fuzz/gui/control/GuiXmlFuzzing.h"
#include "tests/support/FuzzReplay.h"

TEST(GuiXmlFuzzReplay, Descriptions)
{
    EXPECT_GT(ReplayFuzzInputs("gui_xml_fuzzer", FuzzGuiXml), 0u);
}
