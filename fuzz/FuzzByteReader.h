#pragma once

#include <cstddef>
#include <cstdint>

// The fuzzer's input read as a stream of choices: past its end every byte
// reads 0, so any input drives a whole run.
class FuzzByteReader
{
public:
    FuzzByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool AtEnd() const noexcept { return position_ >= size_; }
    uint8_t Byte() noexcept { return position_ < size_ ? data_[position_++] : 0; }
    // 0 .. limit - 1.
    int32_t Below(int32_t limit) noexcept { return int32_t(Byte()) % limit; }
    bool Chance(int32_t percent) noexcept { return Below(100) < percent; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};
