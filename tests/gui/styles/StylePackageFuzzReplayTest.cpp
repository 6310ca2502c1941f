/*
 * Replays the stored inputs of three fuzzers as ordinary tests, handing each input to that
 * fuzzer's own function. Each test needs a count above zero, so a set that yields no inputs fails
 * instead of passing unnoticed.
 */
#include <gtest/gtest.h>

#include "fuzz/gui/styles/StylePackageFuzzing.h"
#include "fuzz/gui/styles/StyledGuiXmlFuzzing.h"
#include "fuzz/gui/window/StyleSettingsFuzzing.h"
#include "tests/gui/styles/StyleTestSupport.h"
#include "tests/support/FuzzReplay.h"

namespace
{
class StylePackageFuzzReplay : public StyleTest
{
};

TEST_F(StylePackageFuzzReplay, Packages)
{
    EXPECT_GT(ReplayFuzzInputs("style_package_fuzzer", FuzzStylePackage), 0u);
}

TEST_F(StylePackageFuzzReplay, DescriptionsThroughTheShippedStyle)
{
    EXPECT_GT(ReplayFuzzInputs("styled_gui_xml_fuzzer", FuzzStyledGuiXml), 0u);
}

TEST_F(StylePackageFuzzReplay, StyleSettingsFiles)
{
    EXPECT_GT(ReplayFuzzInputs("style_settings_fuzzer", FuzzStyleSettings), 0u);
}
} // namespace
