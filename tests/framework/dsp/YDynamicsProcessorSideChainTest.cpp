// The side-chain stage: its low- and high-pass edges, the prefilter, the
// three-phase envelope, the equaliser seam and the settings keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "framework/dsp/YDynamicsProcessorSideChain.h"
#include "framework/dsp/YFilterDesign.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "tests/support/YStringPrinting.h"

namespace
{
using SideChain = YDynamicsProcessorSideChain;

// The phase is worked out from the index in double and narrowed to float last, so no rounding
// error builds up along a long signal.
std::vector<float> Sine(double frequency, double rate, size_t length, double amplitude = 1.0)
{
    std::vector<float> sine(length);
    for (size_t i = 0; i < length; ++i)
        sine[i] = float(amplitude * std::sin(2.0 * std::numbers::pi * frequency * double(i) / rate));
    return sine;
}

// Turns an item into text so that two items can be compared whole. The rewind must come before the
// read: the string begins at the stream's current position and takes the stream's full size, which
// fit together only at position 0.
std::string SideChainXMLText(const YXMLItem& item)
{
    YMemoryStream stream;
    item.Save(stream, false, YString("utf-8"));
    stream.Seek(0, 0);
    return std::string(reinterpret_cast<const char*>(stream.GetCurrentData()), size_t(stream.GetSize()));
}

// Skips the first samples so that a filter's settling does not count. With from at or past the end
// the result is 0, which would satisfy any upper limit without testing anything, so keep from
// below the signal length.
float PeakFrom(const std::vector<float>& values, size_t from)
{
    float peak = 0.0f;
    for (size_t i = from; i < values.size(); ++i)
        peak = std::max(peak, std::fabs(values[i]));
    return peak;
}

TEST(SideChain, EdgesFollowTheirOffValuesAndTheRate)
{
    struct Case
    {
        bool enabled;
        double minimum, maximum, rate;
        bool lowPass, highPass;
    };
    // Each edge has a value that means off, 20 for the minimum and 20000 for the maximum, with a
    // tolerance of about 1, so 20.9 still counts as off. The maximum must also lie below half the
    // rate: 19000 works at 44100 but not at 32000, where half is 16000.
    const Case cases[] = {
        {true, 20.0, 20000.5, 44100.0, false, false}, // within 1 of 20000: off
        {true, 20.0, 23000.0, 44100.0, false, false}, // above 22049.99998
        {true, 20.0, 19000.0, 44100.0, true, false},
        {true, 200.0, 20000.0, 44100.0, false, true},
        {true, 20.9, 20000.0, 44100.0, false, false},
        {false, 200.0, 19000.0, 44100.0, false, false}, // both off with the switch
        {true, 200.0, 19000.0, 32000.0, false, true},
        {true, -50.0, 19000.0, 44100.0, true, false}, // an edge that cannot be designed stays off
    };
    for (const Case& c : cases)
    {
        SideChain chain;
        chain.EnabledSideChain = c.enabled;
        chain.SideChainMinF = c.minimum;
        chain.SideChainMaxF = c.maximum;
        chain.SetupSideChainFilters(c.rate);
        EXPECT_EQ(chain.IsLowPassActive(), c.lowPass) << c.maximum << " at " << c.rate;
        EXPECT_EQ(chain.IsHighPassActive(), c.highPass) << c.minimum << " at " << c.rate;
        EXPECT_EQ(chain.IsFiltering(), c.lowPass || c.highPass);
    }
    SideChain chain;
    chain.EnabledSideChain = true;
    chain.SideChainMaxF = 19000.0;
    chain.SideChainResonance = 2.0;
    chain.SetupSideChainFilters(44100.0);
    EXPECT_EQ(chain.GetLowPass().type, YAudioFilters::LowPass);
    EXPECT_DOUBLE_EQ(chain.GetLowPass().q, 2.0);
    EXPECT_DOUBLE_EQ(chain.GetLowPass().frequency, 19000.0);
}

TEST(SideChain, PrefilterShelfPassesThroughAboveHalfTheRate)
{
    // The shelf sits near 6396.5 Hz. Half of 32000 is 16000, which leaves room for it; half of
    // 8000 is 4000, which does not, so the section turns into a pass-through with b0 of 1 and no
    // feedback. Section 0, near 94 Hz, is still designed.
    SideChain chain;
    chain.SetSampleRate(32000.0);
    EXPECT_EQ(chain.GetPrefilter()[3].type, YAudioFilters::HighShelf);
    EXPECT_NEAR(chain.GetPrefilter()[3].frequency, 6396.5, 0.1);
    chain.SetSampleRate(8000.0);
    EXPECT_EQ(chain.GetPrefilter()[3].b0, 1.0);
    EXPECT_EQ(chain.GetPrefilter()[3].feedback1, 0.0);
    EXPECT_NEAR(chain.GetPrefilter()[0].frequency, 94.0, 0.1);
    // The network is designed for 44100 Hz at every rate.
    EXPECT_EQ(chain.GetAllPassNetwork()[6].sampleRate, 44100.0);
}

// Every side chain holds the same network, as designed anew for each; each
// new rate counts as a change of every section.
TEST(SideChain, TheAllPassNetworkIsTheSameDesignForEveryChain)
{
    SideChain first;
    SideChain second;
    first.SetSampleRate(48000.0);
    second.SetSampleRate(96000.0);
    // The pointer is taken once and read again after the next rate change, so the network has to
    // stay at the same address while its sections are updated.
    const YAudioFilters::Filter<double>* network = first.GetAllPassNetwork();
    const int32_t changes = network[0].changeCounter;
    first.SetSampleRate(44100.0);
    EXPECT_EQ(network[0].changeCounter, changes + 1);
    // Sections 0 and 7 are checked as samples of the network. They are designed here at 44100
    // while the chains run at 44100 and 96000, so a network that followed its chain's rate would
    // fail in the second chain.
    const double frequencies[] = {11629.519168, 222.787805};
    const double qs[] = {0.089854, 0.342432};
    const int32_t sections[] = {0, 7};
    for (int k = 0; k < 2; ++k)
    {
        YAudioFilters::Filter<double> designed;
        YAudioFilters::DesignFilterSection(designed, YAudioFilters::AllPass, 0.0, frequencies[k], 44100.0, qs[k]);
        for (const SideChain* chain : {&first, &second})
        {
            const YAudioFilters::Filter<double>& section = chain->GetAllPassNetwork()[sections[k]];
            EXPECT_EQ(section.type, designed.type);
            EXPECT_EQ(section.cosOmega, designed.cosOmega);
            EXPECT_EQ(section.alpha, designed.alpha);
            EXPECT_EQ(section.b0, designed.b0);
            EXPECT_EQ(section.b1, designed.b1);
            EXPECT_EQ(section.b2, designed.b2);
            EXPECT_EQ(section.feedback1, designed.feedback1);
            EXPECT_EQ(section.feedback2, designed.feedback2);
        }
    }
}

TEST(SideChain, ThreePhaseTurnsASineIntoANearlyConstantEnvelope)
{
    SideChain chain;
    chain.SetSampleRate(44100.0);
    chain.ThreePhaseFiltering = true;
    // The three-phase switch alone makes the stage active. Were it inactive, Process would only
    // copy the sine and the limits below would say nothing about the envelope.
    ASSERT_TRUE(chain.IsFiltering());
    SideChain::ChannelState state;
    std::vector<float> signal = Sine(1000.0, 44100.0, 8000, 0.5);
    chain.Process(state, signal.data(), signal.data(), int32_t(signal.size()));
    float low = 10.0f, high = 0.0f;
    // The first 4000 samples, about 91 ms, are left for settling. After that the 0.5 sine must
    // give values above 0.4 with a ripple under a tenth of the peak: with a peak of 0.5, nothing
    // may fall to 0.45.
    for (size_t i = 4000; i < signal.size(); ++i)
    {
        low = std::min(low, signal[i]);
        high = std::max(high, signal[i]);
    }
    EXPECT_GT(low, 0.4f);
    EXPECT_LT(high - low, 0.1f * high);
}

TEST(SideChain, StepsRunInPlaceOrIntoTheOutputAlike)
{
    SideChain chain;
    chain.SetSampleRate(48000.0);
    chain.EnabledSideChain = true;
    chain.SideChainMaxF = 2000.0;
    chain.SideChainMinF = 200.0;
    chain.DynamicsPsychoAcousticPrefiltering = true;
    chain.ThreePhaseFiltering = true;
    // SetSampleRate ran before the edges were assigned, so the edge filters have to be designed
    // from the new values here.
    chain.SetupSideChainFilters(48000.0);
    const std::vector<float> input = Sine(440.0, 48000.0, 1000);
    // Each run has its own state. A shared one would carry filter memory from the first run into
    // the second, and the outputs would differ for that reason alone.
    SideChain::ChannelState separate, inPlace;
    std::vector<float> output(input.size());
    chain.Process(separate, input.data(), output.data(), int32_t(input.size()));
    std::vector<float> buffer = input;
    chain.Process(inPlace, buffer.data(), buffer.data(), int32_t(buffer.size()));
    EXPECT_EQ(output, buffer);

    // Released channels start again from silence.
    chain.ReleaseChannel(separate);
    std::vector<float> again(input.size());
    chain.Process(separate, input.data(), again.data(), int32_t(input.size()));
    EXPECT_EQ(again, output);
}

TEST(SideChain, LowPassRemovesWhatLiesAboveItsEdge)
{
    SideChain chain;
    chain.EnabledSideChain = true;
    chain.SideChainMaxF = 500.0;
    chain.SetupSideChainFilters(48000.0);
    SideChain::ChannelState state;
    // 8000 Hz lies four octaves above the 500 Hz edge. At 12 dB per octave that is 48 dB, a factor
    // of about 0.004, so the limit of 0.01 leaves a margin.
    std::vector<float> high = Sine(8000.0, 48000.0, 4800);
    chain.Process(state, high.data(), high.data(), int32_t(high.size()));
    EXPECT_LT(PeakFrom(high, 1000), 0.01f);
}

TEST(SideChain, NothingToDoCopiesTheInput)
{
    SideChain chain;
    EXPECT_FALSE(chain.IsFiltering());
    SideChain::ChannelState state;
    const std::vector<float> input = Sine(100.0, 48000.0, 64);
    // Filled with 3, which a sine of amplitude 1 cannot reach, so samples that Process failed to
    // write would show up.
    std::vector<float> output(input.size(), 3.0f);
    chain.Process(state, input.data(), output.data(), int32_t(input.size()));
    EXPECT_EQ(output, input);
}

// A side chain whose equaliser cuts below 1 kHz hears a 100 Hz tone barely
// at all, and a 5 kHz tone in full, once the equaliser is switched on.
TEST(SideChain, EqualiserShapesTheSideChainWhenOn)
{
    SideChain chain;
    chain.SetSampleRate(48000.0);
    YEqualizerProcessor& eq = chain.GetEqualizer();
    eq.GetBand(3).Enabled = false;
    YEqualizerBase::BandPoint& band = eq.GetBand(0);
    band.Enabled = true;
    band.type = YAudioFilters::HighPass;
    // X is the base-10 logarithm of the frequency, so 3.0 means 1000 Hz. An Order of 3 stands for
    // four sections in a row.
    band.X = 3.0;
    band.Order = 3;
    // Follows the band edits but makes no sections. The equaliser counts as filtering only when
    // its switch is on and its sections exist, whichever comes first.
    chain.UpdateEqualizer();
    EXPECT_FALSE(chain.IsFiltering());
    chain.SideChainEqEnabled = true;
    EXPECT_FALSE(chain.IsFiltering()) << "no sections yet";
    chain.PrepareEqualizer();
    EXPECT_TRUE(chain.IsFiltering());

    SideChain::ChannelState state;
    std::vector<float> low = Sine(100.0, 48000.0, 9600);
    chain.Process(state, low.data(), low.data(), int32_t(low.size()));
    EXPECT_LT(PeakFrom(low, 4800), 1e-4f); // 4 sections of 12 dB/oct, over 3 octaves down
    chain.ReleaseChannel(state);
    std::vector<float> high = Sine(5000.0, 48000.0, 9600);
    chain.Process(state, high.data(), high.data(), int32_t(high.size()));
    // At 9.6 samples per period the sine is sampled at 48 phases, 7.5 degrees apart. Whatever
    // phase shift the filter adds, the largest sample is at least cos 3.75 degrees, about 0.998,
    // of the true peak, which fits the tolerance.
    EXPECT_NEAR(PeakFrom(high, 4800), 1.0f, 0.01f);

    YXMLItem item("Follower");
    chain.StoreSettings(YStoreContext{true, &item});
    ASSERT_NE(item.FindSubItem("SideChainEq"), nullptr);
    SideChain loaded;
    loaded.StoreSettings(YStoreContext{false, &item});
    EXPECT_EQ(loaded.GetEqualizer().GetBand(0).Order, 3);
    EXPECT_TRUE(loaded.SideChainEqEnabled);
    EXPECT_TRUE(loaded.GetEqualizer().HasSections()) << "a load that switches it on makes them";
}

// The equaliser's sections are made when first wanted: a stage that makes
// them late, after its settings and rate changed, stores and filters exactly
// as one that made them at once; until they exist the stage leaves the
// switched-on equaliser out.
TEST(SideChain, AnEqualiserMadeLateActsAsOneMadeAtOnce)
{
    // The rate is set once before and once after the band edit, so sections made late have to use
    // the last rate, 48000, together with the band's current values.
    auto configure = [](SideChain& chain)
    {
        chain.SetSampleRate(44100.0);
        YEqualizerBase::BandPoint& band = chain.GetEqualizer().GetBand(2);
        band.Enabled = true;
        band.Y = -9.5;
        band.X = 2.7;
        chain.SideChainEqEnabled = true;
        chain.SetSampleRate(48000.0);
        chain.UpdateEqualizer();
    };
    SideChain early;
    early.PrepareEqualizer();
    configure(early);
    SideChain late;
    EXPECT_FALSE(late.GetEqualizer().HasSections());
    configure(late);
    EXPECT_FALSE(late.GetEqualizer().HasSections());

    YXMLItem earlyItem("Follower");
    YXMLItem lateItem("Follower");
    early.StoreSettings(YStoreContext{true, &earlyItem});
    late.StoreSettings(YStoreContext{true, &lateItem});
    EXPECT_EQ(SideChainXMLText(lateItem), SideChainXMLText(earlyItem));

    const std::vector<float> input = Sine(700.0, 48000.0, 512);
    SideChain::ChannelState lateState;
    std::vector<float> passed(input.size());
    late.Process(lateState, input.data(), passed.data(), int32_t(input.size()));
    EXPECT_EQ(passed, input) << "without sections the equaliser is left out";

    late.PrepareEqualizer();
    // lateState has already been through a block without sections; releasing it lets both runs
    // below start from silence.
    late.ReleaseChannel(lateState);
    SideChain::ChannelState earlyState;
    std::vector<float> earlyOut(input.size());
    std::vector<float> lateOut(input.size());
    early.Process(earlyState, input.data(), earlyOut.data(), int32_t(input.size()));
    late.Process(lateState, input.data(), lateOut.data(), int32_t(input.size()));
    EXPECT_EQ(lateOut, earlyOut);
    // Rules out that both chains merely pass the signal on: a band with Y of -9.5 at 10^2.7, about
    // 500 Hz, must change a 700 Hz tone.
    EXPECT_NE(lateOut, input);
}

TEST(SideChain, SettingsKeysRoundTrip)
{
    SideChain chain;
    chain.EnabledSideChain = true;
    chain.SideChainMinF = 120.0;
    chain.SideChainMaxQ = 1.5;
    chain.ThreePhaseFiltering = true;
    YXMLItem item("Follower");
    chain.StoreSettings(YStoreContext{true, &item});
    for (const char* key : {"EnabledSideChain", "SideChainMinF", "SideChainMaxF", "SideChainResonance", "SideChainMaxQ",
                            "DynamicsPsychoAcousticPrefiltering", "ThreePhaseFiltering", "SideChainEqEnabled"})
        EXPECT_TRUE(item.HasAttribute(key)) << key;

    SideChain loaded;
    // 5000 differs from the stored value and from the initial 20000, so the check below can tell a
    // kept value from one that was reset.
    loaded.SideChainMaxF = 5000.0;
    item.RemoveAttribute("SideChainMaxF");
    loaded.StoreSettings(YStoreContext{false, &item});
    EXPECT_TRUE(loaded.EnabledSideChain);
    EXPECT_DOUBLE_EQ(loaded.SideChainMinF, 120.0);
    EXPECT_DOUBLE_EQ(loaded.SideChainMaxQ, 1.5);
    EXPECT_DOUBLE_EQ(loaded.SideChainMaxF, 5000.0); // a missing key keeps the value
    EXPECT_TRUE(loaded.ThreePhaseFiltering);
    loaded.InitSideChainSettings();
    EXPECT_FALSE(loaded.EnabledSideChain);
    EXPECT_DOUBLE_EQ(loaded.SideChainMaxF, 20000.0);
}
} // namespace
