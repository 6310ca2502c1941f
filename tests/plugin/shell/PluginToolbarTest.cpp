// The plug-in toolbar of the product's editor, opened as a host opens it on
// the headless window system: each setting it binds (oversampling, gain
// compensation, limiter, A-H slot) changes the audio the VST 3 adapter
// renders exactly as the plug-in core's own setting does, it follows
// program changes and state loads, its clipboard pair and Random button keep
// the settings they replace, and the first editor settles the
// configuration's first-run questions without switching reporting on and
// starts a platform report only when the user allowed it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "effect/SolvimbraParameters.h"
#include "framework/platform/YClipboard.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControlMessage.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/content/YMainLoop.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YKnob.h"
#include "gui/widgets/YMessageDialogWindow.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "gui/widgets/YProgressWindow.h"
#include "gui/widgets/YSelector.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YValueButton.h"
#include "plugin/core/YPluginConfiguration.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "plugin/presets/YMainPresetManager.h"
#include "plugin/shell/YAudioPluginContactMenu.h"
#include "plugin/shell/YMorphWindow.h"
#include "plugin/shell/YPlatformReportThread.h"
#include "plugin/shell/YPluginSettingsMenu.h"
#include "plugin/shell/YPluginSettingsWindow.h"
#include "plugin/shell/YPluginToolbar.h"
#include "plugin/shell/YPresetExchangeRun.h"
#include "tests/framework/platform/LauncherTestSupport.h"
#include "tests/framework/platform/LoopbackServer.h"
#include "tests/framework/platform/TLSLoopbackTransport.h"
#include "tests/framework/platform/ThreadTestSupport.h"
#include "tests/plugin/editors/HeadlessEditorSupport.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"
#include "tests/plugin/formats/vst3/VST3Fakes.h"
#include "tests/support/WidgetServicesTestSupport.h"

namespace
{
using namespace vst3fakes;

// Upper bound the adapter is set up with in MakePlugin and the length Render feeds per call, so
// the two stay equal.
constexpr int32_t kToolbarBlock = 256;
constexpr double kToolbarRate = 48000.0;
// 24 blocks of 256 frames are 6144 frames, 0.128 s at 48 kHz; with both channels appended, one
// Render returns 12288 samples.
constexpr int32_t kToolbarBlocks = 24;

// Fixture whose plug-ins live inside their adapters: the tests hold plain references from
// MakePlugin, and these stay valid until TearDown releases the adapters. Tests that need a fresh
// state make a new plug-in instead of resetting an old one.
class PluginToolbar : public FormatTest
{
protected:
    void SetUp() override
    {
        FormatTest::SetUp();
        // Kept so that TearDown can shut the editor side down after the last adapter is gone.
        side_ = &InstallHeadlessEditorSide();
        // The module the format entries make, before a test reads the
        // configuration through it.
        ASSERT_NE(YModule::EnsureInstance(GetPluginProduct().moduleFactory), nullptr);
    }
    void TearDown() override
    {
        // Undoes MakePlugin in reverse for each adapter: inactive first, then terminated, and the
        // reference from Create dropped last, because nothing may be called on the adapter after
        // that.
        for (YAudioPluginVST3Adapter* adapter : adapters_)
        {
            adapter->setActive(0);
            adapter->terminate();
            adapter->release();
        }
        adapters_.clear();
        // Runs what the closing adapters still had posted while the editor side is there to handle
        // it; Shutdown has to come after this.
        Deliver();
        side_->Shutdown();
        FormatTest::TearDown();
    }

    // Brings an adapter to the state in which process may be called, in the order VST 3 asks for:
    // initialize, setupProcessing, setActive. The returned plug-in belongs to the adapter, which
    // is recorded before the first check so that TearDown finds it even when a later step fails.
    YTarovineStudiosAudioEffectPlugin& MakePlugin()
    {
        YAudioPluginVST3Adapter* adapter = YAudioPluginVST3Adapter::Create();
        EXPECT_NE(adapter, nullptr);
        adapters_.push_back(adapter);
        EXPECT_EQ(adapter->initialize(nullptr), kResultOk);
        ProcessSetup setup{kRealtime, kSample32, kToolbarBlock, kToolbarRate};
        EXPECT_EQ(adapter->setupProcessing(setup), kResultOk);
        EXPECT_EQ(adapter->setActive(1), kResultOk);
        return adapter->GetPlugin();
    }

    // What a host's editor view does when it opens the editor.
    YPluginToolbar& OpenToolbar(YTarovineStudiosAudioEffectPlugin& plugin)
    {
        // The steps build on one another: the editor must exist before its window opens, the
        // window gets its parent next, and only then is the editor marked active. The toolbar is
        // fetched last, from the finished editor.
        EXPECT_TRUE(plugin.CreateEditor());
        plugin.OpenEditorWindow();
        auto* editor = dynamic_cast<YAudioPluginEditor*>(plugin.GetEditor());
        EXPECT_NE(editor, nullptr);
        EXPECT_TRUE(editor->SetParentWindowHandle(0x4c00001));
        plugin.SetEditorActive(true);
        auto* toolbar = dynamic_cast<YPluginToolbar*>(plugin.GetToolbarView());
        EXPECT_NE(toolbar, nullptr);
        return *toolbar;
    }

    // The plug-in's output for a loud two-tone stereo signal, block by block
    // through the adapter.
    std::vector<float> Render(YTarovineStudiosAudioEffectPlugin& plugin)
    {
        // The audio has to go through the adapter's process call, so the plug-in must be one that
        // MakePlugin returned. The signal restarts at time zero on each call while the plug-in
        // keeps its processing state, so two renders of one plug-in need not match; tests that
        // compare a result twice keep the vector.
        YAudioPluginVST3Adapter* adapter = AdapterOf(plugin);
        std::vector<float> rendered;
        Block block(kToolbarBlock);
        for (int32_t b = 0; b < kToolbarBlocks; ++b)
        {
            for (int32_t i = 0; i < kToolbarBlock; ++i)
            {
                // Time counts on across blocks, so the sines have no jump at a block edge: block 1
                // starts at frame 256, which is 5.33 ms.
                const double t = double(b * kToolbarBlock + i) / kToolbarRate;
                // The left peak of 1.4 lies above full scale, which gives the limiter and the gain
                // compensation something to act on, and the two channels differ in pitch and
                // level, so a change of stereo width can be heard too.
                block.left[size_t(i)] = float(1.4 * std::sin(2.0 * M_PI * 220.0 * t));
                block.right[size_t(i)] = float(0.3 * std::sin(2.0 * M_PI * 3500.0 * t));
            }
            adapter->process(block.data);
            // The result holds 256 left samples, then 256 right ones, block after block. The
            // layout matters only in being the same for two renders that are compared.
            rendered.insert(rendered.end(), block.outLeft.begin(), block.outLeft.end());
            rendered.insert(rendered.end(), block.outRight.begin(), block.outRight.end());
        }
        return rendered;
    }

    // Finds the adapter by the plug-in's address, since a test holds just the plug-in. Null means
    // that the plug-in did not come from MakePlugin.
    YAudioPluginVST3Adapter* AdapterOf(YTarovineStudiosAudioEffectPlugin& plugin)
    {
        for (YAudioPluginVST3Adapter* adapter : adapters_)
            if (&adapter->GetPlugin() == &plugin)
                return adapter;
        return nullptr;
    }

    // Turns the host's loop (its timers in virtual time, the posted
    // notifications) while an operation's thread works, until the condition
    // holds; false when it did not within the seconds.
    static bool TurnHostLoopUntil(const std::function<bool()>& condition, int seconds = 10)
    {
        // Null under another window system; the loop then still delivers messages but leaves the
        // clock alone.
        auto* system = dynamic_cast<YWindowSystemHeadless*>(YControl::GetWindowSystem());
        // 200 rounds of at least 5 ms make up a second, so the default of 10 seconds is 2000
        // rounds. The limit is a count of rounds, and slow deliveries stretch the real time beyond
        // it.
        for (int round = 0; round < seconds * 200; ++round)
        {
            // Tested before the first sleep, so a condition that already holds returns without
            // turning the loop at all.
            if (condition())
                return true;
            // Real time has to pass here because the awaited work runs on a thread of its own,
            // which the virtual clock does not drive.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (system)
                GetMainLoop().AdvanceVirtualTime(system->GetClock(), 100);
            Deliver();
        }
        // One more look, because the last round's delivery may have made the condition true.
        return condition();
    }

    // What an exchange tells the user once it ended.
    static std::string ExchangeNow(YPluginSettingsWindow& window)
    {
        // Optional, so that an outcome with an empty message can be told from no outcome yet.
        std::optional<std::string> told;
        window.StartExchange(false, [&](const YPluginSettingsWindow::ExchangeOutcome& outcome)
                             { told = outcome.message.ToStdString(); });
        // The outcome arrives through the host's loop, so the wait has to turn it. A run that
        // takes too long fails here, and the placeholder text below merely keeps the caller's
        // comparison readable.
        EXPECT_TRUE(TurnHostLoopUntil([&] { return told.has_value(); }));
        return told.value_or("(no outcome)");
    }

    // The newest message box or question on the screen, else null.
    static YMessageDialogWindow* NewestBox()
    {
        // Walks from the end of the window list, where the windows opened last stand. Hidden boxes
        // are passed over, so one that was answered but is still listed does not count.
        YArray<YControl*>& windows = YWindows::GetInstance()->GetWindows();
        for (int32_t i = windows.Count() - 1; i >= 0; --i)
            if (auto* box = dynamic_cast<YMessageDialogWindow*>(windows[i]); box && box->IsWindowVisible())
                return box;
        return nullptr;
    }

    // Looks at no visibility, unlike NewestBox: null therefore proves that the progress window has
    // left the window list, not just that it was hidden. Callers check visibility themselves.
    static YProgressWindow* AnyProgressWindow()
    {
        YArray<YControl*>& windows = YWindows::GetInstance()->GetWindows();
        for (int32_t i = 0; i < windows.Count(); ++i)
            if (auto* progress = dynamic_cast<YProgressWindow*>(windows[i]))
                return progress;
        return nullptr;
    }

    // Points to the installed editor side, which this fixture shuts down but does not delete.
    YPluginEditorSideImpl* side_ = nullptr;
    // Holds one reference per adapter, the one from Create, until TearDown releases it.
    std::vector<YAudioPluginVST3Adapter*> adapters_;
};

// One setting with the two routes to it, so that the same plug-in state can be reached from the
// toolbar and from the core and the results compared.
struct ToolbarAudioCase
{
    const char* name;
    std::function<void(YPluginToolbar&)> throughToolbar;
    std::function<void(YTarovineStudiosAudioEffectPlugin&)> throughCore;
};

TEST_F(PluginToolbar, EachBoundSettingChangesTheAudioAsTheCoreSettingDoes)
{
    // The knob case relies on the normalised value 0.2 standing for the factor 4. If the knob's
    // steps change, the comparison of the two factors below fails before the audio has to be
    // looked at.
    const std::vector<ToolbarAudioCase> cases{
        {"upsampling",
         [](YPluginToolbar& toolbar)
         { toolbar.GetOversamplingControl().SetNormalizedValue(YControlValue::kValue, 0.2); },
         [](YTarovineStudiosAudioEffectPlugin& plugin) { plugin.SetOversamplingFactor(4); }},
        {"AGC", [](YPluginToolbar& toolbar) { toolbar.GetAGCButton().Press(); },
         [](YTarovineStudiosAudioEffectPlugin& plugin)
         {
             // The core's route for this switch takes two calls, the flag first and then
             // InitProcessing, so that processing is initialised with the flag already set. The
             // limiter case does the same.
             plugin.SetAGC(true);
             plugin.InitProcessing();
         }},
        {"Limiter", [](YPluginToolbar& toolbar) { toolbar.GetLimiterButton().Press(); },
         [](YTarovineStudiosAudioEffectPlugin& plugin)
         {
             plugin.SetLimiter(true);
             plugin.InitProcessing();
         }},
        {"presets", [](YPluginToolbar& toolbar) { toolbar.GetSlotSelector().SetSelected(YIntLink::Value(1), true); },
         [](YTarovineStudiosAudioEffectPlugin& plugin) { plugin.SelectSlot(1); }},
    };
    for (const ToolbarAudioCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Three fresh plug-ins per case, because settings and processing state would carry over
        // from the case before. The four cases leave twelve adapters for TearDown.
        YTarovineStudiosAudioEffectPlugin& edited = MakePlugin();
        YTarovineStudiosAudioEffectPlugin& reference = MakePlugin();
        // The control: without it, a setting that reached neither plug-in would leave two equal
        // renders and pass.
        YTarovineStudiosAudioEffectPlugin& untouched = MakePlugin();
        // Slot A differs from the empty slot B.
        for (YTarovineStudiosAudioEffectPlugin* plugin : {&edited, &reference, &untouched})
            plugin->SetParameter(SolvimbraParameter::Widening, false, 0.95);
        YPluginToolbar& toolbar = OpenToolbar(edited);
        c.throughToolbar(toolbar);
        // A press or a selection reaches the plug-in through posted notifications, so they must be
        // delivered before its state is read.
        Deliver();
        c.throughCore(reference);
        Deliver();
        // The settings are compared before the audio, so that a failure names the setting and not
        // just differing samples.
        EXPECT_EQ(edited.GetOversamplingFactor(), reference.GetOversamplingFactor());
        EXPECT_EQ(edited.IsAGC(), reference.IsAGC());
        EXPECT_EQ(edited.IsLimiter(), reference.IsLimiter());
        EXPECT_EQ(edited.GetCurrentSlot(), reference.GetCurrentSlot());
        // Rendered once and kept, since a second render would start from the state this one
        // leaves. The samples are compared for exact equality, which holds only if both plug-ins
        // did the same arithmetic.
        const std::vector<float> heard = Render(edited);
        EXPECT_EQ(heard, Render(reference));
        EXPECT_NE(heard, Render(untouched));
    }
}

TEST_F(PluginToolbar, ShowsWhatTheCoreSetAndForgetsThePlugInWhenItGoes)
{
    YTarovineStudiosAudioEffectPlugin& plugin = MakePlugin();
    YPluginToolbar& toolbar = OpenToolbar(plugin);
    // A new plug-in starts without oversampling, and the control reads that from the core when the
    // editor opens.
    EXPECT_EQ(toolbar.GetOversamplingControl().GetValue()->GetText().ToStdString(), "1x");
    EXPECT_NE(toolbar.GetMIDIButton(), nullptr);   // the product maps MIDI controllers
    EXPECT_NE(toolbar.GetSetAGCButton(), nullptr); // and has an output gain to set

    // The other direction, from core to toolbar. No Deliver follows, so the display has to be
    // right when the call returns.
    plugin.UpdateUpsamplingFactor(8);
    EXPECT_EQ(toolbar.GetOversamplingControl().GetValue()->GetText().ToStdString(), "8x");
    // Programs and slots share one numbering: program 3 is slot D, and the selector shows the same
    // index.
    plugin.SetProgram(3);
    EXPECT_EQ(toolbar.GetSlotSelector().GetSelected(), 3);
    // From slot D, which is neither A nor B, the button leads to A, index 0.
    toolbar.GetABButton().Press();
    Deliver();
    EXPECT_EQ(plugin.GetCurrentSlot(), 0);
    EXPECT_EQ(toolbar.GetSlotSelector().GetSelected(), 0);

    // One press does two things in the core, switching the compensation on and setting its window
    // to 3.0. The separate AGC button must then show as checked although nobody pressed it.
    toolbar.GetSetAGCButton()->Press();
    Deliver();
    EXPECT_TRUE(plugin.IsAGC());
    EXPECT_DOUBLE_EQ(plugin.GetGainCompensation().GetWindowDuration(), 3.0);
    EXPECT_TRUE(toolbar.GetAGCButton().IsChecked());

    // Closing goes in this order, inactive first and then destroyed, and the tests below keep to
    // it. Afterwards the plug-in has no toolbar view, so the program change that follows must work
    // on the core alone.
    plugin.SetEditorActive(false);
    plugin.DestroyEditor();
    EXPECT_EQ(plugin.GetToolbarView(), nullptr);
    plugin.SetProgram(5); // no selector to move
    EXPECT_EQ(plugin.GetCurrentSlot(), 5);
}

// Slot A at -12 dB (live only: the slot itself still holds the start's
// 0 dB), slot B at +12 dB, the slots C and D never filled.
void PrepareMorphSlots(YTarovineStudiosAudioEffectPlugin& plugin)
{
    // B is edited first because leaving a slot is what stores its live settings: the return to
    // slot 0 keeps B's 0.75. No switch follows the edit of A, so its 0.25 exists in the live
    // parameters alone. Swapping the two halves would lose that difference.
    plugin.SelectSlot(1);
    plugin.SetParameter(SolvimbraParameter::Gain, false, 0.75);
    plugin.SelectSlot(0);
    plugin.SetParameter(SolvimbraParameter::Gain, false, 0.25);
}

TEST_F(PluginToolbar, TheMorphWindowBlendsTheSlotsFromTheFirstKnobMove)
{
    // One plug-in per sound to compare: A as it is live, B selected directly, the point halfway,
    // and B's corner reached by the knob. All four start from the same prepared slots.
    YTarovineStudiosAudioEffectPlugin& slotA = MakePlugin();
    YTarovineStudiosAudioEffectPlugin& slotB = MakePlugin();
    YTarovineStudiosAudioEffectPlugin& middle = MakePlugin();
    YTarovineStudiosAudioEffectPlugin& cornerB = MakePlugin();
    for (YTarovineStudiosAudioEffectPlugin* plugin : {&slotA, &slotB, &middle, &cornerB})
        PrepareMorphSlots(*plugin);
    slotB.SelectSlot(1);
    // Confirms that B kept its value when PrepareMorphSlots left it; the comparisons with B below
    // mean nothing otherwise.
    ASSERT_DOUBLE_EQ(slotB.GetParameter(SolvimbraParameter::Gain), 0.75);

    // The first move of a knob blends A, kept at the opening, with B.
    YPluginToolbar& toolbar = OpenToolbar(middle);
    toolbar.GetMorphButton().Press();
    Deliver();
    YMorphWindow* window = toolbar.GetMorphWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    // Laid out around both knobs.
    EXPECT_GE(window->GetSize().width,
              window->GetVerticalKnob().GetWindowOrigin().x + window->GetVerticalKnob().GetSize().width);
    // The horizontal knob stands to the left of the vertical one, so the width check above, made
    // on the vertical knob's right edge, covers both.
    EXPECT_GT(window->GetVerticalKnob().GetWindowOrigin().x, window->GetHorizontalKnob().GetWindowOrigin().x);
    EXPECT_GT(window->GetHorizontalKnob().GetSize().height, 10);
    // Halfway between A's live 0.25 and B's 0.75 is 0.25 + 0.5 * 0.5 = 0.5. Had the window taken A
    // from its stored slot, which holds a higher gain, the result would lie above 0.5.
    window->GetHorizontalKnob().SetNormalizedValue(YControlValue::kValue, 0.5);
    Deliver();
    EXPECT_DOUBLE_EQ(middle.GetParameter(SolvimbraParameter::Gain), 0.5);
    // Blending writes the live parameters and leaves the chosen slot alone.
    EXPECT_EQ(middle.GetCurrentSlot(), 0);

    // B's corner is B's settings, every parameter of them.
    OpenToolbar(cornerB).OpenMorphWindow().GetHorizontalKnob().SetNormalizedValue(YControlValue::kValue, 1.0);
    Deliver();
    // Exact equality on purpose: at the corner the blend must return B's values themselves,
    // without a rounding rest, or the renders below would differ.
    for (int32_t i = 0; i < slotB.GetParameterCount(); ++i)
        EXPECT_EQ(cornerB.GetParameter(i), slotB.GetParameter(i)) << slotB.GetParameterID(i).ToStdString();

    // Kept because it is compared twice, and a second render of the same plug-in would start from
    // another state.
    const std::vector<float> heardB = Render(slotB);
    const std::vector<float> heardMiddle = Render(middle);
    EXPECT_EQ(Render(cornerB), heardB);
    EXPECT_NE(heardMiddle, heardB);
    EXPECT_NE(heardMiddle, Render(slotA));
}

TEST_F(PluginToolbar, TheMorphButtonFollowsTheABButtonAndOpensOnTheCurrentSlotsCorner)
{
    YTarovineStudiosAudioEffectPlugin& plugin = MakePlugin();
    YPluginToolbar& toolbar = OpenToolbar(plugin);
    // Both start at -1, so if neither button is a direct child of the toolbar, the check fails: -1
    // is not -1 + 1.
    int32_t ab = -1;
    int32_t morph = -1;
    for (int32_t i = 0; i < toolbar.GetChildCount(); ++i)
    {
        if (toolbar.GetChild(i) == &toolbar.GetABButton())
            ab = i;
        if (toolbar.GetChild(i) == &toolbar.GetMorphButton())
            morph = i;
    }
    EXPECT_EQ(morph, ab + 1);
    EXPECT_EQ(toolbar.GetMorphButton().GetIdentifier().ToStdString(), "Morph");

    // Opened from slot D, the point sits on D's corner and nothing blends yet.
    plugin.SelectSlot(3);
    // Changes the live value after the slot was chosen, so an opening window that loaded the
    // stored slot or began to blend would be noticed in the last check.
    plugin.SetParameter(SolvimbraParameter::Widening, false, 0.4);
    YMorphWindow& window = toolbar.OpenMorphWindow();
    // D lies at (1, 1) and B, as the test above shows, at (1, 0). A window that opened at A's
    // corner would jump to other settings on the first move of a knob.
    EXPECT_DOUBLE_EQ(window.GetHorizontalKnob().GetValue()->GetNormalized(), 1.0);
    EXPECT_DOUBLE_EQ(window.GetVerticalKnob().GetValue()->GetNormalized(), 1.0);
    EXPECT_DOUBLE_EQ(plugin.GetParameter(SolvimbraParameter::Widening), 0.4);
}

// Records the rows of the menu shown and chooses the row with the given text.
class ToolbarMenuChooser final : public YPopupMenuPresenter
{
public:
    // Answers within the call: the handler runs before Show returns, so the chosen command has
    // been started when the menu function comes back to the test, without a Deliver.
    std::unique_ptr<YOpenPopupMenu> Show(YControl& /*owner*/, const std::vector<YPopupMenuRow>& shown,
                                         ChoiceHandler onClosed) override
    {
        // Copied, so that a test can look at the rows after the menu is gone.
        rows = shown;
        // Stays -1 when no row has exactly the wanted text, and the handler then gets -1 in place
        // of a row's id. A misspelt choice thus shows up as a missing effect.
        int32_t id = -1;
        for (const YPopupMenuRow& row : rows)
            if (row.text == YString::FromUTF8Text(choice.c_str()))
                id = row.id;
        onClosed(id);
        // The menu is already closed at this point, so there is no open menu to hand to the
        // caller.
        return nullptr;
    }

    std::vector<YPopupMenuRow> rows;
    // Must be set before the menu is shown, since Show reads it at once.
    std::string choice;
};

TEST_F(PluginToolbar, TheSettingsMenuSetsTheEditorModeAndTheKeyboardInputAndOpensThePluginSettings)
{
    YTarovineStudiosAudioEffectPlugin& plugin = MakePlugin();
    YPluginToolbar& toolbar = OpenToolbar(plugin);
    ToolbarMenuChooser chooser;
    // The chooser lives on this test's stack, so the presenter it replaces has to be put back
    // before the test ends.
    YPopupMenuPresenter* previous = SwapPopupMenus(&chooser);
    // The editor mode and the keyboard setting belong to the whole process and not to this
    // plug-in, so both are kept here and put back at the end for the tests that follow.
    const YWindows::EditorMode mode = YWindows::GetEditorMode();
    const bool keyboard = GetWindowsSettings().pluginKeyboardInput;

    chooser.choice = "Editor mode: knobs";
    ShowPluginSettingsMenu(toolbar, plugin);
    EXPECT_EQ(YWindows::GetEditorMode(), YWindows::EditorMode::Knobs);
    chooser.choice = "Keyboard input";
    ShowPluginSettingsMenu(toolbar, plugin);
    // The row is a switch, so the expected value is the opposite of the one found at the start,
    // whichever that was.
    EXPECT_EQ(GetWindowsSettings().pluginKeyboardInput, !keyboard);
    chooser.choice = "Plug-in settings...";
    ShowPluginSettingsMenu(toolbar, plugin);
    ASSERT_NE(toolbar.GetSettingsWindow(), nullptr);
    EXPECT_EQ(toolbar.GetSettingsWindow()->GetIdentifier().ToStdString(), "PluginSettings");
    // The menu marks the mode in use.
    for (const YPopupMenuRow& row : chooser.rows)
    {
        // These rows come from the third menu, which was built after the first choice had set the
        // mode to knobs; its mark therefore shows the new state.
        if (row.text == YString("Editor mode: knobs"))
        {
            EXPECT_EQ(row.icon, ParseStdIconName("checkboxon"));
        }
    }

    // Put back through the same process-wide settings that were read above.
    YWindows::SetEditorMode(mode);
    GetWindowsSettings().pluginKeyboardInput = keyboard;
    RestorePopupMenus(previous);
}

// Compute optimal output gain measures the live stream for 40 steps of the
// host's loop with its progress window over the editor, then sets the
// output gain the measurement found and switches the measuring off.
TEST_F(PluginToolbar, ComputeOptimalOutputGainMeasuresTheStreamAndSetsTheOutputGain)
{
    YTarovineStudiosAudioEffectPlugin& plugin = MakePlugin();
    YPluginToolbar& toolbar = OpenToolbar(plugin);
    Deliver();
    ToolbarMenuChooser chooser;
    YPopupMenuPresenter* previous = SwapPopupMenus(&chooser);
    // Read before the measurement begins, because the final check is that the gain has moved away
    // from it.
    const double gain = plugin.GetParameter(SolvimbraParameter::Gain);
    chooser.choice = "Compute optimal output gain";
    ShowPluginSettingsMenu(toolbar, plugin);
    // Looked up right after the menu call and without a Deliver: the command has to put its window
    // up before it returns.
    YProgressWindow* progress = AnyProgressWindow();
    ASSERT_NE(progress, nullptr) << "no progress window";
    EXPECT_TRUE(progress->IsWindowVisible());
    EXPECT_EQ(progress->GetTextLine(0).GetContent().GetText().ToStdString(), "Computing optimal output gain using AGC");
    // Owned by the editor's root, so the window belongs to this editor and not to the screen at
    // large.
    EXPECT_EQ(progress->GetOwnerWindow(), &dynamic_cast<YAudioPluginEditor&>(*plugin.GetEditor()).GetRoot());
    // The measurement works through the plug-in's own gain compensation, so the switch is on for
    // as long as it runs and has to be off again at the end.
    EXPECT_TRUE(plugin.IsAGC()) << "not measuring";
    auto* system = dynamic_cast<YWindowSystemHeadless*>(YControl::GetWindowSystem());
    ASSERT_NE(system, nullptr);
    // Ends as soon as the progress window is gone. The limit of 60 leaves 20 rounds beyond the 40
    // steps a measurement takes, so one that does not end fails below and does not hang the test.
    for (int step = 0; step < 60 && AnyProgressWindow(); ++step)
    {
        // Feeds 24 more blocks before the clock moves on, so there is a signal to measure at every
        // step.
        Render(plugin);
        GetMainLoop().AdvanceVirtualTime(system->GetClock(), 100);
        Deliver();
    }
    EXPECT_EQ(AnyProgressWindow(), nullptr) << "still measuring";
    EXPECT_FALSE(plugin.IsAGC());
    EXPECT_NE(plugin.GetParameter(SolvimbraParameter::Gain), gain) << "the output gain stayed";
    RestorePopupMenus(previous);
}

// The settings menu opens the running style's configuration window.
TEST_F(PluginToolbar, TheSettingsMenuOpensTheStyleConfiguration)
{
    YTarovineStudiosAudioEffectPlugin& plugin = MakePlugin();
    YPluginToolbar& toolbar = OpenToolbar(plugin);
    Deliver();
    ToolbarMenuChooser chooser;
    YPopupMenuPresenter* previous = SwapPopupMenus(&chooser);
    chooser.choice = "Style configuration...";
    ShowPluginSettingsMenu(toolbar, plugin);
    // The window is found by its caption among the visible ones, since the menu call returns
    // nothing that leads to it.
    YControl* shown = nullptr;
    YArray<YControl*>& windows = YWindows::GetInstance()->GetWindows();
    for (int32_t i = 0; i < windows.Count(); ++i)
        if (windows[i]->IsWindowVisible() && windows[i]->GetCaption() == YString("Style configuration"))
            shown = windows[i];
    EXPECT_NE(shown, nullptr) << "no style configuration window";
    RestorePopupMenus(previous);
}

TEST_F(PluginToolbar, TheEditorsHelpButtonOpensTheContactMenu)
{
    YTarovineStudiosAudioEffectPlugin& plugin = MakePlugin();
    OpenToolbar(plugin);
    // The help button is pressed on the editor's root, because the toolbar's own help button
    // behaves differently, as the later part of this test shows.
    auto& root = dynamic_cast<YAudioPluginEditor&>(*plugin.GetEditor()).GetRoot();
    ToolbarMenuChooser chooser;
    YPopupMenuPresenter* previousPresenter = SwapPopupMenus(&chooser);
    // Records the launches instead of running programs; the previous launcher returns at the end
    // because this one is a local object.
    RecordingLauncher launcher;
    YProgramLauncher* previousLauncher = SetProgramLauncher(&launcher);
    // A desktop opener that is found but never run.
    ASSERT_EQ(mkdir(Path("bin").c_str(), 0755), 0);
    // An empty script is enough, since the opener has to be found but the recording launcher does
    // not run it.
    WriteFile("bin/xdg-open", "#!/bin/sh\n");
    // A search for programs passes over files without the execute bit, so the file alone would not
    // do.
    chmod(Path("bin/xdg-open").c_str(), 0755);
    const char* path = std::getenv("PATH");
    // Copied into a string at once, because the setenv below may invalidate the pointer that
    // getenv returned.
    const std::string savedPath = path ? path : "";
    // PATH holds nothing but the test's own directory, so a search along it meets no opener but
    // this one.
    setenv("PATH", Path("bin").c_str(), 1);
    int32_t helpShown = 0;
    // Counts help shown for the editor's root and no other control: the comparison adds 1 on a
    // match and 0 otherwise.
    YWindows::HelpDisplay previousDisplay =
        YWindows::SetHelpDisplay([&](int32_t, YControl& subject, const YString&) { helpShown += &subject == &root; });

    // One menu choice with what it should cause: a launch, or help shown in the editor.
    struct ContactCase
    {
        const char* choice;
        const char* launched; // the URL handed to the opener, or null
        int32_t helpShown;
    };
    for (const ContactCase& c : {ContactCase{"Product page", "https://www.tarovinestudios.com/products/solvimbra", 0},
                                 ContactCase{"Contact support@tarovinestudios.com",
                                             "mailto:support@tarovinestudios.com?subject=Solvimbra%208.10", 0},
                                 ContactCase{"Help", nullptr, 1}})
    {
        SCOPED_TRACE(c.choice);
        // Launches and help count start afresh for each choice, so the checks below see the effect
        // of this choice alone.
        launcher.launches.clear();
        helpShown = 0;
        chooser.choice = c.choice;
        root.OnHelpButton();
        // An assertion, because the lines below index the rows.
        ASSERT_EQ(chooser.rows.size(), 4u);
        EXPECT_EQ(chooser.rows[0].text.ToStdString(), "Solvimbra 8.10");
        // The first row is a title with the product's name and version, and must not be
        // selectable.
        EXPECT_FALSE(chooser.rows[0].enabled);
        EXPECT_EQ(chooser.rows[1].text.ToStdString(), "Help");
        EXPECT_EQ(helpShown, c.helpShown);
        if (c.launched)
        {
            ASSERT_EQ(launcher.launches.size(), 1u);
            // The address is checked as the last argument, whatever else the launch passes before
            // it. In the mail address the space of the subject is written as %20.
            EXPECT_EQ(launcher.launches[0].arguments.back(), c.launched);
        }
        else
            EXPECT_TRUE(launcher.launches.empty());
    }
    // A panel's help button shows its help as before.
    chooser.rows.clear();
    // The rows were cleared just before, so they stay empty unless a menu was shown.
    dynamic_cast<YPluginToolbar&>(*plugin.GetToolbarView()).OnHelpButton();
    EXPECT_TRUE(chooser.rows.empty());

    // Without the desktop's opener the address comes in a box instead.
    if (access("/usr/bin/xdg-open", X_OK) != 0)
    {
        // The directory named here is not created by the test, so a search along PATH finds no
        // opener.
        setenv("PATH", Path("nowhere").c_str(), 1);
        for (const ContactCase& c :
             {ContactCase{"Product page", "https://www.tarovinestudios.com/products/solvimbra", 0},
              ContactCase{"Contact support@tarovinestudios.com", "support@tarovinestudios.com", 0}})
        {
            SCOPED_TRACE(c.choice);
            launcher.launches.clear();
            chooser.choice = c.choice;
            root.OnHelpButton();
            EXPECT_TRUE(launcher.launches.empty());
            YMessageDialogWindow* box = NewestBox();
            ASSERT_NE(box, nullptr) << "nothing said";
            // In these cases the field holds the text the box must contain, not a launched
            // address: for the mail row it is the bare address, without the mailto prefix and
            // subject.
            EXPECT_NE(box->GetTextControl().GetContent().GetText().ToStdString().find(c.launched), std::string::npos);
            // Closes the box, so that the next round's search for the newest box cannot meet this
            // one.
            box->GetButton(0).Press();
            Deliver();
        }
    }

    // The replaced display, launcher and presenter refer to locals of this test and PATH to its
    // directory, so all four go back before the scope ends.
    YWindows::SetHelpDisplay(std::move(previousDisplay));
    setenv("PATH", savedPath.c_str(), 1);
    SetProgramLauncher(previousLauncher);
    RestorePopupMenus(previousPresenter);
}

TEST_F(PluginToolbar, PasteBringsBackTheCopiedSettingsAndRefusesOthers)
{
    YTarovineStudiosAudioEffectPlugin& plugin = MakePlugin();
    YPluginToolbar& toolbar = OpenToolbar(plugin);
    plugin.SetParameter(SolvimbraParameter::Widening, false, 0.25);
    toolbar.GetCopyButton().Press();
    Deliver();
    // Moves the live value away from the copied one; otherwise a paste that did nothing would
    // pass.
    plugin.SetParameter(SolvimbraParameter::Widening, false, 0.75);
    toolbar.GetPasteButton().Press();
    Deliver();
    // Compared with a small tolerance, as the value has travelled through the clipboard and back.
    EXPECT_NEAR(plugin.GetParameter(SolvimbraParameter::Widening), 0.25, 1e-9);

    // Other XML on the clipboard: an error box, and the settings stay.
    YXMLItem other("SomethingElse");
    // Stored under the same clipboard format as real settings, so the paste does find something
    // and has to refuse it by its content.
    CopyXMLToClipboard(ClipboardFormatName("YAudioPluginSettings"), other);
    plugin.SetParameter(SolvimbraParameter::Widening, false, 0.75);
    // The core reports the refusal by an exception. The toolbar button pressed next meets the same
    // content, and there no exception may reach the caller.
    EXPECT_THROW(plugin.PasteSettingsFromClipboard(), YException);
    toolbar.GetPasteButton().Press();
    Deliver();
    EXPECT_NEAR(plugin.GetParameter(SolvimbraParameter::Widening), 0.75, 1e-9);
}

TEST_F(PluginToolbar, ShiftOnRandomBringsBackWhatTheLastRandomisationReplaced)
{
    YTarovineStudiosAudioEffectPlugin& plugin = MakePlugin();
    YPluginToolbar& toolbar = OpenToolbar(plugin);
    plugin.SetParameter(SolvimbraParameter::Widening, false, 0.3);
    toolbar.RunRandomAction(YModifier::Shift); // nothing kept yet: nothing changes
    EXPECT_DOUBLE_EQ(plugin.GetParameter(SolvimbraParameter::Widening), 0.3);
    // Plain, Option and Command each start a randomisation, while Shift takes back the last one.
    // The zero is written as uint8_t because the list needs a single element type.
    for (const uint8_t modifiers : {uint8_t(0), YModifier::Option, YModifier::Command})
    {
        SCOPED_TRACE(int(modifiers));
        // Set again in every round so that the value to be brought back is known and does not
        // depend on the round before.
        plugin.SetParameter(SolvimbraParameter::Widening, false, 0.3);
        toolbar.RunRandomAction(modifiers);
        EXPECT_NE(plugin.GetParameter(SolvimbraParameter::Widening), 0.3);
        toolbar.RunRandomAction(YModifier::Shift);
        // Compared as doubles without a wider tolerance: the replaced settings come back as they
        // were, not approximately.
        EXPECT_DOUBLE_EQ(plugin.GetParameter(SolvimbraParameter::Widening), 0.3);
    }
}

// One first run: what the configuration holds beforehand, how the user reacts, and what it must
// hold afterwards. An empty optional means that the entry does not exist, which differs from a
// stored 0, an earlier No.
struct FirstRunCase
{
    const char* name;
    const char* format;
    std::optional<int32_t> storedReport;
    int32_t pressed; // the question's button (0 Yes, 1 No); -1 none
    std::optional<int32_t> expectedReport;
};

TEST_F(PluginToolbar, TheFirstEditorSettlesTheQuestionsOnceAndNeverSwitchesReportingOnUnasked)
{
    // The question runs no modal loop: it waits, open, for the user's answer.
    const std::vector<FirstRunCase> cases{
        {"answered Yes", "VST3", std::nullopt, 0, 1},
        {"under AAX it is asked too", "AAX", std::nullopt, 1, 0},
        {"an answer given before stays", "VST3", 1, -1, 1},
        {"an editor closed unanswered stores nothing", "VST3", std::nullopt, -1, std::nullopt},
    };
    for (const FirstRunCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Returns the configuration to the state of a first run; without it, the answer stored by
        // one case would keep the next from asking.
        ModifyPluginConfiguration([](YXMLItem& element) { element.Clear(); });
        if (c.storedReport)
            WritePluginConfigurationInteger("PlatformReportEnabled", *c.storedReport);
        YTarovineStudiosAudioEffectPlugin& plugin = MakePlugin();
        // Set before the editor opens, because opening it is what leads to the question.
        plugin.SetPluginFormatName(c.format);
        YPluginToolbar& toolbar = OpenToolbar(plugin);
        Deliver(); // asked once the editor is up
        // The exchange is settled as off without a question, and before the report question has
        // been answered.
        EXPECT_EQ(ReadPluginConfigurationInteger("OnlinePresetExchange"), 0);
        YNonBlockingDialog* question = toolbar.GetFirstRunQuestion();
        // The question appears exactly when no answer was stored. As the cases press a button only
        // when nothing was stored, the pointer used below is not null there.
        ASSERT_EQ(question != nullptr, !c.storedReport);
        if (question)
        {
            EXPECT_TRUE(question->GetWindow().IsWindowVisible());
            EXPECT_EQ(ReadPluginConfigurationInteger("PlatformReportEnabled"), std::nullopt) << "not answered yet";
        }
        if (c.pressed >= 0)
        {
            dynamic_cast<YMessageDialogWindow&>(question->GetWindow()).GetButton(c.pressed).Press();
            // The first round delivers the click, the second whatever that click's handling posted
            // in turn.
            Deliver();
            Deliver();
            EXPECT_FALSE(question->IsWaiting());
        }
        EXPECT_EQ(ReadPluginConfigurationInteger("PlatformReportEnabled"), c.expectedReport);
        // A Yes may have started a report on its own thread, so it is stopped before the editor
        // goes.
        StopPlatformReport();
        plugin.SetEditorActive(false);
        plugin.DestroyEditor();
        Deliver();
        // Checked again after the editor is gone, because closing with the question still open
        // must not count as an answer.
        EXPECT_EQ(ReadPluginConfigurationInteger("PlatformReportEnabled"), c.expectedReport);
    }
}

TEST_F(PluginToolbar, TheFirstRunStepStartsAPlatformReportOnlyWhenTheUserAllowedIt)
{
    // The system's authorities do not know the test server's: its handshake
    // fails, yet the attempt shows that a report started.
    LoopbackServer server({"HTTP/1.0 200 OK\r\n\r\n"}, std::make_unique<TLSLoopbackTransport>("localhost"));
    // The server picks its port when it starts, so the address has to be put together here.
    const std::string address = "https://localhost:" + std::to_string(server.Port()) + "/yplatformreport.php";
    for (const int32_t allowed : {0, 1})
    {
        SCOPED_TRACE(allowed);
        ModifyPluginConfiguration([&](YXMLItem& element)
                                  { element.SetAttribute("PlatformReportServer", address.c_str()); });
        WritePluginConfigurationInteger("PlatformReportEnabled", allowed);
        // Made after the configuration is written, since the first-run step of its editor reads
        // both entries.
        YTarovineStudiosAudioEffectPlugin& plugin = MakePlugin();
        OpenToolbar(plugin);
        Deliver(); // the first-run step
        if (allowed)
        {
            // The report runs on another thread, so its connection may arrive some time after
            // Deliver returns.
            EXPECT_TRUE(WaitFor([&] { return server.Requests().size() == 1; }));
        }
        // Stopped before counting, so that no report is still under way when the number is read.
        StopPlatformReport();
        // The server is shared by both rounds and its count adds up: 0 after the refused round, 1
        // after the allowed one. This works because 0 comes first in the list; the other way
        // round, the refused round would find 1.
        EXPECT_EQ(server.Requests().size(), size_t(allowed));
        plugin.SetEditorActive(false);
        plugin.DestroyEditor();
    }
    // The single request is empty: a connection was opened, but the handshake failed before any
    // content was sent.
    EXPECT_EQ(server.Requests(), std::vector<std::string>{""}) << "nothing sent over an unchecked connection";
}

// Returns a reference into the plug-in's own preset manager, so calling it again after a change
// shows the new endpoint. The plug-in must outlive its use.
const YString& SettingsExchangeEndpoint(YTarovineStudiosAudioEffectPlugin& plugin)
{
    return dynamic_cast<YMainPresetManager&>(plugin.GetMainPresets()).GetPresets().GetExchangeEndpoint();
}

// Writes the address into the stored configuration, from which the tests expect the exchange to
// take it.
void SetSettingsExchangeServer(const std::string& address)
{
    ModifyPluginConfiguration(
        [&](YXMLItem& element)
        { element.SetAttribute("PresetExchangeServer", YString::FromUTF8Text(address.c_str())); });
}

// A receive reply of the exchange server publishing the given presets.
std::string SettingsExchangeReply(const std::string& xml)
{
    // The readable XML is parsed and saved again in compressed form, then written as hex text, so
    // that the tests can state the presets plainly while the reply has the form the exchange
    // reads.
    YXMLItem item;
    YMemoryStream text;
    text.Write(xml.data(), int32_t(xml.size()));
    // Writing leaves the position at the end, so Load would find nothing without going back to the
    // start.
    text.Seek(0, YStream::kSeekFromStart);
    // An expectation and not an assertion, because GoogleTest's fatal assertions return without a
    // value and cannot stand in a function that returns one.
    EXPECT_TRUE(item.Load(text));
    YMemoryStream stream;
    item.SaveCompressed(stream, "utf-8");
    return "HTTP/1.0 200 OK\nContent-Type: text/plain\n\n" + stream.ReadAllAsHexText(true).ToStdString() + "\n";
}

TEST_F(PluginToolbar, TheExchangeSwitchIsStoredAndPointsTheMainPresetsAtTheServer)
{
    ModifyPluginConfiguration([](YXMLItem& element) { element.Clear(); });
    // Written before the plug-in is made and the switch turned, so that switching on has an
    // address to hand to the presets.
    SetSettingsExchangeServer("https://presets.example.org/yonlinepresetexchange.php");
    YTarovineStudiosAudioEffectPlugin& plugin = MakePlugin();
    YPluginSettingsWindow& window = OpenToolbar(plugin).OpenSettingsWindow();
    Deliver();
    EXPECT_TRUE(window.IsShown());
    EXPECT_EQ(window.GetIdentifier(), "PluginSettings");
    YCheckBox& exchange = window.GetExchangeSwitch();
    EXPECT_EQ(exchange.GetIdentifier(), "enableonlinepresetexchange");
    EXPECT_EQ(exchange.GetState(), 0) << "off until the user switches it on";

    exchange.Toggle();
    // The switch stores its state within the call to Toggle, and the endpoint follows at the same
    // moment; no Deliver is needed for either.
    EXPECT_EQ(ReadPluginConfigurationInteger("OnlinePresetExchange"), 1);
    EXPECT_EQ(SettingsExchangeEndpoint(plugin), "https://presets.example.org/yonlinepresetexchange.php");
    exchange.Toggle();
    EXPECT_EQ(ReadPluginConfigurationInteger("OnlinePresetExchange"), 0);
    // Switched off, the presets lose the address altogether, while the address in the
    // configuration is left for the next time.
    EXPECT_TRUE(SettingsExchangeEndpoint(plugin).IsEmpty());

    // A new window shows the stored switch.
    WritePluginConfigurationInteger("OnlinePresetExchange", 1);
    // A second window built directly, apart from the toolbar's, so its switch cannot get the state
    // from the first window.
    YPluginSettingsWindow again(plugin, nullptr);
    EXPECT_EQ(again.GetExchangeSwitch().GetState(), 1);
}

TEST_F(PluginToolbar, ExchangeNowSendsNothingUnlessSwitchedOnWithAnAddressItMayReach)
{
    // The server has a valid reply ready, so a request sent by mistake would be answered and
    // recorded, not lost.
    LoopbackServer server({SettingsExchangeReply("<x><preset name=\"Warm\" ExchangeIndex=\"2\"/></x>")});
    const std::string loopback = "http://127.0.0.1:" + std::to_string(server.Port()) + "/yonlinepresetexchange.php";
    // A null text means that the exact wording is left open; such a case still has to tell
    // something, and not a success.
    struct Case
    {
        const char* name;
        int32_t switchedOn;
        std::string address;
        const char* told;
    };
    const std::vector<Case> cases{
        {"switched off", 0, loopback, "The online preset exchange is switched off."},
        {"no address", 1, "", nullptr},
        {"plain HTTP to another computer", 1, "http://presets.example.org/yonlinepresetexchange.php", nullptr},
    };
    YTarovineStudiosAudioEffectPlugin& plugin = MakePlugin();
    // One window serves all cases. The configuration changes under it, so the exchange has to read
    // the switch and the address when it starts, not when the window opens.
    YPluginSettingsWindow& window = OpenToolbar(plugin).OpenSettingsWindow();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WritePluginConfigurationInteger("OnlinePresetExchange", c.switchedOn);
        SetSettingsExchangeServer(c.address);
        const std::string told = ExchangeNow(window);
        if (c.told)
        {
            EXPECT_EQ(told, c.told);
        }
        EXPECT_FALSE(told.empty());
        EXPECT_EQ(told.find("presets have been added"), std::string::npos) << told;
        // Takes the button's route as well, so the final check for no requests covers both ways of
        // starting an exchange.
        window.GetExchangeNowButton().Press(); // the command shows the same in a box
        Deliver();
    }
    EXPECT_TRUE(server.Requests().empty());
}

// The user's own presets go to the server only after a Yes to a question
// that runs no loop of its own: the command returns with the question up
// and the server's presets received; No sends nothing more, Yes runs the
// exchange again and sends them.
TEST_F(PluginToolbar, ExchangeNowAsksWithoutWaitingBeforeItSharesTheUsersPresets)
{
    const std::string published = "<x><preset name=\"Warm\" ExchangeIndex=\"2\"/></x>";
    WritePluginConfigurationInteger("OnlinePresetExchange", 1);
    for (const bool yes : {false, true})
    {
        SCOPED_TRACE(yes ? "Yes" : "No");
        // Three replies, used in order: the first receive, the receive of the repeated run after a
        // Yes, and the answer to the upload. With No, the last two stay unused. A new server per
        // round starts the count at zero.
        LoopbackServer server({SettingsExchangeReply(published), SettingsExchangeReply(published),
                               "HTTP/1.0 200 OK\nContent-Type: text/plain\n\nOK\n"});
        SetSettingsExchangeServer("http://127.0.0.1:" + std::to_string(server.Port()) + "/yonlinepresetexchange.php");
        YTarovineStudiosAudioEffectPlugin& plugin = MakePlugin();
        YPresetManagerBase& presets = dynamic_cast<YMainPresetManager&>(plugin.GetMainPresets()).GetPresets();
        const std::string store = presets.GetPresetsXmlUserPath().ToStdString();
        // The preset file's directory may not exist yet. Cutting the path at its last slash leaves
        // the directory, and the quotes keep a path with spaces in one piece.
        ASSERT_EQ(system(("mkdir -p '" + store.substr(0, store.rfind('/')) + "'").c_str()), 0);
        // The root element is named after the manager, with "presets" appended.
        const std::string root = presets.GetName().ToStdString() + "presets";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the window opens. Opening it also empties what the previous round left, so there is
        // exactly one preset of the user's to share.
        std::ofstream(store) << "<" << root << "><preset name=\"Mine\"/></" << root << ">";
        YPluginSettingsWindow& window = OpenToolbar(plugin).OpenSettingsWindow();

        window.GetExchangeNowButton().Press();
        // Receiving comes first and runs on its own thread, so the question appears only after
        // some turns of the loop.
        ASSERT_TRUE(TurnHostLoopUntil([&] { return window.GetShareQuestion() != nullptr; }));
        YNonBlockingDialog* question = window.GetShareQuestion();
        auto& box = dynamic_cast<YMessageDialogWindow&>(question->GetWindow());
        EXPECT_TRUE(box.IsWindowVisible()) << "the command returned with the question up";
        // The count of 1 is the preset "Mine" written above; the received "Warm" is not counted as
        // the user's.
        EXPECT_EQ(box.GetTextControl().GetContent().GetText().ToStdString(),
                  "Share 1 of your presets with the other users?");
        EXPECT_EQ(server.Requests().size(), 1u) << "received, nothing sent yet";

        box.GetButton(yes ? 0 : 1).Press();
        Deliver();
        Deliver();
        // The question is forgotten as soon as it is answered, whatever the answer; a repeated
        // exchange may still be running then, hence the wait that follows.
        EXPECT_EQ(window.GetShareQuestion(), nullptr);
        EXPECT_TRUE(TurnHostLoopUntil([&] { return window.GetRunningExchange() == nullptr; }));
        const std::vector<std::string> requests = server.Requests();
        // No leaves the one receive. Yes adds a whole second run, a receive and a send: 1 + 2 = 3.
        ASSERT_EQ(requests.size(), yes ? 3u : 1u);
        if (yes)
        {
            // The blank line ends the request's header, and the body begins two characters after
            // the place where it was found.
            const std::string body = requests[2].substr(requests[2].find("\n\n") + 2);
            // Searching backwards from position 0 can match only at the very start, so this tests
            // the beginning of the body; the data after it is left unchecked.
            EXPECT_EQ(body.rfind("id=" + presets.GetName().ToStdString() + "&cmd=send&data=", 0), 0u) << body;
        }
    }
}

TEST_F(PluginToolbar, ExchangeNowTellsHowManyPresetsTheServerAdded)
{
    const std::string published = "<x><preset name=\"Warm\" ExchangeIndex=\"2\"/>"
                                  "<preset name=\"Bright\" ExchangeIndex=\"3\"/></x>";
    // One reply for each of the two runs, with the same content, so the second run has nothing to
    // add.
    LoopbackServer server({SettingsExchangeReply(published), SettingsExchangeReply(published)});
    WritePluginConfigurationInteger("OnlinePresetExchange", 1);
    SetSettingsExchangeServer("http://127.0.0.1:" + std::to_string(server.Port()) + "/yonlinepresetexchange.php");
    YTarovineStudiosAudioEffectPlugin& plugin = MakePlugin();
    YPluginSettingsWindow& window = OpenToolbar(plugin).OpenSettingsWindow();

    // Warm and Bright are both unknown to the new plug-in, which gives the count of 2.
    EXPECT_EQ(ExchangeNow(window), "2 presets have been added.");
    // The same presets again are nothing new.
    EXPECT_EQ(ExchangeNow(window),
              "There are no new presets available. Note that presets are managed by our administrators and this is "
              "done usually once a week.");
    const std::vector<std::string> requests = server.Requests();
    // Two runs, two receives: an upload would have shown up as a third request.
    ASSERT_EQ(requests.size(), 2u) << "nothing uploaded without the user's Yes";
    const std::string body = requests[0].substr(requests[0].find("\n\n") + 2);
    // Compared as a whole, so a receive request carries the manager's name and the command and
    // nothing besides.
    EXPECT_EQ(body, "id=" + plugin.GetMainPresets().GetName().ToStdString() + "&cmd=receive");
}
// The exchange runs on a thread of its own: the command returns at once
// with the progress window up and no loop running; Cancel (after its
// question) ends the network wait and tells so, and closing the editor ends
// the exchange with no window left and nothing reported.
TEST_F(PluginToolbar, ExchangeNowReturnsWithItsWindowUpAndEndsWithCancelOrTheEditor)
{
    WritePluginConfigurationInteger("OnlinePresetExchange", 1);
    for (const bool closeEditor : {false, true})
    {
        SCOPED_TRACE(closeEditor ? "editor closed" : "cancelled");
        LoopbackServer server({""}); // never answers
        SetSettingsExchangeServer("http://127.0.0.1:" + std::to_string(server.Port()) + "/yonlinepresetexchange.php");
        YTarovineStudiosAudioEffectPlugin& plugin = MakePlugin();
        YPluginSettingsWindow& window = OpenToolbar(plugin).OpenSettingsWindow();
        Deliver();

        window.GetExchangeNowButton().Press();
        Deliver(); // the click
        YPresetExchangeRun* run = window.GetRunningExchange();
        ASSERT_NE(run, nullptr);
        // Belongs to the run and goes with it, so it is not touched once the exchange has ended or
        // the editor has been closed.
        YProgressWindow& progress = *run->GetProgressWindow();
        EXPECT_TRUE(progress.IsWindowVisible());
        auto* system = dynamic_cast<YWindowSystemHeadless*>(YControl::GetWindowSystem());
        ASSERT_NE(system, nullptr);
        // A modal loop here would hold the host's thread inside the command until the exchange was
        // over.
        EXPECT_FALSE(system->GetRecord(progress)->modalRunning) << "no loop runs";
        // The thread's steps reach the window through the host's loop.
        EXPECT_TRUE(TurnHostLoopUntil([&] { return progress.GetPosition(0) >= 1.0; }));
        EXPECT_EQ(progress.GetTextLine(0).GetContent().GetText().ToStdString(), "Performing online preset exchange");
        // Still running because the server gives no answer, so what ends it below is the cancel or
        // the closing and not a normal finish.
        ASSERT_NE(window.GetRunningExchange(), nullptr);

        if (closeEditor)
        {
            // Closes the editor in the middle of the network wait. The run has to end without the
            // user's consent, take its window along and leave no message box.
            plugin.SetEditorActive(false);
            plugin.DestroyEditor();
            Deliver();
            EXPECT_EQ(AnyProgressWindow(), nullptr);
            EXPECT_EQ(NewestBox(), nullptr) << "nothing reported";
            continue;
        }
        // Cancel does not end the run by itself: it puts up a question, which is there when Press
        // returns.
        progress.GetCancelButton().Press();
        YMessageDialogWindow* question = NewestBox();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->GetTextControl().GetContent().GetText().ToStdString(),
                  "Are you sure you want to cancel the operation?");
        question->GetButton(0).Press(); // Yes
        Deliver();
        Deliver();
        // Even after the Yes, the thread must first come out of its network wait, so the loop is
        // turned until the run is gone.
        ASSERT_TRUE(TurnHostLoopUntil([&] { return window.GetRunningExchange() == nullptr; }));
        EXPECT_EQ(AnyProgressWindow(), nullptr);
        // The box left on the screen is now the one that tells the outcome, as the question was
        // answered and the progress window has closed.
        YMessageDialogWindow* told = NewestBox();
        ASSERT_NE(told, nullptr);
        EXPECT_EQ(told->GetTextControl().GetContent().GetText().ToStdString(), "Processing has been cancelled.");
        told->GetButton(0).Press();
        Deliver();
        plugin.SetEditorActive(false);
        plugin.DestroyEditor();
    }
}
// The benchmark as the settings menu starts it, in the product's editor: the
// call returns with the progress window up over the editor and no loop running, and the
// results box comes through the host's loop once the run ended; closing the
// editor stops the run and shows nothing.
TEST_F(PluginToolbar, TheBenchmarkReturnsWithItsWindowUpAndEndsThroughTheHostsLoopOrWithTheEditor)
{
    for (const bool closeEditor : {false, true})
    {
        SCOPED_TRACE(closeEditor ? "editor closed" : "finished");
        YTarovineStudiosAudioEffectPlugin& plugin = MakePlugin();
        OpenToolbar(plugin);
        Deliver();
        // Remembered because a first-run question may already be on the screen; the check after
        // the start can then tell that the benchmark added no box of its own.
        YMessageDialogWindow* const firstRun = NewestBox(); // the first-run question, if any
        plugin.RunBenchmark();
        // Still running after the call has returned, so the work is not done inside it.
        ASSERT_TRUE(plugin.IsBenchmarkRunning());
        YProgressWindow* progress = AnyProgressWindow();
        ASSERT_NE(progress, nullptr);
        EXPECT_TRUE(progress->IsWindowVisible());
        EXPECT_EQ(progress->GetOwnerWindow(), &dynamic_cast<YAudioPluginEditor&>(*plugin.GetEditor()).GetRoot())
            << "not over the editor";
        auto* system = dynamic_cast<YWindowSystemHeadless*>(YControl::GetWindowSystem());
        ASSERT_NE(system, nullptr);
        EXPECT_FALSE(system->GetRecord(*progress)->modalRunning) << "no loop runs";
        // The results box must not appear before the run has ended.
        EXPECT_EQ(NewestBox(), firstRun);
        if (closeEditor)
        {
            plugin.SetEditorActive(false);
            plugin.DestroyEditor();
            Deliver();
            EXPECT_FALSE(plugin.IsBenchmarkRunning());
            EXPECT_EQ(AnyProgressWindow(), nullptr);
            // Turns the loop for another 200 rounds, because a result posted late would show up
            // only then. The expected outcome is that the wait runs out.
            EXPECT_FALSE(TurnHostLoopUntil([] { return NewestBox() != nullptr; }, 1)) << "nothing reported";
            continue;
        }
        // The benchmark takes real computing time, so it gets 120 seconds, or 24000 rounds,
        // instead of the usual 10.
        ASSERT_TRUE(TurnHostLoopUntil([&] { return !plugin.IsBenchmarkRunning(); }, 120));
        EXPECT_EQ(AnyProgressWindow(), nullptr);
        EXPECT_GT(plugin.GetBenchmarkResult(), 0.0);
        // The results box opened after any first-run question, so the search from the end of the
        // window list meets it first.
        YMessageDialogWindow* box = NewestBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetCaption().ToStdString(), "Benchmark results");
        box->GetButton(0).Press();
        Deliver();
        plugin.SetEditorActive(false);
        plugin.DestroyEditor();
    }
}

// A plug-in whose editor is closed shows its progress in a window of the
// editor side, over no editor, though another plug-in's editor is open.
TEST_F(PluginToolbar, APluginWithoutAnEditorShowsItsProgressOverNoEditor)
{
    // This editor stays open throughout, so that there is a window the progress could wrongly be
    // attached to.
    YTarovineStudiosAudioEffectPlugin& edited = MakePlugin();
    OpenToolbar(edited);
    Deliver();
    YTarovineStudiosAudioEffectPlugin& closed = MakePlugin();
    closed.RunBenchmark();
    // The run must not fall back to working inside the call merely because the plug-in has no
    // editor.
    ASSERT_TRUE(closed.IsBenchmarkRunning()) << "the run waited in the call";
    YProgressWindow* progress = AnyProgressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->IsWindowVisible());
    // No owner at all: neither an editor of its own, which it lacks, nor the one the other plug-in
    // has open.
    EXPECT_EQ(progress->GetOwnerWindow(), nullptr);
    // Called although this plug-in opened no editor: the call still has to stop the run and remove
    // the progress window, at once and without a Deliver.
    closed.DestroyEditor(); // ends the run as a closed editor does
    EXPECT_FALSE(closed.IsBenchmarkRunning());
    EXPECT_EQ(AnyProgressWindow(), nullptr);
    edited.SetEditorActive(false);
    edited.DestroyEditor();
}
} // namespace
