#pragma once

#include <array>
#include <cstdint>

#include "framework/core/YObject.h"
#include "framework/core/YSampleArray.h"

// Cuts a stream of multichannel sample blocks of any length into blocks of a
// fixed length that overlap by a set number of samples, for block meters
// (loudness, phase scope). Every sample reaches ProcessBlockPart exactly once
// (a subclass may filter it there in place), and ProcessBlock sees each full
// block.
//
// Threads: AddSamples runs on the audio thread and allocates nothing. The
// owner writes the configuration and calls Reset in set-up (processing lock
// held or no feed yet); Reset sizes the buffers.
class YAudioBlockProcessor : public YObject
{
public:
    static constexpr int32_t kMaxChannels = 8;
    static constexpr int32_t kMaxGroups = 2;

    // Sizes the configured buffers to the block length, frees the others and
    // drops the block in progress.
    virtual void Reset();

    // channels holds group × 8 + channel input pointers; a null pointer reads
    // as silence. Does nothing while the block length is 0 or count ≤ 0.
    void AddSamples(const float* const* channels, int32_t count) noexcept;

    // Configuration, written by the owner before Reset; AddSamples works
    // with what Reset last applied.
    int32_t channelCount = 1; // 1..8 per group
    int32_t groupCount = 1;   // 1 or 2
    int32_t blockLength = 0;  // no block is formed while 0
    int32_t overlap = 0;      // samples the next block starts with

    int32_t GetFillPosition() const noexcept { return fillPosition_; }

protected:
    using ChannelTable = std::array<float*, kMaxGroups * kMaxChannels>;

    // The samples start .. start + length − 1 of the block, not seen before.
    virtual void ProcessBlockPart(const ChannelTable& /*channels*/, int32_t /*start*/, int32_t /*length*/) noexcept {}
    // The block is full.
    virtual void ProcessBlock(const ChannelTable& channels) noexcept = 0;

    // The configuration fields, limited to what the buffers support.
    int32_t ConfiguredChannels() const noexcept;
    int32_t ConfiguredGroups() const noexcept;
    // What the last Reset applied: the table and the blocks are made for it.
    int32_t AppliedChannels() const noexcept { return appliedChannels_; }
    int32_t AppliedLength() const noexcept { return appliedLength_; }
    int32_t AppliedOverlap() const noexcept { return appliedOverlap_; }

private:
    std::array<YSampleArray, kMaxGroups * kMaxChannels> buffers_;
    ChannelTable table_{};
    int32_t appliedChannels_ = 1;
    int32_t appliedGroups_ = 1;
    int32_t appliedLength_ = 0;
    int32_t appliedOverlap_ = 0;
    int32_t fillPosition_ = 0;
    int32_t processedPosition_ = 0;
};
