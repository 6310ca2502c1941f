// The modulation through the adapter: an LFO on the widener's Widening moves
// the output exactly as setting the same values by hand per piece does.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "plugin/adapter/YParameterPanel.h"
#include "tests/plugin/modulation/WidenerRun.h"

namespace
{
class ModulationThroughTheAdapter : public AdapterTest
{
protected:
    // The widener as a plug-in with the factory's modulators, set up for
    // stereo at 48 kHz.
    static std::unique_ptr<YTarovineStudiosAudioEffectPlugin> MakeStereoWidener(YAdapterFactory& factory)
    {
        auto plugin = MakePlugin(SolvimbraAudioEffectPluginInterface, factory);
        plugin->SetSampleRate(48000.0);
        plugin->SetChannelCounts(2, 2);
        plugin->InitProcessing();
        return plugin;
    }
};

TEST_F(ModulationThroughTheAdapter, AnLFOMovesTheWidenerAsSettingItsValuesByHand)
{
    YModulationFactory factory;
    auto modulated = MakeStereoWidener(factory);
    HandFactory handFactory;
    auto byHand = MakeStereoWidener(handFactory);
    ASSERT_TRUE(modulated->IsInitialized());
    ASSERT_TRUE(byHand->IsInitialized());
    AimFirstLFOAtWidening(*modulated);

    const int32_t tenSeconds = 480000;
    const std::vector<float> a = RunWidener(*modulated, tenSeconds);
    const std::vector<float> b = RunWidener(*byHand, tenSeconds);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    EXPECT_TRUE(modulated->IsModulationActive());
    EXPECT_EQ(modulated->GetLongestPiece(), YAudioEffectPluginToAudioPluginAdapter::kMaxLFOBlockSize);

    // Ten one-hertz cycles later the widening went through its whole range.
    EXPECT_NEAR(static_cast<YLFO&>(modulated->GetModulator(0)).phase, 10.0, 1e-6);
}

// Two members of a phase-sync group at one rate run in step and advance
// through the blocks' pieces, though the first modulator is off: every piece
// starts the group's pass afresh.
TEST_F(ModulationThroughTheAdapter, ASyncGroupsMembersAdvanceInStepPieceByPiece)
{
    YModulationFactory factory;
    auto plugin = MakeStereoWidener(factory);
    YLFO& a = AimLFO(*plugin, 1, SolvimbraParameter::Widening, 1.0, 3.0);
    YLFO& b = AimLFO(*plugin, 2, SolvimbraParameter::Widening, 1.0, 3.0);
    a.phaseSyncGroup = 2;
    b.phaseSyncGroup = 2;
    a.phase = 0.1;
    b.phase = 0.6;
    RunWidener(*plugin, 4800);
    EXPECT_NEAR(a.phase, 0.4, 1e-9); // 0.1 + 3 Hz over a tenth of a second
    EXPECT_EQ(b.phase, a.phase);
}

// An editor's parameter panel that records each knob it refreshes with the
// value the knob then shows.
class WatchingPanel : public YParameterPanel
{
public:
    explicit WatchingPanel(YAudioPlugin& plugin) : plugin_(plugin) {}
    void RefreshParameterControl(int32_t index) override { refreshes.emplace_back(index, plugin_.GetParameter(index)); }
    void Update() override {}

    std::vector<std::pair<int32_t, double>> refreshes;

private:
    YAudioPlugin& plugin_;
};

// An LFO moves its knob in every 32-sample piece of a block; the editor
// refreshes the knob once after the block and shows where the block left
// it. A piece run outside a block refreshes it too.
TEST_F(ModulationThroughTheAdapter, AModulatedKnobShowsWhereTheBlockLeftIt)
{
    YModulationFactory factory;
    auto plugin = MakeStereoWidener(factory);
    YLFO& lfo = AimLFO(*plugin, 0, SolvimbraParameter::Widening, 1.0, 3.0);
    RunWidener(*plugin, 512); // the first block's own refreshes
    WatchingPanel panel(*plugin);
    plugin->SetParameterPanel(&panel);
    plugin->OnTimer();
    panel.refreshes.clear();

    const double before = plugin->GetParameter(SolvimbraParameter::Widening);
    RunWidener(*plugin, 512);
    const double after = plugin->GetParameter(SolvimbraParameter::Widening);
    ASSERT_NE(after, before);
    plugin->OnTimer();
    EXPECT_EQ(panel.refreshes, (std::vector<std::pair<int32_t, double>>{{SolvimbraParameter::Widening, after}}));

    panel.refreshes.clear();
    lfo.ProcessPiece(nullptr, 480, YMIDIState{});
    plugin->OnTimer();
    EXPECT_EQ(panel.refreshes,
              (std::vector<std::pair<int32_t, double>>{
                  {SolvimbraParameter::Widening, plugin->GetParameter(SolvimbraParameter::Widening)}}));
    EXPECT_NE(plugin->GetParameter(SolvimbraParameter::Widening), after);
    plugin->SetParameterPanel(nullptr);
}

TEST_F(ModulationThroughTheAdapter, SwitchingOffGivesTheTargetsTheirValuesBack)
{
    YModulationFactory factory;
    auto plugin = MakeStereoWidener(factory);
    plugin->SetParameter(SolvimbraParameter::Widening, false, 0.3);
    AimFirstLFOAtWidening(*plugin);
    RunWidener(*plugin, 12000);
    EXPECT_NE(plugin->GetParameter(SolvimbraParameter::Widening), 0.3);
    static_cast<YLFO&>(plugin->GetModulator(0)).ApplyEnable(false);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(SolvimbraParameter::Widening), 0.3);
}

// The switch of all modulators ("LFOs" "Enabled"): while it is off, blocks
// run no modulator and the widening stays where it is.
TEST_F(ModulationThroughTheAdapter, WithAllModulatorsSwitchedOffBlocksMoveNoTarget)
{
    YModulationFactory factory;
    auto plugin = MakeStereoWidener(factory);
    plugin->SetParameter(SolvimbraParameter::Widening, false, 0.3);
    AimFirstLFOAtWidening(*plugin);
    plugin->SetModulatorsEnabled(false);
    RunWidener(*plugin, 12000);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(SolvimbraParameter::Widening), 0.3);
    EXPECT_FALSE(plugin->IsModulationActive());
    plugin->SetModulatorsEnabled(true);
    RunWidener(*plugin, 12000);
    EXPECT_NE(plugin->GetParameter(SolvimbraParameter::Widening), 0.3);
}

TEST_F(ModulationThroughTheAdapter, AHostMovingAMultiparameterGlidesTheRealMultiparametersTargets)
{
    YModulationFactory factory;
    auto plugin = MakeStereoWidener(factory);
    auto& multi = static_cast<YMultiParameter&>(plugin->GetMultiParameter(0));
    YMultiParameterParameter& target = multi.First();
    target.SetTarget(*plugin, SolvimbraParameter::Widening);
    target.enabled = true;
    target.rangeMode = 4; // "Interval" 0..1
    target.value.SetFloatValue(0.0);
    target.maxValue.SetFloatValue(1.0);
    const int32_t value = plugin->FindParameterByID(YString("MultiParameter 1"));
    ASSERT_GE(value, 0);
    plugin->SetParameter(value, false, 0.0);
    multi.Prepare(48000.0);
    multi.ApplyValue(false);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(SolvimbraParameter::Widening), 0.0);

    // The host's value reaches the multiparameter; Speed 0.2 s glides one
    // twentieth of the range per 480 samples.
    plugin->SetParameter(value, false, 1.0);
    EXPECT_DOUBLE_EQ(multi.valueRecord.GetFloatValue(), 1.0);
    for (int block = 1; block <= 20; ++block)
    {
        RunWidener(*plugin, 480);
        EXPECT_NEAR(plugin->GetParameter(SolvimbraParameter::Widening), 0.05 * block, 1e-9) << block;
    }
    EXPECT_FALSE(multi.IsMoving());

    // A settings load lets the next ramps start from the loaded values.
    EXPECT_FALSE(plugin->IsCaptureStart());
    YXMLItem item("MultiParameter0");
    multi.StoreSettings(YStoreContext{true, &item});
    multi.StoreSettings(YStoreContext{false, &item});
    EXPECT_TRUE(plugin->IsCaptureStart());
}
} // namespace
