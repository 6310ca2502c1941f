// The presets bars of the editor's windows show current presets that a host's
// state load resets: the main editor's, a modulator's own and its target
// list's, and the MIDI settings window's. Built again and again while a host
// thread loads states that name other presets, each bar reads its name under
// the editor lock, so tools/test.sh finds no data race when it runs this
// program under ThreadSanitizer; afterwards each bar shows the name the last
// load gave.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "plugin/editors/YControllerEditor.h"
#include "plugin/editors/YEditorWindowOpeners.h"
#include "plugin/editors/YLFOEditor.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/presets/YModulatorPresetManager.h"
#include "presets/YPresetManagerCaptionButton.h"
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
} // namespace
