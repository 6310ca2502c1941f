#include "framework/dsp/YEqualizerProcessor.h"

#include <algorithm>

#include "framework/dsp/YEqualizerBandSections.h"
#include "framework/dsp/YFilterPass.h"

YEqualizerChannelState::YEqualizerChannelState()
{
    ResetFilterStates(bands, kBandSections);
    ResetFilterStates(highPass, kPassSections);
    ResetFilterStates(lowPass, kPassSections);
}

YEqualizerProcessor::YEqualizerProcessor() = default;

void YEqualizerProcessor::DesignSections(YEqualizerSections& sections) const
{
    YEqualizerBase::DesignSections(sections);
    const double rate = GetSampleRate();
    if (!(rate > 0.0))
        return;
    if (listen.regionListen)
    {
        DesignRegionListen(listen.regionFrequency, listen.regionWidth, rate, sections);
        return;
    }
    const double depth = GetDepth();
    if (!(depth > 1e-20))
        return;
    const bool solo = listen.IsSoloing();
    const int32_t first = solo ? std::clamp(listen.listenedBand, 0, kBandCount - 1) : 0;
    const int32_t last = solo ? first : kBandCount - 1;
    for (int32_t i = first; i <= last; ++i)
        if (GetBand(i).Enabled)
            AddBandSections(GetBand(i), solo, rate, depth, sections);
}

void YEqualizerProcessor::Publish(const YEqualizerSections& sections)
{
    slots_[writing_] = sections;
    writing_ = latest_.exchange(writing_ | kFresh, std::memory_order_acq_rel) & ~kFresh;
}

const YEqualizerSections& YEqualizerProcessor::TakeLatest() noexcept
{
    if (latest_.load(std::memory_order_relaxed) & kFresh)
        reading_ = latest_.exchange(reading_, std::memory_order_acq_rel) & ~kFresh;
    return slots_[reading_];
}

void YEqualizerProcessor::Process(YEqualizerChannelState& state, const float* input, float* output,
                                  int32_t count) noexcept
{
    if (count <= 0)
        return;
    const YEqualizerSections& sections = TakeLatest();
    YFilterPass pass(input, output, count);
    pass.Run(sections.bands, state.bands, sections.count);
    if (sections.highPassActive)
        pass.Run(sections.highPass, state.highPass, sections.highPassCount);
    if (sections.lowPassActive)
        pass.Run(sections.lowPass, state.lowPass, sections.lowPassCount);
    pass.Finish();
}

void YEqualizerProcessor::ReleaseChannelStates(YEqualizerChannelState& state)
{
    ResetFilterStates(state.bands, YEqualizerChannelState::kBandSections);
    ResetFilterStates(state.highPass, YEqualizerChannelState::kPassSections);
    ResetFilterStates(state.lowPass, YEqualizerChannelState::kPassSections);
}
