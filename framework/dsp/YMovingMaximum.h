#pragma once

#include <cstdint>
#include <vector>

// The sliding maximum of a stream over its last n values, through a
// monotonic queue (each value enters and leaves it once). SetLength
// allocates; Process does not. One thread at a time.
class YMovingMaximum
{
public:
    YMovingMaximum() { SetLength(1); }

    // n is at least 1; the window restarts as if it held n zeros.
    void SetLength(int32_t length);
    int32_t GetLength() const noexcept { return length_; }

    // Replaces every value by the largest of itself and the n − 1 values
    // before it, earlier blocks included.
    void Process(float* values, int32_t count) noexcept;

private:
    struct Entry
    {
        uint32_t time; // modulo 2^32: ages are differences
        float value;
    };

    // The queue lives in a ring of n entries: values decrease from front to back.
    std::vector<Entry> ring_;
    int32_t length_ = 0;
    int32_t front_ = 0;
    int32_t size_ = 0;
    uint32_t time_ = 0;
};
