/*
 * Cuts incoming blocks into periods of one time-graph pixel and drives the measuring hooks:
 * BeginPeriod, one or more AccumulateChunk calls, FinishPeriod, then EmitValue into the ring. An
 * unfinished period is carried from block to block by its fill count and open flag. Samples arrive
 * as whole blocks in ProcessInput, or channel by channel in AddChannelSamples, which calls
 * ProcessInput at the last channel. Set-up has to come first, as it fixes the channel count and
 * the copy buffers.
 */
#include "gui/meters/YMeterSource.h"

#include <algorithm>
#include <cmath>

#include "framework/core/YValueText.h"

using Source = YMeters::YSourceSingleValue;

bool Source::HasSettings(const YStoreContext& /*context*/) const
{
    return false;
}

void Source::StoreSettings(const YStoreContext& /*context*/) {}

void Source::SetChannelsAndSampleRate(int32_t channels, double rate)
{
    channels_ = std::clamp(channels, 0, kMaxShownChannels);
    sampleRate_ = rate;
    main_.SetSampleRate(rate);
    periodFill_ = 0;
    periodOpen_ = false;
    // Every channel but the last needs a copy buffer, since the last is measured straight from the
    // caller's memory. Sizing them here spares AddChannelSamples any allocation, and a buffer that
    // is already long enough is kept.
    const size_t longest = size_t(block_ ? block_->GetMaximumBlockSize() : YMeters::kDefaultMaximumBlockSize);
    for (int32_t c = 0; c + 1 < channels_; ++c)
        if (channelCopies_[size_t(c)].size() < longest)
            channelCopies_[size_t(c)].assign(longest, 0.0f);
    channelInputs_.fill(nullptr);
    // The largest count stands for "no limit yet", so the first channel's count wins the minimum.
    channelBlockCount_ = INT32_MAX;
}

void Source::Reset()
{
    main_.Reset(floor_);
}

void Source::ClearHistory()
{
    main_.FillHistory(floor_);
}

void Source::SetStaticPosition(int32_t position)
{
    // A partly filled period is dropped, so the first value at the new position holds only samples
    // that follow the move.
    periodFill_ = 0;
    periodOpen_ = false;
    main_.SetStaticPosition(position);
}

void Source::SetHistorySize(int32_t size)
{
    main_.ResizeHistory(size, block_ && block_->IsTimeGraphStatic(), floor_);
}

int32_t Source::SamplesPerPixel() const noexcept
{
    // At least 1, so a period in ProcessInput can always be completed.
    return block_ ? std::max(1, block_->GetSamplesPerPixel()) : 1;
}

const float* Source::ChannelAt(const float* const* channels, int32_t channel, int32_t channelCount,
                               int32_t offset) noexcept
{
    // The test precedes the offset so that a missing channel stays null, which the measuring code
    // takes as silence.
    if (!channels || channel >= channelCount || !channels[channel])
        return nullptr;
    return channels[channel] + offset;
}

void Source::ProcessInput(const float* const* channels, int32_t count, int32_t channelCount)
{
    channelCount = std::clamp(channelCount, 0, kMaxShownChannels);
    if (count <= 0)
        return;
    if (!main_.HasHistory())
    {
        // No time graph asked for a ring: the block is one period.
        BeginPeriod();
        AccumulateChunk(channels, 0, count, channelCount);
        FinishPeriod(count);
        periodOpen_ = false;
        periodFill_ = 0;
        return;
    }
    const int32_t period = SamplesPerPixel();
    int32_t offset = 0;
    while (offset < count)
    {
        // With 100-sample periods and 30 already filled, a block of 250 is cut into 70, 100 and
        // 80, the last staying open. If the period shrinks below the fill, say to 50 with 80
        // filled, the difference is negative; the minimum of 1 keeps the loop moving and closes
        // the period at 81.
        const int32_t n = std::max(1, std::min(period - periodFill_, count - offset));
        if (!periodOpen_)
        {
            BeginPeriod();
            periodOpen_ = true;
        }
        AccumulateChunk(channels, offset, n, channelCount);
        periodFill_ += n;
        if (periodFill_ >= period)
        {
            // The actual fill is passed, as it can exceed the period after such a shrink.
            FinishPeriod(periodFill_);
            EmitValue();
            periodFill_ = 0;
            periodOpen_ = false;
        }
        offset += n;
    }
}

void Source::AddChannelSamples(int32_t channel, const float* samples, int32_t count)
{
    if (channel < 0 || channel >= channels_ || count <= 0)
        return;
    const size_t c = size_t(channel);
    // Earlier channels are copied because they are needed until the last one arrives, so the last
    // channel has to be added last.
    if (channel + 1 < channels_)
    {
        std::vector<float>& copy = channelCopies_[c];
        const int32_t n = std::min(count, int32_t(copy.size()));
        if (samples)
            std::copy_n(samples, n, copy.data());
        channelInputs_[c] = samples ? copy.data() : nullptr;
        // The shortest channel limits the block: counts of 512 and 480 measure 480 samples, so no
        // channel is read past its end.
        channelBlockCount_ = std::min(channelBlockCount_, n);
        return;
    }
    channelInputs_[c] = samples;
    ProcessInput(samples ? channelInputs_.data() : nullptr, std::min(count, channelBlockCount_), channels_);
    // A channel the next block does not feed is silence, not this block's copy.
    channelInputs_.fill(nullptr);
    channelBlockCount_ = INT32_MAX;
}

void Source::ProcessValue(double value, int32_t /*count*/) noexcept
{
    // Stored as a square to match GetValue, which takes the root.
    main_.SetPower(value * value);
    main_.RaiseMaximum(value);
}

void Source::EmitValue() noexcept
{
    // GetValue is virtual, so a derived source decides what the ring records, as the peak source
    // does with its follower.
    if (main_.HasHistory())
        main_.Emit(float(ToTimeGraph(GetValue())));
}

double Source::GetValue() const
{
    return std::sqrt(main_.GetPower());
}

YString Source::FormatValue(double value) const
{
    return FormatDecibelsNumber(value);
}

void Source::CopyHistory(std::vector<float>& out, int32_t& position) const
{
    CopyRing(main_, out, position);
}

void Source::CopyRing(const YMeters::YChannel& ring, std::vector<float>& out, int32_t& position) const
{
    // The caller's storage is kept when it is large enough.
    out.assign(ring.GetHistory().begin(), ring.GetHistory().end());
    // For a static graph the block is told the write index and the caller gets 0; otherwise the
    // caller gets the write index itself.
    if (block_ && block_->IsTimeGraphStatic())
    {
        block_->SetStaticPosition(ring.GetWriteIndex());
        position = 0;
    }
    else
        position = ring.GetWriteIndex();
}
