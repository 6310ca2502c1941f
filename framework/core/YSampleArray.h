#pragma once

#include <cstdint>
#include <cstring>

#include "framework/core/YList.h"

// A YArray of float samples whose size can be set in one step: the sample
// stores of queues, delay rings and DSP windows. New slots are zero.
// No lock: the owner serialises.
class YSampleArray : public YArray<float>
{
public:
    // Grows the block by the growth rule when needed; never shrinks it.
    void SetSize(int32_t size)
    {
        if (size > count_)
            ReserveFor(size);
        SetCountZeroingNewSlots(size);
    }

    // Like SetSize, but a block that must grow gets exactly size samples,
    // without the growth rule's spare room: for a store sized once for the
    // longest it will hold.
    void SetSizeExactly(int32_t size)
    {
        if (size > capacity_)
            Reallocate(size);
        SetCountZeroingNewSlots(size);
    }

    // Sets the block to the growth rule's size for the new count (grow or
    // shrink); an exact block below that size stays, so fitting never
    // allocates within room already there.
    void SetSizeAndFit(int32_t size)
    {
        SetSize(size);
        if (YListGrowthSize(count_) < capacity_)
            Resize();
    }

private:
    void SetCountZeroingNewSlots(int32_t size) noexcept
    {
        if (size < 0)
            size = 0;
        if (size > count_)
            std::memset(items_ + count_, 0, sizeof(float) * size_t(size - count_));
        count_ = size;
    }
};
