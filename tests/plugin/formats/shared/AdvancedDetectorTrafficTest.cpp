// The level detector's advanced settings window of a modulator, used while
// the host runs blocks that follow the modulator's input and saves and loads
// the state on a thread of its own: each switch and shape choice goes into
// the modulator's follower as a settings change, and each edit of the
// side-chain equaliser's bands reaches the equaliser the blocks filter with
// the same way, so tools/test.sh finds no data race when it runs this
// program under ThreadSanitizer, and the window's last choice is what the
// host's state then holds.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "framework/dsp/YDynamicsProcessorSideChain.h"
#include "gui/control/YControlMessage.h"
#include "gui/equalizer/YEqualizerEditor.h"
#include "gui/graphs/YGraphMapping.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YSwitcher.h"
#include "plugin/editors/YDynamicsProcessorAdvancedSettings.h"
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
constexpr int64_t kStateRounds = 4;
const char* const kDetectorSwitches[] = {"TrueRMS", "TrueHold", "DynamicsPsychoAcousticPrefiltering",
                                         "ThreePhaseFiltering"};

std::vector<uint8_t> SaveState(YAudioPluginVST3Adapter& adapter)
{
    Stream stream;
    EXPECT_EQ(adapter.getState(&stream), kResultOk);
    return stream.bytes;
}

// A product plug-in with its editor attached and the first modulator's
// advanced detector window open on a modulator that follows its input level.
class AdvancedDetectorTraffic : public EditorFormatTest
{
protected:
    void SetUp() override
    {
        EditorFormatTest::SetUp();
        adapter_ = CreateActiveVst3Adapter(kDetectorBlock);
        ASSERT_NE(adapter_, nullptr);
        view_ = adapter_->createView("editor");
        ASSERT_NE(view_, nullptr);
        ASSERT_EQ(view_->attached(reinterpret_cast<void*>(kDetectorHostWindow), kPlatformTypeX11EmbedWindowID),
                  kResultTrue);
        YLFOEditor* editor = OpenLFOEditor(adapter_->GetPlugin(), 0, false);
        ASSERT_NE(editor, nullptr);
        modulator_ = &editor->GetModulator();
        modulator_->mode = YLFOMode::Envelope;
        modulator_->SetEnabled(true);
        window_ = &editor->OpenAdvancedDetectorSettings();
    }
    void TearDown() override
    {
        if (view_)
        {
            view_->removed();
            view_->release();
        }
        ReleaseVst3Adapter(adapter_);
        Deliver();
        EditorFormatTest::TearDown();
    }

    // Runs the GUI thread's edits of each round here while an audio thread
    // runs blocks and a host thread saves and loads the state, until both
    // did a few rounds.
    void RunTraffic(const std::function<void(int round)>& edit)
    {
        adapter_->setProcessing(1);
        std::atomic<bool> stop{false};
        std::atomic<int64_t> blocks{0};
        std::atomic<int64_t> stateRounds{0};
        std::thread audio(
            [&]
            {
                Block block(kDetectorBlock);
                for (int32_t i = 0; i < kDetectorBlock; ++i)
                    block.left[size_t(i)] = block.right[size_t(i)] = (i % 32 < 16) ? 0.5f : -0.25f;
                while (!stop.load() || blocks.load() < 20)
                {
                    adapter_->process(block.data);
                    ++blocks;
                }
            });
        std::thread host(
            [&]
            {
                while (!stop.load())
                {
                    Stream stream;
                    stream.bytes = SaveState(*adapter_);
                    adapter_->setState(&stream);
                    ++stateRounds;
                }
            });
        for (int round = 0; round < kDetectorRounds || stateRounds.load() < kStateRounds; ++round)
        {
            (void)adapter_->getParamNormalized(0); // the host's UI thread delivers
            edit(round);
        }
        stop = true;
        host.join();
        audio.join();
        adapter_->setProcessing(0);
        EXPECT_GE(blocks.load(), 20);
    }

    // A host state round: what the state holds comes back after `spoil`
    // changed it.
    void RoundTripState(const std::function<void()>& spoil)
    {
        Stream stream;
        stream.bytes = SaveState(*adapter_);
        spoil();
        ASSERT_EQ(adapter_->setState(&stream), kResultOk);
    }

    YAudioPluginVST3Adapter* adapter_ = nullptr;
    IPlugView* view_ = nullptr;
    YLFO* modulator_ = nullptr;
    YControl* window_ = nullptr;
};

TEST_F(AdvancedDetectorTraffic, ItsEditsAreSettingsChangesWhileBlocksAndStateRoundsRun)
{
    YControl& window = *window_;
    RunTraffic(
        [&](int round)
        {
            for (const char* identifier : kDetectorSwitches)
                FindEditorControlAs<YCheckBox>(window, identifier).Toggle();
            FindEditorControlAs<YSwitcher>(window, "AttackMode").StepValue(round % 2 ? 1 : -1);
            FindEditorControlAs<YSwitcher>(window, "ReleaseMode").StepValue(round % 2 ? -1 : 1);
        });

    // The window's last choice is what the state holds now.
    auto& trueRMS = FindEditorControlAs<YCheckBox>(window, "TrueRMS");
    trueRMS.Toggle();
    const bool chosen = trueRMS.GetState() != 0;
    EXPECT_EQ(modulator_->followerSettings.TrueRMS, chosen);
    RoundTripState([&] { modulator_->followerSettings.TrueRMS = !chosen; });
    EXPECT_EQ(modulator_->followerSettings.TrueRMS, chosen);
}

YControlMessage MouseAt(YMessageKind kind, const YControl& control, YPoint local)
{
    YControlMessage message;
    message.kind = kind;
    message.x = control.GetWindowOrigin().x + local.x;
    message.y = control.GetWindowOrigin().y + local.y;
    return message;
}

TEST_F(AdvancedDetectorTraffic, ItsEqualizerBandDragsReachTheBlocksWhileStateRoundsRun)
{
    auto& window = dynamic_cast<YDynamicsProcessorAdvancedSettings&>(*window_);
    YCaptionButton& enable = window.GetEnableButton();
    enable.SetValue(1); // what the caption button's control does on a click
    enable.clickEvent.CallHandlers(YOnItemParams<YCaptionButton*>{nullptr, &enable, 0});
    YEqualizerEditor* editor = window.GetEqualizerEditor();
    ASSERT_NE(editor, nullptr);
    YEqualizerBandGraph& graph = editor->GetBandGraph();
    graph.UpdateRanges(*editor);
    constexpr int32_t kBand = 3; // the one band a new equaliser has on
    // What the editor shows, read on its own thread.
    const YEqualizerBase& shown = editor->GetEqualizer();
    const auto bandPoint = [&]
    {
        return YPoint{TruncatePixel(graph.PixelX(shown.GetBand(kBand).X)),
                      TruncatePixel(graph.PixelY(shown.GetBand(kBand).Y))};
    };
    ASSERT_TRUE(graph.ProcessMessage(*editor, MouseAt(YMessageKind::LeftDown, *editor, bandPoint())));
    ASSERT_TRUE(graph.ProcessMessage(*editor, MouseAt(YMessageKind::LeftUp, *editor, bandPoint())));

    const auto drag = [&](int32_t step)
    {
        const YPoint from = bandPoint();
        const YPoint to{from.x + step, from.y - step};
        graph.ProcessMessage(*editor, MouseAt(YMessageKind::LeftDown, *editor, from));
        graph.ProcessMessage(*editor, MouseAt(YMessageKind::MouseMove, *editor, to));
        graph.ProcessMessage(*editor, MouseAt(YMessageKind::LeftUp, *editor, to));
    };
    RunTraffic([&](int round) { drag(round % 2 ? -6 : 8); });
    // A state the host saved before a drag may have come back after it.
    Deliver();
    drag(8);

    // The last drag is what the blocks' equaliser and the host's state hold.
    YEqualizerProcessor& equalizer = modulator_->sideChainFilter.GetEqualizer();
    const YEqualizerBase::BandPoint dragged = shown.GetBand(kBand);
    EXPECT_NE(dragged.Y, 0.0);
    EXPECT_EQ(equalizer.GetBand(kBand).X, dragged.X);
    EXPECT_EQ(equalizer.GetBand(kBand).Y, dragged.Y);
    EXPECT_EQ(equalizer.listen.listenedBand, -1);
    EXPECT_TRUE(modulator_->sideChainFilter.SideChainEqEnabled);
    EXPECT_GT(equalizer.GetDesignedSections().count, 0);
    RoundTripState(
        [&]
        {
            drag(-20);
            ASSERT_NE(equalizer.GetBand(kBand).Y, dragged.Y);
        });
    EXPECT_EQ(equalizer.GetBand(kBand).Y, dragged.Y);

    // The window shows what the load put back, and its next edit keeps it.
    Deliver();
    EXPECT_EQ(shown.GetBand(kBand).X, dragged.X);
    EXPECT_EQ(shown.GetBand(kBand).Y, dragged.Y);
    editor->ApplyBandEdit();
    EXPECT_EQ(equalizer.GetBand(kBand).X, dragged.X);
    EXPECT_EQ(equalizer.GetBand(kBand).Y, dragged.Y);
}
} // namespace
