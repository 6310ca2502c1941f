#pragma once

#include <cstdint>

#include "framework/dsp/YAudioFilter.h"

// One channel's block on its way through a list of filter steps, the way the
// side chain runs its sections: the first step that runs
// reads the input and writes the output, later steps work on the output in
// place (each section adds the 1e-15 offset); Finish copies the input when no
// step ran. Input and output may be the same buffer. Audio thread; allocates
// nothing once the states exist (ResetFilterStates).
class YFilterPass
{
public:
    YFilterPass(const float* input, float* output, int32_t count) noexcept
        : current_(input), output_(output), count_(count)
    {
    }

    void Run(const YAudioFilters::Filter<double>& section, YAudioFilters::FilterState& state);
    // The sections in order, each with the state of the same index.
    void Run(const YAudioFilters::Filter<double>* sections, YAudioFilters::FilterState* states, int32_t count);

    // The signal so far: the output once a step ran, else the input.
    const float* Current() const noexcept { return current_; }
    float* Output() const noexcept { return output_; }
    int32_t Count() const noexcept { return count_; }
    // A step of the caller's own has written the output.
    void MarkWritten() noexcept { current_ = output_; }
    void Finish() noexcept;

private:
    const float* current_;
    float* output_;
    int32_t count_;
};

// Makes every state exist and start from silence, keeping the storage of
// those that exist (the only allocation is of a missing state), so that the
// filters that run on them afterwards allocate nothing.
void ResetFilterStates(YAudioFilters::FilterState* states, int32_t count);
