// The level detector's advanced settings window of a modulator, used while
// the host runs blocks that follow the modulator's input and saves and loads
// the state on a thread of its own: each switch and shape choice goes into
// the modulator's follower as a settings change, so tools/test.sh finds no
// data race when it runs this program under ThreadSanitizer, and the
// window's last choice is what the host's state then holds.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YSwitcher.h"
#include "plugin/editors/YEditorWindowOpeners.h"
#include "plugin/editors/YLFOEditor.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "plugin/modulation/YLFO.h"
#include "sdk/vst3/IPlugView.h"
#include "tests/gui/graphs/editors/EditorsTestSupport.h"
#include "tests/plugin/formats/shared/EditorFormatTestSupport.h"
#include "tests/plugin/formats/vst3/VST3Fakes.h"

namespace
{
using namespace vst3fakes;

constexpr int32_t kDetectorBlock = 256;
constexpr uintptr_t kDetectorHostWindow = 0x4c00021;
constexpr int kDetectorRounds = 40;
const char* const kDetectorSwitches[] = {"TrueRMS", "TrueHold", "DynamicsPsychoAcousticPrefiltering",
                                         "ThreePhaseFiltering"};

using AdvancedDetectorTraffic = EditorFormatTest;

std::vector<uint8_t> SaveState(YAudioPluginVST3Adapter& adapter)
{
    Stream stream;
    EXPECT_EQ(adapter.getState(&stream), kResultOk);
    return stream.bytes;
}

TEST_F(AdvancedDetectorTraffic, ItsEditsAreSettingsChangesWhileBlocksAndStateRoundsRun)
{
    YAudioPluginVST3Adapter* adapter = YAudioPluginVST3Adapter::Create();
    ASSERT_NE(adapter, nullptr);
    ASSERT_EQ(adapter->initialize(nullptr), kResultOk);
    ProcessSetup setup{kRealtime, kSample32, kDetectorBlock, 48000.0};
    ASSERT_EQ(adapter->setupProcessing(setup), kResultOk);
    ASSERT_EQ(adapter->setActive(1), kResultOk);
    IPlugView* view = adapter->createView("editor");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->attached(reinterpret_cast<void*>(kDetectorHostWindow), kPlatformTypeX11EmbedWindowID), kResultTrue);
    YTarovineStudiosAudioEffectPlugin& plugin = adapter->GetPlugin();
    YLFOEditor* editor = OpenLFOEditor(plugin, 0, false);
    ASSERT_NE(editor, nullptr);
    // The first modulator follows the level of its input.
    YLFO& modulator = editor->GetModulator();
    modulator.mode = YLFOMode::Envelope;
    modulator.SetEnabled(true);
    YControl& window = editor->OpenAdvancedDetectorSettings();
    adapter->setProcessing(1);

    std::atomic<bool> stop{false};
    std::atomic<int64_t> blocks{0};
    std::thread audio(
        [&]
        {
            Block block(kDetectorBlock);
            for (int32_t i = 0; i < kDetectorBlock; ++i)
                block.left[size_t(i)] = block.right[size_t(i)] = (i % 32 < 16) ? 0.5f : -0.25f;
            while (!stop.load() || blocks.load() < 20)
            {
                adapter->process(block.data);
                ++blocks;
            }
        });
    std::thread host(
        [&]
        {
            while (!stop.load())
            {
                Stream stream;
                stream.bytes = SaveState(*adapter);
                adapter->setState(&stream);
            }
        });
    for (int round = 0; round < kDetectorRounds; ++round)
    {
        (void)adapter->getParamNormalized(0); // the host's UI thread delivers
        for (const char* identifier : kDetectorSwitches)
            FindEditorControlAs<YCheckBox>(window, identifier).Toggle();
        FindEditorControlAs<YSwitcher>(window, "AttackMode").StepValue(round % 2 ? 1 : -1);
        FindEditorControlAs<YSwitcher>(window, "ReleaseMode").StepValue(round % 2 ? -1 : 1);
    }
    stop = true;
    host.join();
    audio.join();
    adapter->setProcessing(0);
    EXPECT_GE(blocks.load(), 20);

    // The window's last choice is what the state holds now.
    auto& trueRMS = FindEditorControlAs<YCheckBox>(window, "TrueRMS");
    trueRMS.Toggle();
    const bool chosen = trueRMS.GetState() != 0;
    EXPECT_EQ(modulator.followerSettings.TrueRMS, chosen);
    Stream stream;
    stream.bytes = SaveState(*adapter);
    modulator.followerSettings.TrueRMS = !chosen;
    ASSERT_EQ(adapter->setState(&stream), kResultOk);
    EXPECT_EQ(modulator.followerSettings.TrueRMS, chosen);

    view->removed();
    view->release();
    adapter->setActive(0);
    adapter->terminate();
    adapter->release();
    Deliver();
}
} // namespace
