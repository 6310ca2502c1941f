// The window manager's help: the page built from a control's help, handed
// to the help display.
#include <gtest/gtest.h>

#include "gui/control/YControl.h"
#include "gui/window/YWindows.h"
#include "tests/framework/platform/FileTestSupport.h"

namespace
{
using WindowsHelp = TempFolderTest;

TEST_F(WindowsHelp, ThePageHoldsTheCaptionAndTheHelpAsEscapedText)
{
    YControl control(nullptr, "Gain");
    EXPECT_EQ(YWindows::BuildHelpPage(control).ToStdString(), "<header1>Gain</header1>");
    control.SetCaption("Gain <dB>", YCaptionType::Small);
    control.SetHelp("Turns the level up & down.");
    EXPECT_EQ(YWindows::BuildHelpPage(control).ToStdString(),
              "<header1>Gain &lt;dB&gt;</header1><p>Turns the level up &amp; down.</p>");
}

TEST_F(WindowsHelp, TheDisplayGetsTheModeTheSubjectAndThePage)
{
    YWindows manager;
    YControl control(nullptr, "Gain");
    control.SetHelp("Level");
    std::vector<std::pair<int32_t, std::string>> shown;
    manager.ShowControlHelp(0, control); // no display: nothing happens
    YWindows::SetHelpDisplay(
        [&](int32_t mode, YControl& subject, const YString& page) {
            shown.push_back({mode, subject.GetIdentifier().ToStdString() + page.ToStdString()});
        });
    manager.ShowControlHelp(1, control);
    YWindows::SetHelpDisplay(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, 1);
    EXPECT_EQ(shown[0].second, "Gain<header1>Gain</header1><p>Level</p>");
}
} // namespace
