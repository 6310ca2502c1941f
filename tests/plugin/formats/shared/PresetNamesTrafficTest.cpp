// The presets bars of the editor's windows show current presets that a host's
// state load resets: the main editor's, a modulator's own and its target
// list's, and the MIDI settings window's. Built again and again while a host
// thread loads states that name other presets, each bar reads its name under
// the editor lock, so tools/test.sh finds no data race when it runs this
// program under ThreadSanitizer; afterwards each bar shows the name the last
// load gave. The presets chosen, saved, cleared and randomised meanwhile
// through the preset window and the managers change the current preset under
// the plug-in's locks too, and an open modulator window shows in its bars
// what a host's load named.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/YException.h"
#include "plugin/editors/YControllerEditor.h"
#include "plugin/editors/YEditorWindowOpeners.h"
#include "plugin/editors/YLFOEditor.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/presets/YMainPresetManager.h"
#include "plugin/presets/YModulatorPresetManager.h"
#include "presets/YPresetManagerCaptionButton.h"
#include "presets/YPresetWindow.h"
#include "sdk/vst3/IPlugView.h"
#include "tests/plugin/formats/shared/EditorFormatTestSupport.h"
#include "tests/plugin/formats/vst3/VST3Fakes.h"

namespace
{
using namespace vst3fakes;

constexpr int32_t kNamesBlock = 256;
constexpr uintptr_t kNamesHostWindow = 0x4c00041;
constexpr int kNamesRounds = 12;
constexpr int64_t kNamesStateRounds = 8;

class PresetNamesTraffic : public EditorFormatTest
{
protected:
    void SetUp() override
    {
        EditorFormatTest::SetUp();
        adapter_ = CreateActiveVst3Adapter(kNamesBlock);
        ASSERT_NE(adapter_, nullptr);
        modulator_ = dynamic_cast<YLFO*>(&adapter_->GetPlugin().GetModulator(0));
        ASSERT_NE(modulator_, nullptr);
    }
    void TearDown() override
    {
        CloseEditor();
        ReleaseVst3Adapter(adapter_);
        Deliver();
        EditorFormatTest::TearDown();
    }

    void OpenEditor()
    {
        view_ = adapter_->createView("editor");
        ASSERT_NE(view_, nullptr);
        ASSERT_EQ(view_->attached(reinterpret_cast<void*>(kNamesHostWindow), kPlatformTypeX11EmbedWindowID),
                  kResultTrue);
    }
    // Closes the view and lets the editor go with its windows, as a host's
    // closing of its editor window may, so the next opening builds them anew.
    void CloseEditor()
    {
        if (!view_)
            return;
        view_->removed();
        view_->release();
        view_ = nullptr;
        adapter_->GetPlugin().DestroyEditor();
    }

    // The host's state with every current preset the bars show named so.
    std::vector<uint8_t> StateNaming(const std::string& name)
    {
        YAudioEffectPluginToAudioPluginAdapter& plugin = adapter_->GetPlugin();
        const YString key = YString::CopyText(("Kept~" + name).c_str());
        const YString text = YString::CopyText(name.c_str());
        modulator_->First().enabled = true; // a modulator with no enabled target is not stored
        modulator_->currentPresetID = key;
        modulator_->currentPresetName = text;
        modulator_->targetListPresetID = key;
        modulator_->targetListPresetName = text;
        plugin.GetCurrentPresetID() = key;
        plugin.GetCurrentPresetName() = text;
        plugin.GetControllersPresetID() = key;
        plugin.GetControllersPresetName() = text;
        Stream stream;
        EXPECT_EQ(adapter_->getState(&stream), kResultOk);
        return stream.bytes;
    }

    // The name on the Presets button of a modulator's bar.
    static std::string Shown(YAdapterPresetManager* manager)
    {
        auto* modulatorPresets = dynamic_cast<YModulatorPresetManager*>(manager);
        if (!modulatorPresets || !modulatorPresets->GetPresets().GetPresetsButton())
            return "(no bar)";
        return modulatorPresets->GetPresets().GetPresetsButton()->caption.ToStdString();
    }

    // Runs the GUI thread's rounds here while a host thread loads the states
    // in turn, until both did a few.
    void WhileAHostLoads(const std::vector<std::vector<uint8_t>>& states, const std::function<void()>& round)
    {
        std::atomic<bool> stop{false};
        std::atomic<int64_t> stateRounds{0};
        std::thread host(
            [&]
            {
                for (size_t i = 0; !stop.load() || stateRounds.load() < kNamesStateRounds; ++i)
                {
                    Stream stream;
                    stream.bytes = states[i % states.size()];
                    EXPECT_EQ(adapter_->setState(&stream), kResultOk);
                    ++stateRounds;
                }
            });
        for (int i = 0; i < kNamesRounds || stateRounds.load() < kNamesStateRounds; ++i)
        {
            (void)adapter_->getParamNormalized(0); // the host's UI thread delivers
            round();
        }
        stop = true;
        host.join();
    }

    YAudioPluginVST3Adapter* adapter_ = nullptr;
    IPlugView* view_ = nullptr;
    YLFO* modulator_ = nullptr;
};

// What a user does with a manager's presets in one round: a choice in its
// preset window, Save, the Random and Next buttons, and the randomiser, which
// clears the current preset. Save finds no preset when a load just named one
// the store lacks.
template <class Manager>
void UsePresets(Manager& presets, YControl& parent)
{
    presets.OpenPresetWindow(&parent, false).LoadNextPreset();
    try
    {
        presets.ReplaceCurrentPreset(&parent, false);
    }
    catch (const YException&)
    {
    }
    presets.LoadRandomPreset(&parent);
    presets.LoadAdjacentPreset(&parent, 1);
    presets.RandomizeFromPresetTree();
}

TEST_F(PresetNamesTraffic, TheBarsReadTheNamesAStateLoadResetsUnderTheEditorLock)
{
    const std::vector<std::vector<uint8_t>> states = {StateNaming("First"), StateNaming("Second")};
    YAudioEffectPluginToAudioPluginAdapter& plugin = adapter_->GetPlugin();
    WhileAHostLoads(states,
                    [&]
                    {
                        OpenEditor();
                        EXPECT_NE(OpenLFOEditor(plugin, 0, false), nullptr);
                        EXPECT_NE(OpenMIDIEditor(plugin, -1, false, false), nullptr);
                        CloseEditor();
                    });

    // Windows built after the last load show what it named in their bars.
    Stream last;
    last.bytes = states[1];
    ASSERT_EQ(adapter_->setState(&last), kResultOk);
    Deliver();
    ASSERT_EQ(FindLFOEditor(plugin, 0), nullptr);
    OpenEditor();
    ASSERT_NE(OpenLFOEditor(plugin, 0, false), nullptr);
    EXPECT_EQ(Shown(modulator_->GetPresetManager()), "Second");
    EXPECT_EQ(Shown(modulator_->GetTargetListPresetManager()), "Second");
}

TEST_F(PresetNamesTraffic, PresetsChosenSavedClearedAndRandomisedChangeTheCurrentPresetUnderThePluginsLocks)
{
    const std::vector<std::vector<uint8_t>> states = {StateNaming("First"), StateNaming("Second")};
    YAudioEffectPluginToAudioPluginAdapter& plugin = adapter_->GetPlugin();
    OpenEditor();
    YLFOEditor* editor = OpenLFOEditor(plugin, 0, false);
    ASSERT_NE(editor, nullptr);
    auto* main = dynamic_cast<YMainPresetManager*>(&plugin.GetMainPresets());
    auto* modulator = dynamic_cast<YModulatorPresetManager*>(modulator_->GetPresetManager());
    ASSERT_NE(main, nullptr);
    ASSERT_NE(modulator, nullptr);
    for (const char* name : {"Alpha", "Beta", "Gamma"})
    {
        main->GetPresets().CreatePresetWithName(YString(name));
        modulator->GetPresets().CreatePresetWithName(YString(name));
    }
    WhileAHostLoads(states,
                    [&]
                    {
                        UsePresets(main->GetPresets(), *editor);
                        UsePresets(modulator->GetPresets(), *editor);
                    });

    // The user's last choice is the current preset.
    modulator->GetPresets().OpenPresetWindow(editor, false).LoadNextPreset();
    EXPECT_FALSE(modulator->GetPresets().GetCurrentPresetName().IsEmpty());
    EXPECT_EQ(Shown(modulator), modulator->GetPresets().GetCurrentPresetName().ToStdString());
}

TEST_F(PresetNamesTraffic, AnOpenModulatorWindowShowsInItsBarsWhatAHostsLoadNamed)
{
    const std::vector<std::vector<uint8_t>> states = {StateNaming("First"), StateNaming("Second")};
    YAudioEffectPluginToAudioPluginAdapter& plugin = adapter_->GetPlugin();
    Stream first;
    first.bytes = states[0];
    ASSERT_EQ(adapter_->setState(&first), kResultOk);
    Deliver();
    OpenEditor();
    ASSERT_NE(OpenLFOEditor(plugin, 0, false), nullptr);
    ASSERT_EQ(Shown(modulator_->GetPresetManager()), "First");
    ASSERT_EQ(Shown(modulator_->GetTargetListPresetManager()), "First");

    Stream second;
    second.bytes = states[1];
    ASSERT_EQ(adapter_->setState(&second), kResultOk);
    Deliver();
    EXPECT_EQ(Shown(modulator_->GetPresetManager()), "Second");
    EXPECT_EQ(Shown(modulator_->GetTargetListPresetManager()), "Second");
}
} // namespace
