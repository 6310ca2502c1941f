// The window manager's help: the page built from a control's help, handed
// to the help display.
#include <gtest/gtest.h>

#include "gui/control/YControl.h"
#include "gui/window/YWindows.h"
#include "tests/framework/platform/FileTestSupport.h"

namespace
{
using WindowsHelp = TempFolderTest;

TEST_F(WindowsHelp, ThePageHoldsTheEscapedCaptionTheHelpMarkupAndTheHelpOfTheShownControlsBelow)
{
    // A control without help gives the heading alone, with no empty paragraph after it.
    YControl control(nullptr, "Gain");
    EXPECT_EQ(YWindows::BuildHelpPage(control).ToStdString(), "<header1>Gain</header1>");
    // The caption is plain text and gets escaped, so "Gain <dB>" becomes "Gain &lt;dB&gt;", while
    // the help is markup already and goes in as it stands.
    control.SetCaption("Gain <dB>", YCaptionType::Small);
    control.SetHelp("<name>Gain</name> turns the level up.");
    control.SetSizeValue(YSize{100, 100});
    YControl& knob = control.Make<YControl>("Knob");
    knob.SetHelp("Drag it.");
    knob.Make<YControl>("Silent").SetSizeValue(YSize{10, 10}); // no help: no line
    YControl& hidden = control.Make<YControl>("Hidden");
    hidden.SetHelp("Not shown.");
    // Both children get the same size, so visibility is what tells them apart in the page.
    for (YControl* child : {&knob, &hidden})
        child->SetSizeValue(YSize{10, 10});
    hidden.SetVisible(false);
    EXPECT_EQ(YWindows::BuildHelpPage(control).ToStdString(),
              "<header1>Gain &lt;dB&gt;</header1><p><name>Gain</name> turns the level up.</p>"
              "<p><b>Knob</b>: Drag it.</p>");
}

TEST_F(WindowsHelp, TheDisplayGetsTheModeTheSubjectAndThePage)
{
    YWindows manager;
    YControl control(nullptr, "Gain");
    control.SetHelp("Level");
    std::vector<std::pair<int32_t, std::string>> shown;
    manager.ShowControlHelp(0, control); // no display: nothing happens
    // The display is kept statically and holds a reference to the local list, so it has to be
    // taken away again before the test returns.
    YWindows::SetHelpDisplay(
        [&](int32_t mode, YControl& subject, const YString& page) {
            shown.push_back({mode, subject.GetIdentifier().ToStdString() + page.ToStdString()});
        });
    manager.ShowControlHelp(1, control);
    YWindows::SetHelpDisplay(nullptr);
    // One entry shows that the earlier call in mode 0 was dropped, not kept for the display set
    // later.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, 1);
    EXPECT_EQ(shown[0].second, "Gain<header1>Gain</header1><p>Level</p>");
}
} // namespace
