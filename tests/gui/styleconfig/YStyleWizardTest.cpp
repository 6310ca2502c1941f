// The style wizard: the styles and colour schemes it offers, the size it
// opens on, its choices applied to the running style and the editor mode,
// and the window manager's run of it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "gui/styleconfig/YStyleWizard.h"
#include "gui/styles/YBaseStyle.h"
#include "gui/widgets/YSelector.h"
#include "tests/gui/control/TeardownProbe.h"
#include "tests/gui/styleconfig/StyleConfigTestSupport.h"

namespace
{
// Counts the announcements of a chosen look.
struct LookChosenCounter final : YEventTarget
{
    explicit LookChosenCounter(YWindows& windows)
    {
        windows.lookChosenEvent.AddHandler(this, [this](const YOnNotifyParams&) { ++count; });
    }
    int count = 0;
};

class StyleWizard : public StyleConfigTest
{
protected:
    static std::string Setting(YStyleWizard& wizard, const char* name)
    {
        return wizard.GetSettings().GetAttributeWithDefault(name, "-").ToStdString();
    }
};

TEST_F(StyleWizard, OffersTheFirstEightStylesAndOpensOnTheSettings)
{
    MakeStyles(11);
    Start("Style=\"Style09\" ResizeX=\"1.5\" ResizeY=\"1.5\"");
    YStyleWizard wizard("StyleWizard");
    EXPECT_EQ(wizard.GetStyleNames().Count(), 8);
    EXPECT_EQ(wizard.GetStyleSelector().GetChoiceCount(), 8);
    EXPECT_EQ(wizard.GetStyleSelector().GetSelected(), 0) << "the 10th style is not offered";
    EXPECT_EQ(wizard.GetSizeSelector().GetSelected(), 5) << "160 %, the first step not below 150 %";
    EXPECT_EQ(wizard.GetColorSchemeSelector().GetChoiceCount(), 1);
    EXPECT_EQ(wizard.GetColorSchemeSelector().GetChoice(0).GetText().ToStdString(), "Default color scheme");
    EXPECT_EQ(wizard.GetValueControls().size(), 12u);
}

TEST_F(StyleWizard, ListsAtMostEightColourSchemesAndKeepsTheChoiceInRange)
{
    MakeStyles(2);
    std::string twelve;
    for (int i = 0; i < 12; ++i)
        twelve += "<preset MainColor0=\"" + std::string(i % 2 ? "FFFFFFFF" : "000000FF") + "\"/>";
    WriteStore("Style00", twelve);
    WriteStore("Style01", "<preset MainColor0=\"FF0000FF\"/><preset name=\"B\"/><preset name=\"C\"/>");
    Start("Style=\"Style00\" ColorScheme=\"5\"");
    YStyleWizard wizard("StyleWizard");
    EXPECT_EQ(wizard.GetColorSchemeSelector().GetChoiceCount(), 8);
    EXPECT_EQ(wizard.GetColorSchemeSelector().GetSelected(), 5);

    wizard.GetStyleSelector().SetSelected(YIntLink::Value(1), true);
    Deliver();
    EXPECT_EQ(wizard.GetColorSchemeSelector().GetChoiceCount(), 3);
    EXPECT_EQ(wizard.GetColorSchemeSelector().GetSelected(), 2) << "clamped to the last scheme";
    EXPECT_EQ(Setting(wizard, "Style"), "Style01");
    EXPECT_EQ(Setting(wizard, "SetDefaultColors"), "1");
    EXPECT_EQ(Setting(wizard, "ColorScheme"), "2");
    EXPECT_EQ(Style().GetStyleName().ToStdString(), "Style01");
}

// The wizard goes while it stands on the editor-mode page with a value
// focused: its selectors and mode panels die before the size, the values and
// the settings they are bound to, which a control dying with them may still
// read.
TEST_F(StyleWizard, TheWizardGoesWhileItsControlsAreBusy)
{
    MakeStyles(2);
    Start("Style=\"Style01\"");
    auto wizard = std::make_unique<YStyleWizard>("StyleWizard");
    for (int page = 0; page < 3; ++page)
        wizard->OnNext(YOnClickParams{});
    ASSERT_EQ(wizard->GetCurrentPage(), 3);
    ASSERT_EQ(wizard->GetValueControls().size(), 12u);
    wizard->GetValueControls()[3]->SetFocus();

    YStyleWizard& shown = *wizard;
    std::vector<std::string> seen;
    std::vector<YControl*> children(shown.GetValueControls().begin(), shown.GetValueControls().end());
    for (YSelector* selector : {&shown.GetStyleSelector(), &shown.GetColorSchemeSelector(), &shown.GetSizeSelector(),
                                &shown.GetEditorModeSelector()})
        children.push_back(selector);
    for (YControl* child : children)
        child->Make<TeardownProbe>(
            [&] { seen.push_back(Setting(shown, "Style") + " " + shown.GetStyleNames()[1].ToStdString()); });
    wizard.reset();
    EXPECT_EQ(seen, std::vector<std::string>(16, "Style01 Style01"));
    Deliver();
}

// Without a preview style of its own the wizard shows a size in the running
// style at once; the editor mode waits until the wizard is finished.
TEST_F(StyleWizard, SizeAppliesAtOnceAndTheEditorModeWhenFinished)
{
    MakeStyles(2);
    Start();
    YStyleWizard wizard("StyleWizard");
    wizard.GetSizeSelector().SetSelected(YIntLink::Value(7), true); // "200%"
    Deliver();
    EXPECT_DOUBLE_EQ(Style().GetResizeX(), 2.0);
    EXPECT_DOUBLE_EQ(Style().GetResizeY(), 2.0);
    EXPECT_EQ(Setting(wizard, "ResizeX"), "2");
    EXPECT_TRUE(wizard.Flags().moveToScreenCenter);

    const YWindows::EditorMode before = YWindows::GetEditorMode();
    wizard.GetEditorModeSelector().SetSelected(YIntLink::Value(1), true); // "Knobs"
    Deliver();
    EXPECT_EQ(YWindows::GetEditorMode(), before);
    EXPECT_EQ(Setting(wizard, "EditorMode"), "Knobs");
    wizard.ApplyToEveryWindow();
    EXPECT_EQ(YWindows::GetEditorMode(), YWindows::EditorMode::Knobs);
}

// Without style settings the first start shows the wizard and returns at
// once (a host waits on that call): the settings are saved then, and again,
// to the shared file too, when the user finished the wizard.
TEST_F(StyleWizard, TheFirstRunWithoutSettingsShowsTheWizardWithoutWaiting)
{
    MakeStyles(2);
    YWindows::SetWizardOffered(true);
    Start();
    YWindows& windows = *YWindows::GetInstance();
    ASSERT_NE(windows.GetOfferedStyleWizard(), nullptr);
    YArray<YControl*>& shown = windows.GetWindows();
    auto* wizard = dynamic_cast<YStyleWizard*>(shown[shown.Count() - 1]);
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(system_->GetRecord(*wizard)->visible);
    const std::string sharedFile = windows.GetStyleSettingsPath(false).ToStdString();
    EXPECT_TRUE(std::ifstream(windows.GetStyleSettingsPath(true).ToStdString()).good())
        << "saved at once: a settings file stops the next offer";

    wizard->GetSizeSelector().SetSelected(YIntLink::Value(4), false);
    wizard->GetSizeSelector().ExecuteOnChange();
    for (int page = 0; page < wizard->GetPageCount(); ++page)
        wizard->OnNext(YOnClickParams());
    Deliver();
    EXPECT_DOUBLE_EQ(Style().GetResizeX(), 1.4);
    YXMLItem saved;
    ASSERT_TRUE(saved.LoadFromFile(YString::FromUTF8Text(sharedFile.c_str())));
    EXPECT_EQ(saved.GetAttributeWithDefault("ResizeX", "-").ToStdString(), "1.4");
}

// The wizard the settings menu opens shows at once, with no loop of its
// own, and shows its choices in a style of its own: the running style, the
// editor mode and the file stay as they were until it is finished, which
// applies and saves them and announces the chosen look to the editors.
TEST_F(StyleWizard, TheWindowManagersWizardShowsWithoutWaitingAndSavesOnlyWhenFinished)
{
    MakeStyles(2);
    Start();
    YWindows& windows = *YWindows::GetInstance();
    const std::string settingsFile = windows.GetStyleSettingsPath(false).ToStdString();
    int finished = 0;
    const auto show = [&]
    {
        std::unique_ptr<YEventTarget> handle = windows.ShowStyleWizard(nullptr, 0, [&] { ++finished; });
        EXPECT_NE(handle, nullptr);
        return handle;
    };
    const auto shownWizard = [&]
    {
        auto* wizard = dynamic_cast<YStyleWizard*>(windows.GetWindows()[windows.GetWindows().Count() - 1]);
        EXPECT_NE(wizard, nullptr);
        EXPECT_TRUE(system_->GetRecord(*wizard)->visible);
        EXPECT_FALSE(system_->GetRecord(*wizard)->modalRunning) << "no loop runs";
        return wizard;
    };

    LookChosenCounter announced(windows);
    // Closed after a choice: not finished, nothing changed or saved.
    std::unique_ptr<YEventTarget> closed = show();
    YStyleWizard* escaped = shownWizard();
    ASSERT_NE(escaped->GetOwnStyle(), nullptr);
    escaped->GetSizeSelector().SetSelected(YIntLink::Value(7), false);
    escaped->GetSizeSelector().ExecuteOnChange();
    escaped->GetEditorModeSelector().SetSelected(YIntLink::Value(0), true);
    EXPECT_DOUBLE_EQ(dynamic_cast<YBaseStyle&>(escaped->GetStyle()).GetResizeX(), 2.0) << "the wizard shows it";
    EXPECT_DOUBLE_EQ(Style().GetResizeX(), 1.0) << "the other windows do not";
    escaped->CloseWindow(YModalValue::Cancel);
    Deliver();
    EXPECT_EQ(finished, 0);
    EXPECT_DOUBLE_EQ(Style().GetResizeX(), 1.0);
    EXPECT_NE(YWindows::GetEditorMode(), YWindows::EditorMode::Sliders);
    EXPECT_FALSE(std::ifstream(settingsFile).good());
    EXPECT_EQ(announced.count, 0);

    std::unique_ptr<YEventTarget> done = show();
    YStyleWizard* wizard = shownWizard();
    wizard->GetSizeSelector().SetSelected(YIntLink::Value(3), false);
    wizard->GetSizeSelector().ExecuteOnChange();
    EXPECT_EQ(finished, 0);
    for (int page = 0; page < wizard->GetPageCount(); ++page)
        wizard->OnNext(YOnClickParams());
    Deliver();
    EXPECT_EQ(finished, 1);
    EXPECT_DOUBLE_EQ(Style().GetResizeX(), 1.2);
    EXPECT_EQ(announced.count, 1);
    YXMLItem saved;
    ASSERT_TRUE(saved.LoadFromFile(YString::FromUTF8Text(settingsFile.c_str())));
    EXPECT_EQ(saved.GetAttributeWithDefault("ResizeX", "-").ToStdString(), "1.2");
}
} // namespace
