#include "framework/dsp/DecodedChannels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "sdk/signal/SigVector.h"

namespace
{
// Frames a block may hold: the sample counts its length in 32 bits.
constexpr int64_t kMaxFrames = INT32_MAX - 2;

std::unique_ptr<float[]> NewBlock(int64_t frames)
{
    return std::unique_ptr<float[]>(new float[size_t(frames) + 2]); // not zeroed
}
} // namespace

DecodedChannels::DecodedChannels(int64_t maxValues) noexcept : maxValues_(std::max<int64_t>(maxValues, 0)) {}

int64_t DecodedChannels::LimitFrames(int32_t channels) const noexcept
{
    return std::min(kMaxFrames, maxValues_ / std::max(channels, 1));
}

void DecodedChannels::Widen(int32_t channels)
{
    channels = std::min(channels, YAudioSample::kMaxChannels);
    for (int32_t c = channelCount_; c < channels; ++c)
    {
        blocks_[c] = NewBlock(capacity_);
        sig::Zero(blocks_[c].get() + 1, int32_t(length_));
    }
    channelCount_ = std::max(channelCount_, channels);
}

void DecodedChannels::Reserve(int64_t frames)
{
    // A stream that announces more than the limit fails before its end, if
    // it tells the truth: no block is allocated on its word.
    if (frames > capacity_ && frames <= LimitFrames(channelCount_))
        Reallocate(frames);
}

bool DecodedChannels::MakeRoom(int64_t count)
{
    const int64_t needed = length_ + count;
    if (count < 0 || needed > LimitFrames(channelCount_))
        return false;
    if (needed > capacity_)
        Reallocate(std::min(std::max(needed, 2 * capacity_), LimitFrames(channelCount_)));
    return true;
}

void DecodedChannels::Reallocate(int64_t capacity)
{
    std::unique_ptr<float[]> blocks[YAudioSample::kMaxChannels];
    for (int32_t c = 0; c < channelCount_; ++c)
    {
        blocks[c] = NewBlock(capacity);
        std::memcpy(blocks[c].get() + 1, blocks_[c].get() + 1, size_t(length_) * sizeof(float));
    }
    for (int32_t c = 0; c < channelCount_; ++c)
        blocks_[c] = std::move(blocks[c]);
    capacity_ = capacity;
}

void DecodedChannels::Release(int32_t channels, std::unique_ptr<float[]>* blocks)
{
    channels = std::clamp(channels, 0, channelCount_);
    // An announced length far above what came, or the doubling of a stream
    // without one, would keep up to half a block unused: such a block is
    // copied into one that fits.
    const bool fit = capacity_ - length_ > length_ / 8;
    for (int32_t c = 0; c < channels; ++c)
    {
        blocks[c].reset();
        if (length_ == 0)
            continue;
        if (fit)
        {
            std::unique_ptr<float[]> fitted = NewBlock(length_);
            std::memcpy(fitted.get() + 1, blocks_[c].get() + 1, size_t(length_) * sizeof(float));
            blocks_[c] = std::move(fitted);
        }
        blocks_[c][0] = 0.0f;
        blocks_[c][size_t(length_) + 1] = 0.0f;
        blocks[c] = std::move(blocks_[c]);
    }
    for (std::unique_ptr<float[]>& block : blocks_)
        block.reset();
    channelCount_ = 0;
    length_ = 0;
    capacity_ = 0;
}
