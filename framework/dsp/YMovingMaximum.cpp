/*
 * Replaces each value by the maximum of the last length_ values, using a ring of candidates whose
 * values fall from front to back, so the front is the answer.
 */
#include "framework/dsp/YMovingMaximum.h"

#include <algorithm>

void YMovingMaximum::SetLength(int32_t length)
{
    length_ = std::max(length, 1);
    ring_.assign(size_t(length_), Entry{0, 0.0f});
    // The zeros before the start: the latest of them stands for all.
    ring_[0] = Entry{~uint32_t(0), 0.0f};
    front_ = 0;
    size_ = 1;
    time_ = 0;
}

void YMovingMaximum::Process(float* values, int32_t count) noexcept
{
    Entry* ring = ring_.data();
    const int32_t length = length_;
    for (int32_t i = 0; i < count; ++i, ++time_)
    {
        // Unsigned subtraction survives wrap-around: the starting zero, stamped ~0, has age 1 at
        // time 0.
        if (size_ > 0 && time_ - ring[front_].time >= uint32_t(length))
        {
            front_ = front_ + 1 == length ? 0 : front_ + 1;
            --size_;
        }
        const float value = values[i];
        while (size_ > 0)
        {
            int32_t back = front_ + size_ - 1;
            if (back >= length)
                back -= length;
            // An older value that is no larger can never be the maximum again. With length 3,
            // input 3, 1, 2 drops the 1 and still outputs 3.
            if (!(ring[back].value <= value))
                break;
            --size_;
        }
        int32_t slot = front_ + size_;
        if (slot >= length)
            slot -= length;
        ring[slot] = Entry{time_, value};
        ++size_;
        values[i] = ring[front_].value;
    }
}
