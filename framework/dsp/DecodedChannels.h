#pragma once

#include <cstdint>
#include <memory>

#include "framework/dsp/YAudioSample.h"

// The float channels a decoder fills frame by frame, kept in blocks laid out
// as YAudioSample keeps its own (one guard sample before the first and after
// the last), so that the sample takes them over without a copy. Room is made
// without zero-filling, and never past a limit on the values of all channels
// together. Operations that allocate throw std::bad_alloc. One decode, one
// thread.
class DecodedChannels
{
public:
    explicit DecodedChannels(int64_t maxValues) noexcept;

    // Makes the channels at least channels (at most 8); new ones hold silence
    // up to the current length.
    void Widen(int32_t channels);
    // Room for frames frames in all, for a stream that announces its length,
    // so that it is allocated once; nothing when they would pass the limit.
    void Reserve(int64_t frames);
    // Room for count frames more in every channel; false, and nothing
    // changed, when they would pass the limit.
    bool MakeRoom(int64_t count);
    // Where the next frames of a channel go; MakeRoom first.
    float* GetEnd(int32_t channel) noexcept { return blocks_[channel].get() + 1 + length_; }
    // Counts frames written to every channel at GetEnd.
    void Advance(int64_t count) noexcept { length_ += count; }

    int32_t GetChannelCount() const noexcept { return channelCount_; }
    int64_t GetLength() const noexcept { return length_; }

    // Hands the first channels blocks over with their guard samples set, each
    // cut to its length when the rest would waste much memory; the decoder
    // is empty afterwards. Null blocks when the length is 0.
    void Release(int32_t channels, std::unique_ptr<float[]>* blocks);

private:
    void Reallocate(int64_t capacity);
    int64_t LimitFrames(int32_t channels) const noexcept;

    std::unique_ptr<float[]> blocks_[YAudioSample::kMaxChannels];
    int32_t channelCount_ = 0;
    int64_t length_ = 0;
    int64_t capacity_ = 0; // frames each block holds besides its guards
    int64_t maxValues_;
};
