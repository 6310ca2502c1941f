// The product's editor clicked as a user clicks it, on the headless window
// system: the press and release go through the window's message routing to
// the caption buttons of the editor and of its windows, which open the
// presets window, the menus and the settings, or change the settings; the
// windows a user opened open again after the host closed and reopened the
// editor, and none of them stays on the screen once the host closed it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "effect/SolvimbraParameters.h"
#include "gui/control/YWindowsCore.h"
#include "gui/graphs/editors/YSignalGeneratorEditorControl.h"
#include "gui/styles/YTexturedCaption.h"
#include "gui/widgets/YButton.h"
#include "gui/window/YWindows.h"
#include "plugin/editors/YEditorWindowOpeners.h"
#include "plugin/editors/YLFOEditor.h"
#include "plugin/modulation/YMultiParameter.h"
#include "tests/gui/graphs/editors/EditorsTestSupport.h"
#include "tests/plugin/editors/ProductEditorHostTest.h"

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
    void Click(YControl& control)
    {
        YControl& window = *control.GetRoot();
        const YPoint middle{control.GetWindowOrigin().x + control.GetSize().width / 2,
                            control.GetWindowOrigin().y + control.GetSize().height / 2};
        System().InjectMouse(window, YMessageKind::LeftDown, middle, 0);
        System().InjectMouse(window, YMessageKind::LeftUp, middle, 0);
        System().ProcessEvents();
        Deliver();
        Pump(0);
    }
    // The control that shows a caption button in the window: a standard one
    // ("Close", "Help"...) or one of a control's own.
    static YControl& CaptionButtonOf(YControl& window, const char* identifier)
    {
        std::vector<YControl*> pending{&window};
        while (!pending.empty())
        {
            YControl* control = pending.back();
            pending.pop_back();
            if (dynamic_cast<CaptionButtonControl*>(control) && control->GetIdentifier().Equals(identifier))
                return *control;
            for (int32_t i = 0; i < control->GetCaptionButtonCount(); ++i)
                if (YCaptionButton* button = control->GetCaptionButton(i);
                    button->GetIdentifier().Equals(identifier) && button->GetControl())
                    return *button->GetControl();
            for (int32_t i = 0; i < control->GetChildCount(); ++i)
                pending.push_back(control->GetChild(i));
        }
        throw std::runtime_error(std::string("no caption button ") + identifier);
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

    // The help goes to the help display the window manager was given.
    std::vector<std::string> helped;
    YWindows::SetHelpDisplay([&](int32_t, YControl& subject, const YString&)
                             { helped.push_back(subject.GetIdentifier().ToStdString()); });
    Click(CaptionButtonOf(*window, "Help"));
    YWindows::SetHelpDisplay(nullptr);
    EXPECT_EQ(helped, std::vector<std::string>{window->GetIdentifier().ToStdString()});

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
} // namespace
} // namespace windows_click_test
