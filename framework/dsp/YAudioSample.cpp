/*
 * Manages the sample's storage and maps single values for display. Each block in blocks_ owns the
 * samples plus one guard at either end, and data_ points one float into it, so the two arrays must
 * change together. Allocate, TakeDecoded and Clear are where that happens; Prepare and CopyFrom
 * build on them.
 */
#include "framework/dsp/YAudioSample.h"

#include <algorithm>
#include <cmath>

#include "framework/dsp/DecodedChannels.h"
#include "framework/dsp/YDspMath.h"
#include "sdk/signal/SigVector.h"

void YAudioSample::Allocate(int32_t channels, int32_t length)
{
    channels = std::clamp(channels, 1, kMaxChannels);
    length = std::max(length, 0);
    // The same shape returns early with the old contents, so a caller that needs fresh zeros has
    // to call Clear or Zero as well.
    if (channels == channelCount_ && length == length_)
        return;
    // The new blocks first, so that a failed allocation leaves the sample as it was.
    std::unique_ptr<float[]> blocks[kMaxChannels];
    if (length > 0)
        for (int32_t c = 0; c < channels; ++c)
            blocks[c] = std::make_unique<float[]>(size_t(length) + 2); // zeroed, guards included
    // Empties all eight slots, so channels beyond the new count do not keep old blocks.
    Clear();
    channelCount_ = channels;
    length_ = length;
    for (int32_t c = 0; c < channels; ++c)
    {
        blocks_[c] = std::move(blocks[c]);
        data_[c] = blocks_[c] ? blocks_[c].get() + 1 : nullptr;
    }
}

void YAudioSample::Prepare(int32_t channels, int32_t length, bool clear, double rate)
{
    channels = std::min(channels, kMaxChannels);
    if (!(channels == channelCount_ && length == length_ && std::fabs(rate - sampleRate_) < kEpsilon))
    {
        // Without this, a change of rate alone would keep the old samples, because Allocate
        // returns early for an unchanged shape.
        Clear();
        sampleRate_ = rate;
        Allocate(channels, length);
    }
    if (clear)
        Zero();
}

void YAudioSample::TakeDecoded(DecodedChannels& decoded, int32_t channels, double rate)
{
    channels = std::clamp(channels, 1, std::max(decoded.GetChannelCount(), 1));
    const auto length = int32_t(decoded.GetLength());
    Clear();
    // The decoder's blocks must have the same layout as those of Allocate, with a guard float in
    // front, since data_ is set one float in.
    decoded.Release(channels, blocks_);
    channelCount_ = channels;
    length_ = length;
    sampleRate_ = rate;
    for (int32_t c = 0; c < channels; ++c)
        data_[c] = blocks_[c] ? blocks_[c].get() + 1 : nullptr;
}

void YAudioSample::Zero() noexcept
{
    // Only the samples are written; the guards keep their zeros.
    for (int32_t c = 0; c < channelCount_; ++c)
        if (data_[c])
            sig::Zero(data_[c], length_);
}

void YAudioSample::Clear() noexcept
{
    for (int32_t c = 0; c < kMaxChannels; ++c)
    {
        blocks_[c].reset();
        data_[c] = nullptr;
    }
    length_ = 0;
}

YAudioSample& YAudioSample::CopyFrom(const YAudioSample& other)
{
    // Copying onto itself would otherwise free the source in Clear before it is read.
    if (&other == this)
        return *this;
    Clear();
    sampleRate_ = other.sampleRate_;
    scale = other.scale;
    sourceBits = other.sourceBits;
    sourceIsFloatingPoint = other.sourceIsFloatingPoint;
    Allocate(other.channelCount_, other.length_);
    // Copies the samples alone, as Allocate has already zeroed the guards.
    for (int32_t c = 0; c < channelCount_; ++c)
        if (data_[c])
            sig::Copy(other.data_[c], data_[c], length_);
    return *this;
}

double YAudioSample::TransformValue(YWaveformTransform transform, double x) noexcept
{
    switch (transform)
    {
    case YWaveformTransform::Absolute:
        return std::fabs(x);
    case YWaveformTransform::Square:
        return x * x;
    case YWaveformTransform::Decibels80:
        // An x of 0.1 is -20 dB and gives 0.75. The cut-off lies where the curve reaches 0, so
        // there is no jump, and it keeps zero away from the logarithm.
        return std::fabs(x) < 1e-4 ? 0.0 : 20.0 * std::log10(std::fabs(x)) / 80.0 + 1.0;
    case YWaveformTransform::Decibels120:
        // An x of 0.001 is -60 dB and gives 0.5.
        return std::fabs(x) < 1e-6 ? 0.0 : 20.0 * std::log10(std::fabs(x)) / 120.0 + 1.0;
    default:
        return x;
    }
}
