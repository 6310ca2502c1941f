#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "framework/platform/YHexaStream.h"
#include "framework/platform/YMemoryStream.h"
#include "fuzz/FuzzExpectations.h"

// A read-only stream with nothing but Read, so the interface's default line
// reading runs.
class FuzzByteSource : public YStream
{
public:
    FuzzByteSource(const uint8_t* data, size_t size) noexcept : data_(data), size_(size) {}

    int32_t Read(void* bytes, int32_t count) override
    {
        const size_t got = std::min(size_t(count > 0 ? count : 0), size_ - position_);
        if (got > 0)
            std::memcpy(bytes, data_ + position_, got);
        position_ += got;
        return int32_t(got);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// Feeds arbitrary bytes to the stream interface's line readers (the default
// and the memory stream's) and to the hexadecimal stream and text readers.
inline void FuzzStreamLines(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return;
    YString line;
    FuzzByteSource plain(data, size);
    while (plain.TryReadLine(line))
    {
    }

    YMemoryStream memory;
    memory.SetData(const_cast<uint8_t*>(data), int32_t(size)); // only read
    while (memory.TryReadLine(line))
    {
    }
    FuzzCheck(memory.GetPosition() == int64_t(size), "lines did not reach the end");

    const char* badDigit = "Invalid character to be converted to a number.";
    memory.Seek(0, YStream::kSeekFromStart);
    YHexaStream hexa(&memory);
    try
    {
        uint8_t bytes[300];
        while (hexa.Read(bytes, int32_t(sizeof(bytes))) == int32_t(sizeof(bytes)))
        {
        }
    }
    catch (const YException& e)
    {
        RethrowUnlessExpected(e, {badDigit});
    }

    YMemoryStream target;
    try
    {
        target.WriteHexText(
            YString::FromCHARBuffer(YCHARBuffer::Borrowing(reinterpret_cast<const char*>(data), int32_t(size))));
    }
    catch (const YException& e)
    {
        RethrowUnlessExpected(e, {badDigit});
    }
}
