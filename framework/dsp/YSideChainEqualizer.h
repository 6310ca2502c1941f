#pragma once

#include <cstdint>

#include "framework/dsp/YAudioFilter.h"

struct YStoreContext;

// The filter states one channel needs in a six-band equaliser: the band
// sections, then the optional high-pass and low-pass cascades. Every state
// exists from construction, so processing allocates nothing. Audio thread.
struct YEqualizerChannelState
{
    static constexpr int32_t kBandSections = 104;
    static constexpr int32_t kPassSections = 10;

    YEqualizerChannelState();

    YAudioFilters::FilterState bands[kBandSections];
    YAudioFilters::FilterState highPass[kPassSections];
    YAudioFilters::FilterState lowPass[kPassSections];
};

// The equaliser of a level detector's side chain as the side chain uses it;
// the equaliser library implements it (designing its sections with
// YFilterDesign.h and running them with YFilterPass.h) and the owner attaches
// it. SetSampleRate, UpdateFilters and Store run where the owner changes
// settings; ProcessChannel and ReleaseChannelStates on the audio thread.
class YSideChainEqualizer
{
public:
    virtual ~YSideChainEqualizer() = default;

    // Starts processing at the rate (depth 1) and designs the sections.
    virtual void SetSampleRate(double rate) = 0;
    // Rebuilds the sections from the bands.
    virtual void UpdateFilters() = 0;
    // Exchanges the band settings with the context's item ("Graph", "Areas", ...).
    virtual void Store(const YStoreContext& context) = 0;
    // Filters one channel's block (input and output may be the same buffer).
    virtual void ProcessChannel(YEqualizerChannelState& state, const float* input, float* output, int32_t count) = 0;
    // The band sections of the channel start again from silence.
    virtual void ReleaseChannelStates(YEqualizerChannelState& state) = 0;
};
