#pragma once

#include <cstdint>

#include "framework/core/YSampleArray.h"

// The sample ring of a delay line: length L (the delay in samples) and the
// position P of the oldest sample, which is also the slot that receives the
// next one. One thread at a time (the owning delay line's).
class YDelayRing
{
public:
    int32_t GetLength() const noexcept { return length_; }
    int32_t GetPosition() const noexcept { return position_; }
    YSampleArray& Storage() noexcept { return storage_; }
    const YSampleArray& Storage() const noexcept { return storage_; }

    // Sets L, at most the storage's size (size the storage first). P is kept
    // within the new length.
    void SetLength(int32_t length) noexcept;
    // L = 0, P = 0, storage freed.
    void Reset() noexcept;

    // Copies the count samples written L samples earlier, oldest first,
    // without moving P. For a count above L (a delay shorter than the block)
    // the samples beyond the ring are the first count − L samples of the
    // block about to be written (pendingInput; zeros when null).
    void ReadRingBuffer(float* destination, int32_t count, const float* pendingInput = nullptr) const noexcept;
    // Writes count samples at P, wrapping, and advances P; a block of at least
    // L samples leaves its last L samples in slots 0 .. L − 1 and P at 0.
    void WriteRingBuffer(const float* samples, int32_t count) noexcept;
    // Returns the oldest sample, puts the new one in its slot and advances P
    // (the ring must have a length).
    float ExchangeOldest(float sample) noexcept
    {
        float* slot = storage_.Items() + position_;
        const float oldest = *slot;
        *slot = sample;
        if (++position_ == length_)
            position_ = 0;
        return oldest;
    }
    // Puts the oldest sample in slot 0 (P = 0); allocates nothing.
    void LinearizeDelayRing() noexcept;

private:
    YSampleArray storage_;
    int32_t length_ = 0;
    int32_t position_ = 0;
};
