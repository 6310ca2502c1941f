/*
 * Keeps the running numbers of one measured value and its ring of time-graph entries.
 * SetSampleRate derives the release factor and hold length that Release and Hold apply to each
 * block of count samples, while Emit stores one finished entry and steps the ring. The write index
 * is where the next entry goes, which in a full ring is the oldest one. ResizeHistory and
 * SetStaticPosition move entries and index together to keep that true.
 */
#include "gui/meters/YMeterChannel.h"

#include <algorithm>
#include <cmath>

using Channel = YMeters::YChannel;

void Channel::RaiseMaximum(double value) noexcept
{
    if (value > GetMaximum())
        SetMaximum(value);
}

void Channel::Reset(double floor) noexcept
{
    SetMaximum(floor);
    SetPower(0.0);
    SetHeld(0.0);
    holdCounter_.store(0, std::memory_order_relaxed);
}

void Channel::Hold(double value, int32_t count) noexcept
{
    // Counts samples since the held value was last taken. At 48000 Hz the limit is 96000, so with
    // blocks of 512 a smaller value takes over on the 188th call (96256).
    const int32_t counter = holdCounter_.load(std::memory_order_relaxed) + count;
    if (value > GetHeld() || counter >= holdLength_)
    {
        SetHeld(value);
        holdCounter_.store(0, std::memory_order_relaxed);
    }
    else
        holdCounter_.store(counter, std::memory_order_relaxed);
}

void Channel::Release(double value, int32_t count) noexcept
{
    // The power is computed only when the block length changes.
    if (count != releaseCount_)
    {
        releaseOverCount_ = std::pow(releaseFactor_, count);
        releaseCount_ = count;
    }
    // The small addend keeps the decay in silence from sinking into subnormal numbers, which are
    // slow to compute with.
    SetPower(std::max(value * value, GetPower() * releaseOverCount_) + 1e-15);
}

void Channel::SetSampleRate(double rate)
{
    // At 48000 Hz this is 4800 samples, after which the square has fallen to 1/e. A rate of 0
    // gives factor 0 instead of a division by zero.
    const double samples = 0.1 * rate;
    releaseFactor_ = std::fabs(samples) < 1e-20 ? 0.0 : std::exp(-1.0 / samples);
    holdLength_ = int32_t(2.0 * rate);
    // Count 0 with factor 1 is a matching pair, so the next block of another length computes its
    // power from the new factor.
    releaseCount_ = 0;
    releaseOverCount_ = 1.0;
    if (writeIndex_ > 0)
    {
        // Swapping with an empty vector frees the memory, which clear() would keep.
        std::vector<float>().swap(history_);
        writeIndex_ = 0;
    }
}

void Channel::Emit(float value) noexcept
{
    history_[size_t(writeIndex_)] = value;
    if (++writeIndex_ >= int32_t(history_.size()))
        writeIndex_ = 0;
}

void Channel::FillHistory(float value) noexcept
{
    if (history_.empty())
        return;
    std::fill(history_.begin(), history_.end(), value);
    writeIndex_ = 0;
}

void Channel::ResizeHistory(int32_t size, bool staticMode, float fill)
{
    size = std::max(size, 0);
    const int32_t old = int32_t(history_.size());
    if (size == old)
        return;
    if (staticMode)
    {
        if (writeIndex_ >= size)
            writeIndex_ = 0;
        history_.resize(size_t(size), fill);
        return;
    }
    // Puts the oldest entry first: [e b c d] with index 1 becomes [b c d e]. Growing to 6 then
    // gives two fills before b.
    if (writeIndex_ > 0 && writeIndex_ < old)
        std::rotate(history_.begin(), history_.begin() + writeIndex_, history_.end());
    writeIndex_ = 0;
    // Newest first, so that growing adds the oldest end and cutting drops it.
    std::reverse(history_.begin(), history_.end());
    history_.resize(size_t(size), fill);
    std::reverse(history_.begin(), history_.end());
}

void Channel::SetStaticPosition(int32_t position)
{
    if (position < 0)
        return;
    const int32_t size = int32_t(history_.size());
    if (size > 0)
    {
        if (position < size)
        {
            // With size 10, index 2 and position 5 the shift is 7, and entry 2 lands at 5.
            const int32_t shift = (size - position + writeIndex_) % size;
            std::rotate(history_.begin(), history_.begin() + shift, history_.end());
        }
        else
            std::vector<float>().swap(history_);
    }
    // Kept even without a ring, so a later static resize to a larger size starts writing here.
    writeIndex_ = position;
}
