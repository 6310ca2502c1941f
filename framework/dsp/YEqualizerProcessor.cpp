/*
 * Designs the complete set of sections and filters audio with it. A design is written into a
 * working set, copied into a free slot and published by swapping slot indices; Process takes the
 * newest slot at the start of each call and runs the bands, then the high-pass, then the low-pass.
 * Until PrepareSections has made the sets, Redesign does nothing and Process copies its input.
 */
#include "framework/dsp/YEqualizerProcessor.h"

#include <algorithm>

#include "framework/dsp/YEqualizerBandSections.h"
#include "sdk/signal/SigVector.h"

namespace
{
template <int32_t Capacity>
void RunCascade(YSectionCascade<Capacity>& cascade, const YAudioFilters::Filter<double>* sections, int32_t sectionCount,
                float* samples, int32_t count) noexcept
{
    // Loaded before every run, because the published sections may have changed since the last
    // block.
    cascade.LoadTaps(sections, sectionCount);
    cascade.Run(sectionCount, samples, count);
}

// Silence, and every section's taps loaded again on the next block.
template <int32_t Capacity>
void RestartCascade(YSectionCascade<Capacity>& cascade) noexcept
{
    cascade.Restart();
    cascade.ForgetTaps();
}
} // namespace

YEqualizerProcessor::YEqualizerProcessor(Sections sections)
{
    // Called in this constructor's body, so the virtual calls reach this class's own overrides; in
    // the base constructor they would reach the base's.
    if (sections == Sections::Now)
        PrepareSections();
}

YEqualizerProcessor::~YEqualizerProcessor() = default;

std::unique_ptr<YEqualizerProcessor::SectionSets> YEqualizerProcessor::MakeSections() const
{
    auto sets = std::make_unique<SectionSets>();
    // No other thread can reach these sets yet, so this design needs no turn through
    // UpdateFilters.
    DesignSections(sets->designed);
    sets->Publish(sets->designed);
    return sets;
}

void YEqualizerProcessor::PrepareSections()
{
    if (HasSections())
        return;
    if (!sections_.Publish(MakeSections()))
        return; // another thread made them first
    // A change made while they were designed asked no one to design it.
    UpdateFilters();
}

const YEqualizerSections& YEqualizerProcessor::GetDesignedSections() const noexcept
{
    static const YEqualizerSections kNone;
    const SectionSets* sets = sections_.Get();
    return sets ? sets->designed : kNone;
}

void YEqualizerProcessor::DesignSections(YEqualizerSections& sections) const
{
    // Has to come first: it resets the section count and designs the pass stage, and the bands are
    // appended after it.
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
    // A depth of zero, below zero or NaN adds no band sections; the pass stage designed above
    // stays.
    if (!(depth > 1e-20))
        return;
    const bool solo = listen.IsSoloing();
    // Solo narrows the loop to one band, and the clamp keeps the index valid: 9 would solo band 5.
    // A soloed band that is disabled yields no sections.
    const int32_t first = solo ? std::clamp(listen.listenedBand, 0, kBandCount - 1) : 0;
    const int32_t last = solo ? first : kBandCount - 1;
    for (int32_t i = first; i <= last; ++i)
        if (GetBand(i).Enabled)
            AddBandSections(GetBand(i), solo, rate, depth, sections);
}

void YEqualizerProcessor::Redesign()
{
    SectionSets* sets = sections_.Get();
    if (!sets)
        return; // PrepareSections designs them when it makes them
    DesignSections(sets->designed);
    sets->Publish(sets->designed);
}

void YEqualizerProcessor::SectionSets::Publish(const YEqualizerSections& sections) noexcept
{
    slots[writing] = sections;
    // The three indices stay distinct. From writing 1, latest 2, reading 0, the first publish
    // stores 1 with the fresh bit (5) and takes 2 back for writing. A second publish before any
    // read takes 1 back, so the unread older design is the one overwritten.
    writing = latest.exchange(writing | kFresh, std::memory_order_acq_rel) & ~kFresh;
}

const YEqualizerSections& YEqualizerProcessor::SectionSets::TakeLatest() noexcept
{
    // The relaxed load only asks whether something is new; the exchange makes the slot's contents
    // visible. Only this thread clears the fresh bit, so it is still set at the exchange.
    if (latest.load(std::memory_order_relaxed) & kFresh)
        reading = latest.exchange(reading, std::memory_order_acq_rel) & ~kFresh;
    return slots[reading];
}

void YEqualizerProcessor::Process(YEqualizerChannelState& state, const float* input, float* output,
                                  int32_t count) noexcept
{
    if (count <= 0)
        return;
    SectionSets* sets = sections_.Get();
    if (!sets)
    {
        if (input != output)
            std::copy(input, input + count, output);
        return;
    }
    // The reference holds for the whole call: the slot goes back to the designing thread only at a
    // later TakeLatest.
    const YEqualizerSections& sections = sets->TakeLatest();
    // Each cascade filters in place, with the bits of its sections run one
    // after another from the input into the output.
    if (input != output)
        sig::Copy(input, output, count);
    RunCascade(state.bands, sections.bands, sections.count, output, count);
    // The count is meaningful only while its flag is set, so the flag is tested first.
    if (sections.highPassActive)
        RunCascade(state.highPass, sections.highPass, sections.highPassCount, output, count);
    if (sections.lowPassActive)
        RunCascade(state.lowPass, sections.lowPass, sections.lowPassCount, output, count);
}

void YEqualizerProcessor::ReleaseChannelStates(YEqualizerChannelState& state)
{
    // All three restart, active or not, so a pass filter switched on later does not continue from
    // old samples.
    RestartCascade(state.bands);
    RestartCascade(state.highPass);
    RestartCascade(state.lowPass);
}
