#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YPublishedOnce.h"

// The harmonics an analysed sample gave a signal generator: 256 magnitudes
// and 256 phases, all zero until first written. Few generators ever analyse a
// sample, so the values live in a block made by the first write (main or
// host thread: allocates) and published at once; reading never allocates, so
// the audio thread may read them (zeros before the block exists). A copy
// copies the values.
class YSampleHarmonics
{
public:
    static constexpr int32_t kCount = 256;

    YSampleHarmonics() = default;
    YSampleHarmonics(const YSampleHarmonics& other);
    YSampleHarmonics& operator=(const YSampleHarmonics& other);

    const float* Magnitudes() const noexcept;
    const float* Phases() const noexcept;
    // Make the block on first use.
    float* WritableMagnitudes();
    float* WritablePhases();

private:
    struct Values
    {
        float magnitudes[kCount] = {};
        float phases[kCount] = {};
    };

    Values& Made();

    YPublishedOnce<Values> values_;
};
