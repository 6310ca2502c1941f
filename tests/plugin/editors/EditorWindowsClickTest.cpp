// The product's editor clicked as a user clicks it, on the headless window
// system: the press and release go through the window's message routing to
// the caption buttons of the editor and of its windows, which open the
// presets window, the menus and the settings, or change the settings; the
// windows a user opened open again after the host closed and reopened the
// editor, and none of them stays on the screen once the host closed it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "effect/SolvimbraParameters.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/content/YContentData.h"
#include "gui/graphs/editors/YSignalGeneratorEditorControl.h"
#include "gui/styles/YTexturedCaption.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YMessageDialogWindow.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "gui/widgets/YProgressWindow.h"
#include "gui/widgets/YScroller.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YStaticMultiLine.h"
#include "gui/window/YWindows.h"
#include "plugin/editors/YControllerEditor.h"
#include "plugin/editors/YEditorWindowOpeners.h"
#include "plugin/editors/YLFOEditor.h"
#include "plugin/editors/YModulationButtons.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YMultiParameter.h"
#include "plugin/shell/YPluginToolbar.h"
#include "tests/gui/graphs/editors/EditorsTestSupport.h"
#include "tests/plugin/editors/ProductEditorHostTest.h"
#include "tests/support/WidgetServicesTestSupport.h"

namespace windows_click_test
{
namespace
{
constexpr int32_t kBlock = 512;
constexpr double kRate = 48000.0;
constexpr uintptr_t kHostWindow = 0x4c00003;

using namespace vst3fakes;
using CaptionButtonControl = YTexturedStyle::ControlCaptionInstance::YCaptionButtonControl;

class EditorWindowsClick : public ProductEditorHostTest
{
protected:
    void SetUp() override
    {
        ProductEditorHostTest::SetUp();
        CreatePlugin(kBlock, kRate);
    }

    void Open() { OpenEditor(kHostWindow); }
    // What a host's view does when it closes the editor.
    void Close()
    {
        plugin_->SetEditorActive(false);
        Editor().SetParentWindowHandle(0);
        Deliver();
    }

    // A left press and release at the middle of the control, as the user
    // clicks it, and what the click posted.
    void Click(YControl& control, uint8_t modifiers = 0)
    {
        YControl& window = *control.GetRoot();
        const YPoint middle{control.GetWindowOrigin().x + control.GetSize().width / 2,
                            control.GetWindowOrigin().y + control.GetSize().height / 2};
        System().InjectMouse(window, YMessageKind::LeftDown, middle, modifiers);
        System().InjectMouse(window, YMessageKind::LeftUp, middle, modifiers);
        System().ProcessEvents();
        Deliver();
        Pump(0);
    }
    // The control that shows a caption button in the window: a standard one
    // ("Close", "Help"...) or one of a control's own.
    static YControl& CaptionButtonOf(YControl& window, const char* identifier)
    {
        if (YControl* button = FindCaptionButton(window, identifier))
            return *button;
        throw std::runtime_error(std::string("no caption button ") + identifier);
    }
    static YControl* FindCaptionButton(YControl& window, const char* identifier)
    {
        std::vector<YControl*> pending{&window};
        while (!pending.empty())
        {
            YControl* control = pending.back();
            pending.pop_back();
            if (dynamic_cast<CaptionButtonControl*>(control) && control->GetIdentifier().Equals(identifier))
                return control;
            for (int32_t i = 0; i < control->GetCaptionButtonCount(); ++i)
                if (YCaptionButton* button = control->GetCaptionButton(i);
                    button->GetIdentifier().Equals(identifier) && button->GetControl())
                    return button->GetControl();
            for (int32_t i = 0; i < control->GetChildCount(); ++i)
                pending.push_back(control->GetChild(i));
        }
        return nullptr;
    }
    bool Visible(YControl& window) const
    {
        YWindowSystemHeadless::Window* record = System().GetRecord(window);
        return record && record->visible;
    }
    // The windows with a native window, the editor's own left out.
    std::vector<YControl*> NativeWindows() const
    {
        std::vector<YControl*> windows;
        YArray<YControl*>& listed = YWindowsCore::GetInstance()->GetWindows();
        for (int32_t i = 0; i < listed.Count(); ++i)
            if (listed[i] != &Root())
                windows.push_back(listed[i]);
        return windows;
    }
    std::vector<YControl*> VisibleWindows() const
    {
        std::vector<YControl*> visible;
        for (YControl* window : NativeWindows())
            if (Visible(*window))
                visible.push_back(window);
        return visible;
    }
    YControl* VisibleWindowNamed(const char* prefix) const
    {
        for (YControl* window : VisibleWindows())
            if (window->GetIdentifier().ToStdString().rfind(prefix, 0) == 0)
                return window;
        return nullptr;
    }
    // The help window a help click opened over the owner, with a page to
    // read; it is closed again.
    void ExpectAHelpWindow(YControl& owner)
    {
        YControl* help = VisibleWindowNamed("HelpWindow");
        ASSERT_NE(help, nullptr) << "no help window";
        EXPECT_EQ(help->GetOwnerWindow(), owner.GetRoot());
        YStaticMultiLine& text = dynamic_cast<YViewerWindow&>(*help).GetViewer().GetText();
        YContent page = text.GetContent();
        EXPECT_NE(YContentData::Of(page).GetSTML(), nullptr) << "no page";
        EXPECT_GT(text.GetMinimalClientSize().height, 0) << "an empty page";
        help->CloseWindowTree();
        Deliver();
    }
    std::vector<double> Parameters() const
    {
        std::vector<double> values;
        for (int32_t i = 0; i < plugin_->GetParameterCount(); ++i)
            values.push_back(plugin_->GetParameter(i));
        return values;
    }
    void WriteWordList()
    {
        ASSERT_EQ(system(("mkdir -p '" + Path("home/.local/share/TarovineStudios") + "'").c_str()), 0);
        WriteFile("home/.local/share/TarovineStudios/!wordlist.txt", "words\nbright\nwide\nroom\n");
    }
    double Widening() const { return plugin_->GetParameter(SolvimbraParameter::Widening); }
    // Another value than any the tests store.
    void ChangeWidening()
    {
        adapter_->setParamNormalized(ParamID(SolvimbraParameter::Widening), Widening() < 0.5 ? 0.83 : 0.17);
        Deliver();
    }
};

// The next menu shown chooses the row with the text (none: closes without
// a choice) and keeps the rows.
class MenuChooser final : public YPopupMenuPresenter
{
public:
    MenuChooser() : previous_(SwapPopupMenus(this)) {}
    ~MenuChooser() override { RestorePopupMenus(previous_); }

    std::unique_ptr<YOpenPopupMenu> Show(YControl& /*owner*/, const std::vector<YPopupMenuRow>& shown,
                                         ChoiceHandler onClosed) override
    {
        rows = shown;
        int32_t id = -1;
        for (const YPopupMenuRow& row : shown)
            if (row.text == YString::FromUTF8Text(choice.c_str()))
                id = row.id;
        onClosed(id);
        return nullptr;
    }

    std::vector<YPopupMenuRow> rows;
    std::string choice;

private:
    YPopupMenuPresenter* previous_;
};

// A modulator's settings as its settings exchange writes them, enabled state
// and targets included.
std::string SettingsOf(YLFO& modulator)
{
    YXMLItem settings("LFO");
    modulator.StoreSettings(YStoreContext{true, &settings}, true);
    YMemoryStream out;
    settings.Save(out, true, "utf-8");
    std::string text(size_t(out.GetSize()), '\0');
    out.Seek(0, YStream::kSeekFromStart);
    out.Read(text.data(), int32_t(text.size()));
    return text;
}

// The caption's menus and windows: each click shows a window that was not
// there (and closing it again leaves the next one alone).
TEST_F(EditorWindowsClick, TheEditorsCaptionButtonsOpenTheirWindowsAndMenus)
{
    Open();
    for (const char* button : {"PresetsButton", "settings", "Help"})
    {
        SCOPED_TRACE(button);
        const size_t before = VisibleWindows().size();
        Click(CaptionButtonOf(Root(), button));
        const std::vector<YControl*> shown = VisibleWindows();
        ASSERT_EQ(shown.size(), before + 1) << "no window opened";
        shown.back()->CloseWindowTree();
        Deliver();
    }
}

// Every help button of the editor shows its control's help in a window of
// the plug-in, and so does the Help of the editor's own help menu.
TEST_F(EditorWindowsClick, EveryHelpButtonShowsItsHelpInAWindow)
{
    Open();
    std::vector<YControl*> helpButtons;
    std::vector<YControl*> pending{&Root()};
    while (!pending.empty())
    {
        YControl* control = pending.back();
        pending.pop_back();
        // The caption buttons, and the meters' own help button.
        const bool button = dynamic_cast<CaptionButtonControl*>(control) || dynamic_cast<YButton*>(control);
        if (button && control->GetIdentifier().Equals("Help") && control->IsShown() && control->GetRoot() == &Root())
            helpButtons.push_back(control);
        for (int32_t i = 0; i < control->GetChildCount(); ++i)
            pending.push_back(control->GetChild(i));
    }
    ASSERT_GT(helpButtons.size(), 1u) << "the editor and its panels";
    MenuChooser chooser;
    chooser.choice = "Help";
    for (YControl* button : helpButtons)
    {
        SCOPED_TRACE(GetControlIdentifierPath(button, 200).ToStdString());
        Click(*button);
        ExpectAHelpWindow(Root());
    }
    // The secondary windows' own help buttons.
    for (const auto& [button, name] : {std::pair{"Modulator1", "LFO"}, std::pair{"Morph", "Morphing"}})
    {
        SCOPED_TRACE(name);
        Click(FindEditorControlAs<YButton>(Root(), button));
        YControl* window = VisibleWindowNamed(name);
        ASSERT_NE(window, nullptr);
        Click(CaptionButtonOf(*window, "Help"));
        ExpectAHelpWindow(*window);
    }
}

// Random and the presets bar change the settings as the host hears them.
TEST_F(EditorWindowsClick, TheEditorsRandomAndPresetsBarButtonsChangeTheSettings)
{
    WriteWordList();
    Open();
    const std::vector<double> start = Parameters();
    Click(CaptionButtonOf(Root(), "random"));
    const std::vector<double> random = Parameters();
    EXPECT_NE(random, start) << "Random changed nothing";

    Click(CaptionButtonOf(Root(), "PresetCreate"));
    EXPECT_NE(ReadFile("home/.local/share/TarovineStudios/Solvimbrapresets.xml").find("<Solvimbrapresets>"),
              std::string::npos);
    const double saved = Widening();
    for (const char* button : {"PresetNext", "PresetPrevious", "PresetRandom"})
    {
        SCOPED_TRACE(button);
        ChangeWidening();
        Click(CaptionButtonOf(Root(), button)); // the only preset
        EXPECT_EQ(Widening(), saved);
    }
}

// The presets window's own caption: its buttons of the list, and the
// standard ones of a free window (help, maximise, minimise, close).
TEST_F(EditorWindowsClick, ThePresetsWindowsCaptionButtonsWork)
{
    WriteWordList();
    Open();
    Click(CaptionButtonOf(Root(), "PresetCreate"));
    const double saved = Widening();
    Click(CaptionButtonOf(Root(), "PresetsButton"));
    YControl* window = VisibleWindowNamed("Presets_");
    ASSERT_NE(window, nullptr);

    ChangeWidening();
    Click(CaptionButtonOf(*window, "RandomPreset"));
    EXPECT_EQ(Widening(), saved) << "the list's Random loads the only preset";

    Click(CaptionButtonOf(*window, "Help"));
    ExpectAHelpWindow(*window);

    Click(CaptionButtonOf(*window, "Maximize"));
    EXPECT_TRUE(window->IsMaximized());
    Click(CaptionButtonOf(*window, "Maximize"));
    EXPECT_FALSE(window->IsMaximized());
    Click(CaptionButtonOf(*window, "Minimize"));
    EXPECT_TRUE(System().IsWindowMinimized(*window));
    window->RestoreWindow();
    Click(CaptionButtonOf(*window, "Close"));
    EXPECT_FALSE(Visible(*window));
}

// The modulator panel's menu: a click shows it; its rows switch all
// modulators, randomize them (all, or only the enabled ones) and open the
// modulator-set presets.
TEST_F(EditorWindowsClick, TheModulatorMenuRunsItsCommands)
{
    Open();
    YModulationButtons* panel = GetModulationButtons(*plugin_);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetMenuButton(), nullptr);
    const size_t before = VisibleWindows().size();
    Click(*panel->GetMenuButton());
    ASSERT_EQ(VisibleWindows().size(), before + 1) << "no menu shown";
    VisibleWindows().back()->CloseWindowTree();
    Deliver();

    auto& first = dynamic_cast<YLFO&>(plugin_->GetModulator(0));
    auto& second = dynamic_cast<YLFO&>(plugin_->GetModulator(1));
    auto& last = dynamic_cast<YLFO&>(plugin_->GetModulator(3));
    first.SetEnabled(true);
    first.First().SetTarget(*plugin_, SolvimbraParameter::Widening);
    first.First().enabled = true;
    first.First().backup = 0.25;
    adapter_->setParamNormalized(ParamID(SolvimbraParameter::Widening), 0.75);
    Deliver();

    MenuChooser chooser;
    chooser.choice = "Enable modulators";
    Click(*panel->GetMenuButton());
    std::vector<std::string> rows;
    for (const YPopupMenuRow& row : chooser.rows)
        rows.push_back(row.text.ToStdString() + " | " + row.description.ToStdString());
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Enable modulators | Enables or disables the modulators.",
                        "Randomize | Generates random settings for the modulators using full randomization.",
                        "Randomize (only enabled) | Generates random settings, but only for enabled modulators.",
                        "Presets | Shows modulator presets."}));
    ASSERT_FALSE(chooser.rows.empty());
    EXPECT_EQ(chooser.rows[0].icon, ParseStdIconName("checkboxon"));
    EXPECT_FALSE(plugin_->AreModulatorsEnabled());
    EXPECT_EQ(Widening(), 0.25) << "switched off, the targets take their backups";
    Click(*panel->GetMenuButton());
    EXPECT_EQ(chooser.rows[0].icon, ParseStdIconName("checkboxoff"));
    EXPECT_TRUE(plugin_->AreModulatorsEnabled());
    EXPECT_EQ(Widening(), 0.25) << "switched on, no target moves";

    // Without modulator presets to draw from, each randomization says so.
    const auto closeTheNotice = [&]
    {
        YControl* notice = VisibleWindows().empty() ? nullptr : VisibleWindows().back();
        ASSERT_NE(dynamic_cast<YMessageDialogWindow*>(notice), nullptr) << "nothing said";
        EXPECT_NE(
            dynamic_cast<YMessageDialogWindow*>(notice)->GetTextControl().GetContent().GetText().ToStdString().find(
                "no modulator presets"),
            std::string::npos);
        notice->CloseWindowTree();
        Deliver();
    };
    const std::string secondBefore = SettingsOf(second);
    chooser.choice = "Randomize (only enabled)";
    Click(*panel->GetMenuButton());
    EXPECT_TRUE(first.IsEnabled());
    EXPECT_EQ(SettingsOf(second), secondBefore) << "a switched-off modulator keeps its settings";
    closeTheNotice();

    last.SetEnabled(true);
    chooser.choice = "Randomize";
    Click(*panel->GetMenuButton());
    EXPECT_FALSE(last.IsEnabled()) << "at most three modulators run after a full randomization";
    closeTheNotice();

    chooser.choice = "Presets";
    Click(*panel->GetMenuButton());
    EXPECT_NE(VisibleWindowNamed("Presets_YModulators"), nullptr);
    Close();
    EXPECT_TRUE(VisibleWindows().empty())
        << VisibleWindows().front()->GetIdentifier().ToStdString() << " stays on the screen";
}

// A modulator set added in its presets window holds every modulator; loading
// it gives them back and renews the modulator buttons.
TEST_F(EditorWindowsClick, AModulatorSetSavesAndLoadsFromItsPresetsWindow)
{
    WriteWordList();
    Open();
    auto& second = dynamic_cast<YLFO&>(plugin_->GetModulator(1));
    second.SetEnabled(true);
    second.phaseSyncGroup = 3;
    const std::string saved = SettingsOf(second);
    YModulationButtons* panel = GetModulationButtons(*plugin_);
    ASSERT_NE(panel, nullptr);
    const auto openPresets = [&]
    {
        MenuChooser chooser;
        chooser.choice = "Presets";
        Click(*panel->GetMenuButton());
        return VisibleWindowNamed("Presets_YModulators");
    };
    YControl* window = openPresets();
    ASSERT_NE(window, nullptr);
    // The list's Add with a random name: the last "add" button of the window.
    std::vector<YButton*> adds;
    std::vector<YControl*> pending{window};
    while (!pending.empty())
    {
        YControl* control = pending.back();
        pending.pop_back();
        if (auto* button = dynamic_cast<YButton*>(control); button && button->GetIdentifier() == YString("add"))
            adds.push_back(button);
        for (int32_t i = control->GetChildCount() - 1; i >= 0; --i)
            pending.push_back(control->GetChild(i));
    }
    ASSERT_EQ(adds.size(), 3u);
    Click(*adds.back());
    const std::string store = ReadFile("home/.local/share/TarovineStudios/YModulatorspresets.xml");
    EXPECT_NE(store.find("<YModulatorspresets>"), std::string::npos);

    second.SetEnabled(false);
    second.phaseSyncGroup = 0;
    panel->GetModulatorButton(1).SetContent(YContent::FromText(YString("stale")));
    window = openPresets();
    ASSERT_NE(window, nullptr);
    Click(CaptionButtonOf(*window, "RandomPreset")); // the only set
    EXPECT_EQ(SettingsOf(second), saved);
    EXPECT_EQ(panel->GetModulatorButton(1).GetContent().GetText().ToStdString(), "Mod 2");
}

// The target-list presets in the caption of a modulator editor's targets
// panel: Create stores the targets, Next loads them into the shown list.
TEST_F(EditorWindowsClick, AModulatorEditorsTargetListPresetsSaveAndLoad)
{
    WriteWordList();
    Open();
    Click(FindEditorControlAs<YButton>(Root(), "Modulator1"));
    YLFOEditor* editor = FindLFOEditor(*plugin_, 0);
    ASSERT_NE(editor, nullptr);
    YControl& targets = FindEditorControlAs<YControl>(*editor, "LFOParameters");
    Click(CaptionButtonOf(targets, "PresetCreate"));
    EXPECT_NE(ReadFile("home/.local/share/TarovineStudios/SolvimbraModulatorParameterspresets.xml").find("<preset "),
              std::string::npos);

    Click(FindEditorControlAs<YButton>(*editor, "Add"));
    ASSERT_EQ(editor->GetModulator().GetTargetCount(), 2);
    EXPECT_EQ(FindEditorControlAs<YLabel>(*editor, "Target").GetContent().GetText().ToStdString(), "Target 2 / 2");
    Click(CaptionButtonOf(targets, "PresetNext"));
    EXPECT_EQ(editor->GetModulator().GetTargetCount(), 1);
    EXPECT_EQ(FindEditorControlAs<YLabel>(*editor, "Target").GetContent().GetText().ToStdString(), "Target 1 / 1");
}

// A modulator window's Random keeps the settings it replaced, and Random
// with Shift brings them back.
TEST_F(EditorWindowsClick, AModulatorWindowsRandomWithShiftUndoesTheLastRandom)
{
    Open();
    Click(FindEditorControlAs<YButton>(Root(), "Modulator1"));
    YLFOEditor* editor = FindLFOEditor(*plugin_, 0);
    ASSERT_NE(editor, nullptr);
    YLFO& modulator = editor->GetModulator();
    modulator.phaseSyncGroup = 2;
    const std::string before = SettingsOf(modulator);
    Click(CaptionButtonOf(*editor, "Random"));
    modulator.phaseSyncGroup = 5;
    modulator.SetEnabled(true);
    ASSERT_NE(SettingsOf(modulator), before);
    Click(CaptionButtonOf(*editor, "Random"), YModifier::Shift);
    EXPECT_EQ(SettingsOf(modulator), before);
}

// A modulator window's "Advanced" opens the level detector's advanced
// settings, which change the modulator's follower, and which go with the
// editor.
TEST_F(EditorWindowsClick, AModulatorWindowOpensTheLevelDetectorsAdvancedSettings)
{
    Open();
    Click(FindEditorControlAs<YButton>(Root(), "Modulator1"));
    YLFOEditor* editor = FindLFOEditor(*plugin_, 0);
    ASSERT_NE(editor, nullptr);
    Click(FindEditorControlAs<YButton>(*editor, "AdvancedDetector"));
    YControl* window = VisibleWindowNamed("AdvancedDetectorSettings");
    ASSERT_NE(window, nullptr);
    const bool trueRMS = editor->GetModulator().followerSettings.TrueRMS;
    Click(FindEditorControlAs<YControl>(*window, "TrueRMS"));
    EXPECT_NE(editor->GetModulator().followerSettings.TrueRMS, trueRMS);

    Close();
    EXPECT_TRUE(NativeWindows().empty()) << NativeWindows().front()->GetIdentifier().ToStdString()
                                         << " outlived the editor";
}

// A modulator's, the multiparameter's and the morphing window, each opened
// while the editor was open, open again after the host closed and reopened it.
TEST_F(EditorWindowsClick, WindowsOpenAgainAfterTheHostReopenedTheEditor)
{
    const struct
    {
        const char* button;
        const char* window;
    } cases[] = {{"Modulator1", "LFO"}, {"MultiParameter1", "MultiParameter_Settings_1"}, {"Morph", "Morphing"}};
    for (int cycle = 0; cycle < 3; ++cycle)
    {
        SCOPED_TRACE(cycle);
        Open();
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.button);
            if (!VisibleWindowNamed(c.window))
                Click(FindEditorControlAs<YButton>(Root(), c.button));
            EXPECT_NE(VisibleWindowNamed(c.window), nullptr) << "did not open";
        }
        Close();
        EXPECT_TRUE(NativeWindows().empty())
            << NativeWindows().front()->GetIdentifier().ToStdString() << " outlived the editor";
    }
}

// The harmonics generator, opened from a modulator's editor, closes with
// the editor and leaves no native window behind.
TEST_F(EditorWindowsClick, TheHarmonicsGeneratorGoesWithTheEditor)
{
    Open();
    Click(FindEditorControlAs<YButton>(Root(), "Modulator1"));
    YLFOEditor* editor = FindLFOEditor(*plugin_, 0);
    ASSERT_NE(editor, nullptr);
    auto& generator = FindEditorControlAs<YButton>(editor->GetShapeEditor(), "Generator");
    generator.GetLeftClickEvent().CallHandlers(MakeClickParams(&generator, YPoint{}));
    Deliver();
    ASSERT_NE(VisibleWindowNamed("SignalGenerator_Harmonics_Generator"), nullptr);

    Close();
    EXPECT_TRUE(VisibleWindows().empty())
        << VisibleWindows().front()->GetIdentifier().ToStdString() << " stays on the screen";
    EXPECT_TRUE(NativeWindows().empty()) << NativeWindows().front()->GetIdentifier().ToStdString()
                                         << " outlived the editor";
}
// The settings menu's style wizard and GPU settings show at once: the
// click returns with the window up and no loop of its own running, the
// host's loop turns on beside it, and it goes with the editor.
TEST_F(EditorWindowsClick, TheSettingsMenusWindowsShowWithoutWaitingAndGoWithTheEditor)
{
    const struct
    {
        const char* row;
        const char* window;
    } cases[] = {{"Style wizard...", "StyleWizard"}, {"GPU settings...", "GPU"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        Open();
        MenuChooser menu;
        menu.choice = c.row;
        Click(CaptionButtonOf(Root(), "settings"));
        YControl* window = VisibleWindowNamed(c.window);
        ASSERT_NE(window, nullptr) << "did not open";
        EXPECT_FALSE(System().GetRecord(*window)->modalRunning) << "no loop runs";
        Pump(50); // the host's loop turns on
        EXPECT_TRUE(Visible(*window)) << "still waiting for the user";
        Close();
        EXPECT_TRUE(NativeWindows().empty())
            << NativeWindows().front()->GetIdentifier().ToStdString() << " outlived the editor";
    }
}

// The GPU and plug-in settings cannot grow, so their captions offer no
// Maximize that would do nothing.
TEST_F(EditorWindowsClick, SettingsWindowsThatCannotGrowOfferNoMaximize)
{
    const struct
    {
        const char* row;
        const char* window;
    } cases[] = {{"GPU settings...", "GPU"}, {"Plug-in settings...", "PluginSettings"}};
    Open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        MenuChooser menu;
        menu.choice = c.row;
        Click(CaptionButtonOf(Root(), "settings"));
        YControl* window = VisibleWindowNamed(c.window);
        ASSERT_NE(window, nullptr) << "did not open";
        ASSERT_FALSE(window->Flags().resizableX || window->Flags().resizableY) << "it can grow";
        YControl* maximize = FindCaptionButton(*window, "Maximize");
        EXPECT_FALSE(maximize && maximize->IsShown()) << "Maximize shown";
        EXPECT_TRUE(CaptionButtonOf(*window, "Close").IsShown());
        window->CloseWindowTree();
        Deliver();
    }
}

// Without a window manager the MIDI settings and a modulator's window fill
// the screen on Maximize and get their rectangle back on the second click.
// Maximized when the host closes the editor, or when their own caption
// closes them, they come back maximized, their state file says so, and a
// click still gives them back their rectangle.
TEST_F(EditorWindowsClick, MaximizedWindowsRestoreOnTheSecondClickAndComeBackMaximized)
{
    const struct
    {
        const char* button; // the toolbar's MIDI button when null
        const char* window;
    } cases[] = {{nullptr, "MIDI_Settings"}, {"Modulator1", "LFO"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.window);
        Open();
        const auto show = [&]
        {
            if (YControl* shown = VisibleWindowNamed(c.window))
                return shown;
            if (c.button)
                Click(FindEditorControlAs<YButton>(Root(), c.button));
            else
                Click(*FindEditorControlAs<YPluginToolbar>(Root(), "container").GetMIDIButton());
            return VisibleWindowNamed(c.window);
        };
        YControl* window = show();
        ASSERT_NE(window, nullptr) << "did not open";
        const YRect screen = window->GetWindowScreenArea();
        const YRect normal = System().GetWindowRect(*window);
        ASSERT_NE(normal, screen);
        const auto expectMaximized = [&](bool maximized)
        {
            EXPECT_EQ(window->IsMaximized(), maximized);
            EXPECT_EQ(System().GetWindowRect(*window), maximized ? screen : normal);
        };
        Click(CaptionButtonOf(*window, "Maximize"));
        expectMaximized(true);
        Click(CaptionButtonOf(*window, "Maximize"));
        expectMaximized(false);

        for (const char* closing : {"the host", "its caption"})
        {
            SCOPED_TRACE(closing);
            Click(CaptionButtonOf(*window, "Maximize"));
            if (closing == std::string("the host"))
            {
                Close();
                Open();
            }
            else
            {
                Click(CaptionButtonOf(*window, "Close"));
                std::ifstream file(window->GetStateFilePath().ToStdString());
                const std::string state{std::istreambuf_iterator<char>(file), {}};
                EXPECT_NE(state.find("maximized=\"1\""), std::string::npos) << state;
                EXPECT_NE(state.find("windowsizex=\"" + std::to_string(normal.right - normal.left + 1) + "\""),
                          std::string::npos)
                    << state;
            }
            window = show();
            ASSERT_NE(window, nullptr) << "did not open again";
            expectMaximized(true);
            Click(CaptionButtonOf(*window, "Maximize"));
            expectMaximized(false);
        }
        Close();
    }
}

// A box the plug-in core raises while the editor is open (here the
// benchmark's, cancelled from its progress window) shows over the editor
// without waiting, and goes when the host closes the editor.
TEST_F(EditorWindowsClick, ABoxOfThePlugInCoreShowsOverTheEditorAndGoesWithIt)
{
    Open();
    MenuChooser menu;
    menu.choice = "Benchmark";
    Click(CaptionButtonOf(Root(), "settings"));
    ASSERT_TRUE(plugin_->IsBenchmarkRunning());
    YProgressWindow* progress = nullptr;
    for (YControl* window : VisibleWindows())
        if (auto* shown = dynamic_cast<YProgressWindow*>(window))
            progress = shown;
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetOwnerWindow(), &Root());

    Click(progress->GetCancelButton());
    auto* question = dynamic_cast<YMessageDialogWindow*>(VisibleWindows().back());
    ASSERT_NE(question, nullptr);
    Click(question->GetButton(0)); // Yes
    Pump(1100);                    // the run's next poll sees the cancel
    ASSERT_FALSE(plugin_->IsBenchmarkRunning());
    auto* box = dynamic_cast<YMessageDialogWindow*>(VisibleWindows().back());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTextControl().GetContent().GetText().ToStdString(), "Processing has been cancelled.");
    EXPECT_EQ(box->GetOwnerWindow(), &Root());
    EXPECT_FALSE(System().GetRecord(*box)->modalRunning) << "no loop runs";

    Close();
    EXPECT_TRUE(NativeWindows().empty()) << NativeWindows().front()->GetIdentifier().ToStdString()
                                         << " outlived the editor";
}

// A new user's first editor: the style wizard shows beside it, and the
// host's call that opened the editor has returned.
using FirstEditor = ProductEditorHostTest;

TEST_F(FirstEditor, WithoutStyleSettingsTheStyleWizardShowsBesideTheEditor)
{
    keepStyleWizardOffer_ = true;
    CreatePlugin(kBlock, kRate);
    EXPECT_TRUE(YWindows::IsWizardOffered());
    OpenEditor(kHostWindow);
    YWindows* windows = YWindows::GetInstance();
    ASSERT_NE(windows, nullptr);
    EXPECT_NE(windows->GetOfferedStyleWizard(), nullptr);
    YControl* wizard = nullptr;
    YArray<YControl*>& listed = windows->GetWindows();
    for (int32_t i = 0; i < listed.Count(); ++i)
        if (listed[i]->GetIdentifier() == YString("StyleWizard"))
            wizard = listed[i];
    ASSERT_NE(wizard, nullptr);
    YWindowSystemHeadless::Window* record = System().GetRecord(*wizard);
    EXPECT_TRUE(record && record->visible);
    YWindowSystemHeadless::Window* editor = System().GetRecord(Root());
    EXPECT_TRUE(editor && editor->visible) << "the editor opened as well";
}
} // namespace
} // namespace windows_click_test
