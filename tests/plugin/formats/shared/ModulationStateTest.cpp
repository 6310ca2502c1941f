// The product's plug-in keeps its modulators and multiparameters in the state
// a host saves: a second instance loaded from it saves the same bytes and
// sounds the same.
#include <cstring>
#include <utility>
#include <vector>

#include "plugin/formats/shared/YHostStateChunk.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"
#include "tests/plugin/modulation/WidenerRun.h"

namespace
{
using ModulationState = FormatTest;

// The rate and the stereo layout are set before InitProcessing, so that it prepares for them.
void StartProcessing(YAudioPlugin& plugin)
{
    plugin.SetSampleRate(48000.0);
    plugin.SetChannelCounts(2, 2);
    plugin.InitProcessing();
}

// Both effect groups on and the comb's second line running: delay lines and
// filters that hold what played.
void SetUpEverySound(YAudioEffectPluginToAudioPluginAdapter& plugin, double bands, double combFrequency)
{
    using namespace SolvimbraParameter;
    // The two arguments are what make one set-up differ from another; the rest is the same for
    // each caller.
    const std::pair<int32_t, double> values[] = {
        {SpectralEnabled, 1.0}, {SpectralBands, bands},    {SpectralSpread, 0.8},
        {CombEnabled, 1.0},     {CombFreq, combFrequency}, {CombSecondaryDepth, 0.6},
        {CombSpread, 0.7},      {SpectralMinFreq, 0.3},    {CombMinFreq, 0.3}};
    for (const auto& [index, value] : values)
        plugin.SetParameter(index, false, value);
}

TEST_F(ModulationState, ALoadedInstanceSavesTheSameStateAndRendersTheSame)
{
    // Each instance in these tests is preceded by its own Add(), which has to succeed before
    // CreatePluginInstance is called.
    ASSERT_TRUE(YAdapterInstances::Add());
    auto first = CreatePluginInstance();
    ASSERT_TRUE(first->IsInitialized());

    AimFirstLFOAtWidening(*first);
    YLFO& lfo = static_cast<YLFO&>(first->GetModulator(0));
    lfo.frequency.SetFloatValue(0.7);
    lfo.follower.project = false; // a setting away from the targets

    YMultiParameter& multi = static_cast<YMultiParameter&>(first->GetMultiParameter(0));
    multi.name = YString("Pan");
    multi.enabledRecord.SetBoolValue(1);
    YMultiParameterParameter& target = multi.First();
    target.SetTarget(*first, SolvimbraParameter::Panorama);
    target.enabled = true;
    target.rangeMode = 4;
    target.value.SetFloatValue(0.2);
    target.maxValue.SetFloatValue(0.9);
    multi.valueRecord.SetFloatValue(0.7);
    // Applied after the target, its range and the value are set, so that the saved state already
    // holds the result.
    multi.ApplyValue(false);
    StartProcessing(*first);

    // Saved before any audio runs. The second instance also renders nothing before the comparison,
    // so both start their five seconds from the same point.
    const std::vector<uint8_t> saved = YHostStateChunk::Produce(*first);
    YXMLItem document("settings");
    // Looks into the saved chunk itself. Comparing bytes alone would also pass if both instances
    // left the modulators out.
    ASSERT_TRUE(YHostStateChunk::Parse(saved.data(), saved.size(), document));
    const YXMLItem* lfoElement = document.FindSubItem("LFOs")->FindSubItem("LFO0");
    ASSERT_NE(lfoElement, nullptr);
    EXPECT_EQ(lfoElement->GetAttributeWithDefault("Enabled", YString()), YString("1"));
    EXPECT_NE(lfoElement->FindSubItem("Parameter"), nullptr);
    const YXMLItem* multiElement = document.FindSubItem("MultiParameters")->FindSubItem("MultiParameter0");
    ASSERT_NE(multiElement, nullptr);
    EXPECT_EQ(multiElement->GetAttributeWithDefault("Name", YString()), YString("Pan"));
    EXPECT_NE(multiElement->FindSubItem("Parameter"), nullptr);

    ASSERT_TRUE(YAdapterInstances::Add());
    auto second = CreatePluginInstance();
    ASSERT_TRUE(YHostStateChunk::Load(*second, saved.data(), saved.size()));
    StartProcessing(*second);
    // Saving again straight after the load shows that nothing was dropped or altered on the way
    // through the chunk.
    EXPECT_EQ(YHostStateChunk::Produce(*second), saved);

    const YLFO& loaded = static_cast<const YLFO&>(second->GetModulator(0));
    EXPECT_TRUE(loaded.IsEnabled());
    EXPECT_EQ(loaded.First().parameterIndex, int32_t(SolvimbraParameter::Widening));
    EXPECT_EQ(static_cast<YMultiParameter&>(second->GetMultiParameter(0)).First().parameterIndex,
              int32_t(SolvimbraParameter::Panorama));

    // 5 s at 48000 frames a second.
    const int32_t fiveSeconds = 240000;
    const std::vector<float> a = RunWidener(*first, fiveSeconds);
    const std::vector<float> b = RunWidener(*second, fiveSeconds);
    // Equal sizes are required first, as memcmp reads a.size() floats from both. It compares bits,
    // so even a last-digit difference or a changed sign of zero fails.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

// A load starts the effect's sound afresh: an instance that played and then
// loaded a state renders what one that only loaded it renders, whether the
// state sets the sound up as it was or anew, and also when it is loaded twice.
TEST_F(ModulationState, AfterALoadAnInstanceRendersAsOneThatOnlyLoadedTheState)
{
    ASSERT_TRUE(YAdapterInstances::Add());
    auto other = CreatePluginInstance();
    // Bands 0.2 and comb 0.7 against 0.6 and 0.3 in the played instance, so loading this state
    // changes the set-up. This instance never plays; only its settings are used.
    SetUpEverySound(*other, 0.2, 0.7);
    const std::vector<uint8_t> anew = YHostStateChunk::Produce(*other);

    // In turn: the instance's own state loaded once, the same state loaded twice, and the other
    // instance's state loaded once.
    const struct
    {
        bool sameSetUp;
        int loads;
    } cases[] = {{true, 1}, {true, 2}, {false, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "same set-up " << c.sameSetUp << ", loads " << c.loads);
        ASSERT_TRUE(YAdapterInstances::Add());
        auto played = CreatePluginInstance();
        SetUpEverySound(*played, 0.6, 0.3);
        StartProcessing(*played);
        // 30000 frames, 0.625 s, fill the delay lines and filters. Without this there would be no
        // old sound for the load to clear, and the comparison would prove little.
        RunWidener(*played, 30000);
        // The instance's own state is taken after it played, so that load changes no setting and
        // still has to restart the sound.
        const std::vector<uint8_t> state = c.sameSetUp ? YHostStateChunk::Produce(*played) : anew;
        for (int k = 0; k < c.loads; ++k)
            ASSERT_TRUE(YHostStateChunk::Load(*played, state.data(), state.size()));

        ASSERT_TRUE(YAdapterInstances::Add());
        auto loaded = CreatePluginInstance();
        // Started before the load, in the same order as the played instance, which leaves the
        // earlier playing and the number of loads as the differences.
        StartProcessing(*loaded);
        ASSERT_TRUE(YHostStateChunk::Load(*loaded, state.data(), state.size()));

        // Both render the same length from the moment after their load, so a tail left over in the
        // played instance would show up as differing samples.
        const std::vector<float> a = RunWidener(*played, 30000);
        const std::vector<float> b = RunWidener(*loaded, 30000);
        ASSERT_EQ(a.size(), b.size());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    }
}
} // namespace
