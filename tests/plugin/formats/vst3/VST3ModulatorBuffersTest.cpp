// The product's modulators make their signal generators and FFT buffers
// when first wanted: a new instance has none; a host's state or set-up with
// a modulator in use makes them at once, so the first block runs as before;
// a switch-on inside a block asks the main thread, and the modulator runs
// from the block after they were made. A follower's side-chain equaliser
// makes its sections when first edited or switched on by a state.
#include <gtest/gtest.h>

#include <cmath>

#include "effect/SolvimbraParameters.h"
#include "plugin/core/YAutomationAdapter.h"
#include "plugin/modulation/YLFO.h"
#include "tests/plugin/formats/vst3/VST3TestSupport.h"

namespace
{
using namespace vst3fakes;
using namespace Steinberg;
using namespace Steinberg::Vst;

class VST3ModulatorBuffers : public VST3Test
{
protected:
    static YLFO& Modulator(YAudioPluginVST3Adapter& adapter, int32_t i)
    {
        return static_cast<YLFO&>(adapter.GetPlugin().GetModulator(i));
    }
    static ParamID EnabledId(YLFO& lfo)
    {
        auto* object = dynamic_cast<YAutomationAdapter*>(lfo.enabledRecord.parameterObject);
        EXPECT_NE(object, nullptr);
        return object ? ParamID(object->GetListPosition()) : 0;
    }
    static void Activate(YAudioPluginVST3Adapter& adapter)
    {
        ProcessSetup setup{kRealtime, kSample32, 256, 48000.0};
        ASSERT_EQ(adapter.setupProcessing(setup), kResultOk);
        ASSERT_EQ(adapter.setActive(1), kResultOk);
    }
};

TEST_F(VST3ModulatorBuffers, ANewInstanceMakesNone)
{
    AdapterPtr adapter = MakeAdapter();
    Activate(*adapter);
    for (int32_t i = 0; i < adapter->GetPlugin().GetModulatorCount(); ++i)
    {
        EXPECT_FALSE(Modulator(*adapter, i).HasBuffers()) << i;
        EXPECT_FALSE(Modulator(*adapter, i).shape.HasBuffers()) << i;
    }
}

TEST_F(VST3ModulatorBuffers, AStateWithAModulatorInUseRunsFromItsFirstBlock)
{
    AdapterPtr source = MakeAdapter();
    Activate(*source);
    YLFO& lfo = Modulator(*source, 1);
    YLFOParameter& target = lfo.First();
    target.SetTarget(source->GetPlugin(), SolvimbraParameter::Widening);
    target.enabled = true;
    target.value.SetFloatValue(0.5);
    target.range.SetFloatValue(0.8);
    lfo.frequency.SetFloatValue(0.7);
    lfo.SetEnabled(true);
    EXPECT_TRUE(lfo.HasBuffers());
    Stream state;
    ASSERT_EQ(source->getState(&state), kResultOk);

    AdapterPtr loaded = MakeAdapter();
    Activate(*loaded);
    state.position = 0;
    ASSERT_EQ(loaded->setState(&state), kResultOk);
    EXPECT_TRUE(Modulator(*loaded, 1).HasBuffers());
    EXPECT_FALSE(Modulator(*loaded, 0).HasBuffers());

    // The same state into both: the same output, to the bit.
    state.position = 0;
    ASSERT_EQ(source->setState(&state), kResultOk);
    for (int k = 0; k < 8; ++k)
    {
        Block a(256, 0.25f + 0.05f * float(k));
        Block b(256, 0.25f + 0.05f * float(k));
        ASSERT_EQ(source->process(a.data), kResultOk);
        ASSERT_EQ(loaded->process(b.data), kResultOk);
        EXPECT_EQ(a.outLeft, b.outLeft) << k;
        EXPECT_EQ(a.outRight, b.outRight) << k;
    }
}

TEST_F(VST3ModulatorBuffers, TheSideChainEqualiserIsMadeWhenEditedOrSwitchedOnByAState)
{
    AdapterPtr source = MakeAdapter();
    Activate(*source);
    for (int32_t i = 0; i < source->GetPlugin().GetModulatorCount(); ++i)
        EXPECT_FALSE(Modulator(*source, i).sideChainFilter.GetEqualizer().HasSections()) << i;
    YLFO& lfo = Modulator(*source, 1);
    Stream untouched;
    ASSERT_EQ(source->getState(&untouched), kResultOk);
    lfo.sideChainFilter.PrepareEqualizer(); // as its editor does when it opens
    Stream edited;
    ASSERT_EQ(source->getState(&edited), kResultOk);
    EXPECT_EQ(edited.bytes, untouched.bytes) << "making the sections stores nothing new";

    YLFOParameter& target = lfo.First();
    target.SetTarget(source->GetPlugin(), SolvimbraParameter::Widening);
    target.enabled = true;
    target.range.SetFloatValue(0.8);
    lfo.mode = YLFOMode::Envelope;
    YEqualizerBase::BandPoint& band = lfo.sideChainFilter.GetEqualizer().GetBand(0);
    band.Enabled = true;
    band.type = YAudioFilters::HighPass;
    band.X = 3.0;
    band.Order = 2;
    lfo.sideChainFilter.SideChainEqEnabled = true;
    lfo.sideChainFilter.UpdateEqualizer();
    lfo.SetEnabled(true);
    Stream state;
    ASSERT_EQ(source->getState(&state), kResultOk);

    AdapterPtr loaded = MakeAdapter();
    Activate(*loaded);
    state.position = 0;
    ASSERT_EQ(loaded->setState(&state), kResultOk);
    EXPECT_TRUE(Modulator(*loaded, 1).sideChainFilter.GetEqualizer().HasSections());
    EXPECT_FALSE(Modulator(*loaded, 0).sideChainFilter.GetEqualizer().HasSections());
    Stream reloaded;
    ASSERT_EQ(loaded->getState(&reloaded), kResultOk);
    EXPECT_EQ(reloaded.bytes, state.bytes);

    // The same state into both: the same output, to the bit.
    state.position = 0;
    ASSERT_EQ(source->setState(&state), kResultOk);
    for (int k = 0; k < 8; ++k)
    {
        Block a(256);
        Block b(256);
        for (size_t i = 0; i < a.left.size(); ++i)
            a.left[i] = a.right[i] = b.left[i] = b.right[i] = float(0.5 * std::sin(0.05 * double(i + 256 * k)));
        ASSERT_EQ(source->process(a.data), kResultOk);
        ASSERT_EQ(loaded->process(b.data), kResultOk);
        EXPECT_EQ(a.outLeft, b.outLeft) << k;
        EXPECT_EQ(a.outRight, b.outRight) << k;
    }
}

TEST_F(VST3ModulatorBuffers, ASwitchInsideABlockIsAppliedOnceTheMainThreadMadeThem)
{
    AdapterPtr adapter = MakeAdapter();
    Activate(*adapter);
    YLFO& lfo = Modulator(*adapter, 2);
    Changes on;
    on.Add(EnabledId(lfo), {{0, 1.0}});
    Block first(256);
    first.data.inputParameterChanges = &on;
    ASSERT_EQ(adapter->process(first.data), kResultOk);
    EXPECT_TRUE(lfo.IsEnabled());
    EXPECT_FALSE(lfo.HasBuffers()) << "a block never allocates";
    Block second(256);
    ASSERT_EQ(adapter->process(second.data), kResultOk);
    EXPECT_EQ(lfo.phase, 0.0) << "without buffers the modulator waits";

    adapter->getParamNormalized(0); // the host's main thread calls in: notifications are delivered
    EXPECT_TRUE(lfo.HasBuffers());
    Block third(256);
    ASSERT_EQ(adapter->process(third.data), kResultOk);
    EXPECT_GT(lfo.phase, 0.0);
}

// A block whose request for the buffers meets a full notification queue
// loses it; a later block asks again.
TEST_F(VST3ModulatorBuffers, ARequestThatFoundTheQueueFullIsAskedAgain)
{
    AdapterPtr adapter = MakeAdapter();
    Activate(*adapter);
    YLFO& lfo = Modulator(*adapter, 2);
    while (adapter->GetPlugin().PostNotification({YPluginNotification::Kind::Custom, 0, 0}))
    {
    }
    Changes on;
    on.Add(EnabledId(lfo), {{0, 1.0}});
    Block first(256);
    first.data.inputParameterChanges = &on;
    ASSERT_EQ(adapter->process(first.data), kResultOk);
    adapter->getParamNormalized(0); // delivers the queue, which holds no request
    EXPECT_FALSE(lfo.HasBuffers());

    Block second(256);
    ASSERT_EQ(adapter->process(second.data), kResultOk);
    adapter->getParamNormalized(0);
    EXPECT_TRUE(lfo.HasBuffers());
}
} // namespace
