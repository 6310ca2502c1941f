#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "framework/dsp/YEqualizerBase.h"

// The six-band equaliser as it is processed: its design adds the band
// sections to the base's, and each finished design is published to the audio
// thread whole, so a block never filters with a half-written set.
//
// Threads: Process and ReleaseChannelStates run on one audio thread and
// allocate nothing; everything else as YEqualizerBase says. Publishing never
// waits: three section sets rotate through one atomic exchange (one being
// written, one latest, one being filtered with).
class YEqualizerProcessor : public YEqualizerBase
{
public:
    YEqualizerProcessor();

    // Filters one channel's block through the latest published sections
    // (input and output may be the same buffer).
    void Process(YEqualizerChannelState& state, const float* input, float* output, int32_t count) noexcept;
    // The channel's filters start again from silence.
    static void ReleaseChannelStates(YEqualizerChannelState& state);

protected:
    void DesignSections(YEqualizerSections& sections) const override;
    void Publish(const YEqualizerSections& sections) override;

private:
    static constexpr uint32_t kFresh = 4; // with a slot index 0..2

    // The audio thread's set, newly published ones taken first.
    const YEqualizerSections& TakeLatest() noexcept;

    std::array<YEqualizerSections, 3> slots_;
    std::atomic<uint32_t> latest_{2};
    uint32_t writing_ = 1; // the designing thread's
    uint32_t reading_ = 0; // the audio thread's
};
