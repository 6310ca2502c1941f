/*
 * Moves one read pointer from the input to the output, so a cascade filters in place after its
 * first section. ResetFilterStates must have prepared the states first if the run is to allocate
 * nothing.
 */
#include "framework/dsp/YFilterPass.h"

#include <memory>

#include "sdk/signal/SigVector.h"

void YFilterPass::Run(const YAudioFilters::Filter<double>& section, YAudioFilters::FilterState& state)
{
    section.Run(state, current_, output_, count_);
    current_ = output_;
}

void YFilterPass::Run(const YAudioFilters::Filter<double>* sections, YAudioFilters::FilterState* states, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        Run(sections[i], states[i]);
}

void YFilterPass::Finish() noexcept
{
    if (current_ != output_)
        sig::Copy(current_, output_, count_);
    current_ = output_;
}

void ResetFilterStates(YAudioFilters::FilterState* states, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        YAudioFilters::FilterState& state = states[i];
        // An existing biquad only forgets its history and keeps its storage; just a missing one is
        // allocated.
        if (state.state64f32f)
            state.state64f32f->ClearHistory();
        else
            state.state64f32f = std::make_unique<sig::Biquad64f32f>();
        state.loadedCounter64f32f = -1; // the next run loads its section's taps
    }
}
