/*
 * Keeps the last samples of a delay line in a ring, splitting block reads and writes into at most
 * two copies where they meet its end. A block's delayed samples must be read before the block is
 * written, because writing overwrites the oldest slots.
 */
#include "framework/core/YDelayRing.h"

#include <algorithm>

#include "sdk/signal/SigVector.h"

void YDelayRing::SetLength(int32_t length) noexcept
{
    // No sample is moved here: for a wrapped ring, run LinearizeDelayRing before the change if the
    // sample order is to survive.
    length_ = std::clamp(length, 0, storage_.Count());
    if (position_ >= length_)
        position_ = 0;
}

void YDelayRing::Reset() noexcept
{
    length_ = 0;
    position_ = 0;
    storage_.Clear(true);
}

void YDelayRing::ReadRingBuffer(float* destination, int32_t count, const float* pendingInput) const noexcept
{
    if (count <= 0)
        return;
    const int32_t fromRing = std::min(count, length_);
    if (count > fromRing)
    {
        // First, in case the destination is the pending block itself.
        if (pendingInput)
            sig::Move(pendingInput, destination + fromRing, count - fromRing);
        else
            sig::Zero(destination + fromRing, count - fromRing);
    }
    const float* slots = storage_.Items();
    // With length 5, position 3 and count 4, two samples come from slots 3 and 4, then two from
    // slots 0 and 1.
    const int32_t first = std::min(fromRing, length_ - position_);
    sig::Copy(slots + position_, destination, first);
    sig::Copy(slots, destination + first, fromRing - first);
}

void YDelayRing::WriteRingBuffer(const float* samples, int32_t count) noexcept
{
    if (count <= 0 || length_ <= 0)
        return;
    float* slots = storage_.Items();
    // Earlier samples of such a block would be overwritten anyway, so they are skipped.
    if (count >= length_)
    {
        sig::Copy(samples + (count - length_), slots, length_);
        position_ = 0;
        return;
    }
    const int32_t first = std::min(count, length_ - position_);
    sig::Copy(samples, slots + position_, first);
    sig::Copy(samples + first, slots, count - first);
    // The 64-bit sum cannot overflow; reaching the end exactly wraps to 0, as 3 + 2 does with
    // length 5.
    position_ = int32_t((int64_t(position_) + count) % length_);
}

void YDelayRing::LinearizeDelayRing() noexcept
{
    if (position_ <= 0)
        return;
    // Rotating in place needs no room beyond the ring, so a length change on
    // the audio thread does not allocate.
    float* slots = storage_.Items();
    std::rotate(slots, slots + position_, slots + length_);
    position_ = 0;
}
