#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "framework/core/YPublishedOnce.h"
#include "framework/dsp/YEqualizerBase.h"

// The six-band equaliser as it is processed: its design adds the band
// sections to the base's, and each finished design is published to the audio
// thread whole, so a block never filters with a half-written set.
//
// The sections (four sets, most of the equaliser's size) are made at
// construction, or, for an equaliser made with Sections::WhenPrepared, by
// PrepareSections: until then its settings live and are stored, no design is
// made, and Process passes its input through.
//
// Threads: Process and ReleaseChannelStates run on one audio thread and
// allocate nothing; PrepareSections runs on the thread that edits the
// settings (it allocates); everything else as YEqualizerBase says.
// Publishing never waits: three section sets rotate through one atomic
// exchange (one being written, one latest, one being filtered with).
class YEqualizerProcessor : public YEqualizerBase
{
public:
    enum class Sections
    {
        Now,
        WhenPrepared,
    };

    explicit YEqualizerProcessor(Sections sections = Sections::Now);
    ~YEqualizerProcessor() override;
    YEqualizerProcessor(const YEqualizerProcessor&) = delete;
    YEqualizerProcessor& operator=(const YEqualizerProcessor&) = delete;

    // Makes the sections and designs them, once; later calls do nothing.
    void PrepareSections();
    // Whether the sections exist (any thread).
    bool HasSections() const noexcept { return sections_.IsPublished(); }

    // The last design; empty while the sections are not made. The designing
    // thread.
    const YEqualizerSections& GetDesignedSections() const noexcept;

    // Filters one channel's block through the latest published sections
    // (input and output may be the same buffer).
    void Process(YEqualizerChannelState& state, const float* input, float* output, int32_t count) noexcept;
    // The channel's filters start again from silence.
    static void ReleaseChannelStates(YEqualizerChannelState& state);

protected:
    void DesignSections(YEqualizerSections& sections) const override;
    void Redesign() override;

private:
    static constexpr uint32_t kFresh = 4; // with a slot index 0..2

    struct SectionSets
    {
        YEqualizerSections designed;
        std::array<YEqualizerSections, 3> slots;
        std::atomic<uint32_t> latest{2};
        uint32_t writing = 1; // the designing thread's
        uint32_t reading = 0; // the audio thread's

        void Publish(const YEqualizerSections& sections) noexcept;
        // The audio thread's set, newly published ones taken first.
        const YEqualizerSections& TakeLatest() noexcept;
    };

    // Designed and published before another thread can see them.
    std::unique_ptr<SectionSets> MakeSections() const;

    YPublishedOnce<SectionSets> sections_;
};
