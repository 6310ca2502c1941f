/*
 * Designs the filters of a side chain and runs one channel's block through them in a fixed order:
 * prefilter, low-pass, high-pass, equaliser, all-pass envelope. The designs and settings are
 * shared between channels, while the caller passes in the ChannelState that carries one channel's
 * memory from block to block. Changing an edge or Q field redesigns nothing until
 * SetupSideChainFilters runs, whereas Process reads the switches of the other steps directly.
 * SetSampleRate does not touch the low-pass and high-pass, so a rate change needs both calls.
 */
#include "framework/dsp/YDynamicsProcessorSideChain.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/dsp/YFilterDesign.h"
#include "framework/dsp/YFilterPass.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"

namespace
{
using namespace YAudioFilters;

// The psycho-acoustic prefilter: a high-pass, a low shelf, a dip and a high
// shelf that weight the side chain the way the ear weights loudness.
constexpr FilterTableEntry kPrefilterTable[YDynamicsProcessorSideChain::kPrefilterSections] = {
    {0.273167, HighPass, 1.973123, 0.0},
    {0.457839, LowShelf, 1.347759, -17.494531},
    {2.248291, Peak, 3.137128, -3.0},
    {0.41, HighShelf, 3.805944, 13.152},
};

// The all-pass network of the three-phase step: two chains whose outputs are
// close to 90° apart over the audio band, designed for 44100 Hz at every rate.
struct AllPassEntry
{
    double frequency;
    double q;
};
constexpr AllPassEntry kAllPassTable[YDynamicsProcessorSideChain::kAllPassSections] = {
    {11629.519168, 0.089854}, {14284.124297, 0.186869}, {13678.52373, 0.282245}, {16529.744963, 0.106929},
    {10391.091572, 0.365443}, {15265.468762, 0.432385}, {72.411621, 0.289566},   {222.787805, 0.342432},
};
constexpr double kAllPassRate = 44100.0;
// These index both the designs and the channel's states; each of the eight sections occurs once,
// so no two runs share a state.
constexpr int32_t kChainA[4] = {1, 3, 5, 7};
constexpr int32_t kChainB[4] = {0, 2, 4, 6};

// An edge that can be designed as a stable section below the limit.
bool IsUsableEdge(double frequency, double q, double limit) noexcept
{
    // A NaN fails the comparisons, but an infinite Q would pass q > 0, hence the separate test.
    return frequency > 0.0 && frequency <= limit && q > 0.0 && std::isfinite(q);
}
} // namespace

YDynamicsProcessorSideChain::ChannelState::ChannelState()
{
    ResetFilterStates(&lowPass, 1);
    ResetFilterStates(&highPass, 1);
    ResetFilterStates(prefilter, kPrefilterSections);
    ResetFilterStates(allPass, kAllPassSections);
}

YDynamicsProcessorSideChain::YDynamicsProcessorSideChain()
{
    // designedRate_ is still 0 here, so this call makes the first designs, at the default 44100
    // Hz.
    SetSampleRate(sampleRate_);
}

void YDynamicsProcessorSideChain::InitSideChainSettings() noexcept
{
    // Only the fields change; lowPassActive_ and highPassActive_ keep their last values until
    // SetupSideChainFilters runs again.
    EnabledSideChain = false;
    SideChainMinF = 20.0;
    SideChainMaxF = 20000.0;
    SideChainResonance = 0.707;
    SideChainMaxQ = 0.5;
    DynamicsPsychoAcousticPrefiltering = false;
    ThreePhaseFiltering = false;
    SideChainEqEnabled = false;
}

void YDynamicsProcessorSideChain::SetSampleRate(double rate)
{
    sampleRate_ = rate;
    // The prefilter and the all-pass network depend on the rate alone: a
    // set-up at the rate they have (every state load's) keeps them.
    if (rate != designedRate_)
    {
        DesignPrefilterFromTable(prefilter_, kPrefilterTable, kPrefilterSections, rate);
        DesignThreePhaseAllpass();
        designedRate_ = rate;
    }
    // Unlike the designs above, this runs on every call, also at an unchanged rate.
    equalizer_.InitProcessing(rate, 1.0);
}

void YDynamicsProcessorSideChain::DesignThreePhaseAllpass()
{
    // Designed at one rate for every side chain: made once per process
    // (thread-safe to make, never changed), then copied as a design of the
    // section's own, which counts as a change.
    static const std::array<Filter<double>, kAllPassSections> kDesigned = []
    {
        std::array<Filter<double>, kAllPassSections> sections;
        for (int32_t i = 0; i < kAllPassSections; ++i)
            DesignFilterSection(sections[size_t(i)], AllPass, 0.0, kAllPassTable[i].frequency, kAllPassRate,
                                kAllPassTable[i].q);
        return sections;
    }();
    for (int32_t i = 0; i < kAllPassSections; ++i)
    {
        // The assignment below overwrites the counter too, so the section's own count is saved
        // first, raised by one: 3 becomes 4. A plain copy would bring the same number each time
        // and hide the change.
        const int32_t changes = allPass_[i].changeCounter + 1;
        allPass_[i] = kDesigned[size_t(i)];
        allPass_[i].changeCounter = changes;
    }
}

void YDynamicsProcessorSideChain::SetupSideChainFilters(double rate)
{
    sampleRate_ = rate;
    // Cleared first, so that the early return and an unusable edge both leave the filter bypassed.
    lowPassActive_ = false;
    highPassActive_ = false;
    if (!EnabledSideChain)
        return;
    // Just under half the rate. An edge above it switches its filter off rather than being
    // clamped: at 32000 Hz a SideChainMaxF of 18000 leaves the low-pass out.
    const double limit = 0.499999999 * rate;
    if (std::fabs(SideChainMaxF - 20000.0) >= 1.0 && IsUsableEdge(SideChainMaxF, SideChainResonance, limit))
    {
        DesignFilterSection(lowPass_, LowPass, 0.0, SideChainMaxF, rate, SideChainResonance);
        lowPassActive_ = true;
    }
    // The tolerance works on both sides of 20: 20.4 counts as off, while 19 and 21 both design a
    // high-pass.
    if (std::fabs(20.0 - SideChainMinF) >= 1.0 && IsUsableEdge(SideChainMinF, SideChainMaxQ, limit))
    {
        DesignFilterSection(highPass_, HighPass, 0.0, SideChainMinF, rate, SideChainMaxQ);
        highPassActive_ = true;
    }
}

void YDynamicsProcessorSideChain::ReleaseChannel(ChannelState& channel)
{
    // States are cleared whether or not their filter is active, so a step switched on later does
    // not start from samples before the release. The designs stay, since other channels share
    // them.
    ResetFilterStates(&channel.lowPass, 1);
    ResetFilterStates(&channel.highPass, 1);
    YEqualizerProcessor::ReleaseChannelStates(channel.equalizer);
    ResetFilterStates(channel.prefilter, kPrefilterSections);
    ResetFilterStates(channel.allPass, kAllPassSections);
}

void YDynamicsProcessorSideChain::UpdateEqualizer()
{
    equalizer_.UpdateFilters();
}

bool YDynamicsProcessorSideChain::IsFiltering() const noexcept
{
    // EnabledSideChain gates only the low-pass and high-pass, through their active flags; the
    // other steps can run without it.
    return DynamicsPsychoAcousticPrefiltering || ThreePhaseFiltering || lowPassActive_ || highPassActive_ ||
           IsEqualizing();
}

void YDynamicsProcessorSideChain::Process(ChannelState& channel, const float* input, float* output, int32_t count)
{
    if (count <= 0)
        return;
    YFilterPass pass(input, output, count);
    if (DynamicsPsychoAcousticPrefiltering)
        pass.Run(prefilter_, channel.prefilter, kPrefilterSections);
    if (lowPassActive_)
        pass.Run(lowPass_, channel.lowPass);
    if (highPassActive_)
        pass.Run(highPass_, channel.highPass);
    if (IsEqualizing())
    {
        // This step writes output itself instead of going through Run, so it has to report that
        // output now holds the newest signal; otherwise what follows would work from the older
        // one.
        equalizer_.Process(channel.equalizer, pass.Current(), output, count);
        pass.MarkWritten();
    }
    // Stays last: its result is a sum of absolute values, so the filters above would no longer be
    // given the audio signal but its envelope.
    if (ThreePhaseFiltering)
    {
        RunThreePhaseAllpass(channel, pass.Current(), output, count);
        pass.MarkWritten();
    }
    pass.Finish();
}

void YDynamicsProcessorSideChain::RunThreePhaseAllpass(ChannelState& channel, const float* input, float* output,
                                                       int32_t count)
{
    // Both chains need the same input, and input may be output, so each works in its own buffer
    // and output is written only when both have finished the piece. A block of 600 samples goes
    // through as 256, 256 and 88, with the channel's states carrying the filters across the joins.
    float chainAOut[kPieceLength];
    float chainBOut[kPieceLength];
    for (int32_t start = 0; start < count; start += kPieceLength)
    {
        const int32_t n = std::min(kPieceLength, count - start);
        YFilterPass chainA(input + start, chainAOut, n);
        YFilterPass chainB(input + start, chainBOut, n);
        for (int32_t i = 0; i < 4; ++i)
        {
            chainA.Run(allPass_[kChainA[i]], channel.allPass[kChainA[i]]);
            chainB.Run(allPass_[kChainB[i]], channel.allPass[kChainB[i]]);
        }
        float* out = output + start;
        for (int32_t i = 0; i < n; ++i)
        {
            const float a = chainAOut[i];
            const float b = chainBOut[i];
            // With a and b about 90° apart, the four terms are projections of one turning vector
            // on axes 45° apart, which evens out the ripple. For amplitude 1 the result stays
            // between about 0.854 (a = 1, b = 0: 2.414 * 0.3536) and 0.924 (a = 0.924, b = 0.383),
            // where a single rectified sine would fall to 0.
            out[i] =
                (std::fabs(0.70710677f * (b + a)) + std::fabs(0.70710677f * (b - a)) + std::fabs(b) + std::fabs(a)) *
                0.35355338f;
        }
    }
}

void YDynamicsProcessorSideChain::StoreSettings(const YStoreContext& context)
{
    // Loading these fields designs nothing; SetupSideChainFilters has to run afterwards before new
    // edges take effect.
    ExchangeFlag(context, "EnabledSideChain", EnabledSideChain, false, kAlways, kKeep);
    ExchangeDouble(context, "SideChainMinF", SideChainMinF, 20.0, kAlways, kKeep);
    ExchangeDouble(context, "SideChainMaxF", SideChainMaxF, 20000.0, kAlways, kKeep);
    ExchangeDouble(context, "SideChainResonance", SideChainResonance, 0.707, kAlways, kKeep);
    ExchangeDouble(context, "SideChainMaxQ", SideChainMaxQ, 0.5, kAlways, kKeep);
    ExchangeFlag(context, "DynamicsPsychoAcousticPrefiltering", DynamicsPsychoAcousticPrefiltering, false, kAlways,
                 kKeep);
    ExchangeFlag(context, "ThreePhaseFiltering", ThreePhaseFiltering, false, kAlways, kKeep);
    ExchangeFlag(context, "SideChainEqEnabled", SideChainEqEnabled, false, kAlways, kKeep);
    equalizer_.Store(YStoreContext{context.store, context.item->GetOrCreateSubItem("SideChainEq")});
    // Follows the exchanges because it needs the loaded flag. The sections are made here since
    // Process must not allocate.
    if (context.IsLoading() && SideChainEqEnabled)
        PrepareEqualizer();
}
