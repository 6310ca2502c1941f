#pragma once

#include <cstdint>

#include "framework/dsp/YAudioFilter.h"
#include "framework/dsp/YSectionCascade.h"

// The filter sections one design of an equaliser produces: the band sections
// in order, then the optional high-pass and low-pass cascades. A plain value
// (copied whole when published to the audio thread).
struct YEqualizerSections
{
    static constexpr int32_t kBandSections = 104;
    static constexpr int32_t kPassSections = 10;

    YAudioFilters::Filter<double> bands[kBandSections];
    int32_t count = 0;
    YAudioFilters::Filter<double> highPass[kPassSections];
    int32_t highPassCount = kPassSections;
    bool highPassActive = false;
    YAudioFilters::Filter<double> lowPass[kPassSections];
    int32_t lowPassCount = kPassSections;
    bool lowPassActive = false;
};

// The filter histories one channel needs to run an equaliser's sections,
// with the taps each section last loaded; they all exist from construction,
// so processing allocates nothing. Audio thread.
struct YEqualizerChannelState
{
    static constexpr int32_t kBandSections = YEqualizerSections::kBandSections;
    static constexpr int32_t kPassSections = YEqualizerSections::kPassSections;

    YSectionCascade<kBandSections> bands;
    YSectionCascade<kPassSections> highPass;
    YSectionCascade<kPassSections> lowPass;
};
