#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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

// The lines the stream interface promises for the bytes. Both readers end a
// line at a line feed and drop carriage returns. The default reader also ends
// one at a 0 byte, and gives a last piece without a line feed only when it
// holds some other byte. The memory stream keeps 0 bytes in the chunks it
// reads, so each chunk of a line reaches the text only up to its first 0 (a
// chunk holds at most kChunkBytes bytes), and it gives a last piece, even one
// of carriage returns only, as a line, unless the piece fills its chunks
// exactly with nothing after them and its text came out empty (its last read
// then finds the end; a carriage return after them is read as a piece that
// ends the line empty).
inline std::vector<YString> FuzzExpectedLines(const uint8_t* data, size_t size, bool memoryStream)
{
    constexpr size_t kChunkBytes = 255;
    std::vector<YString> lines;
    std::string stored;
    const auto textOf = [&]
    {
        YString line;
        for (size_t chunk = 0; chunk < stored.size(); chunk += kChunkBytes)
            line.AppendText(stored.substr(chunk, kChunkBytes).c_str()); // up to its first 0
        return line;
    };
    const auto endLine = [&]
    {
        lines.push_back(textOf());
        stored.clear();
    };
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] == 13)
            continue;
        if (data[i] == 10 || (data[i] == 0 && !memoryStream))
            endLine();
        else
            stored.push_back(char(data[i]));
    }
    const bool lastPiece = memoryStream ? size > 0 && data[size - 1] != 10 &&
                                              (stored.empty() || stored.size() % kChunkBytes != 0 ||
                                               !textOf().IsEmpty() || data[size - 1] == 13)
                                        : !stored.empty();
    if (lastPiece)
        endLine();
    return lines;
}

inline std::vector<YString> FuzzReadLines(YStream& stream)
{
    std::vector<YString> lines;
    YString line;
    while (stream.TryReadLine(line))
        lines.push_back(line);
    return lines;
}

// Feeds arbitrary bytes to the stream interface's line readers (the default
// and the memory stream's), which must give the lines promised for them and
// agree where the bytes hold no 0 and do not end in carriage returns alone,
// and to the hexadecimal stream.
inline void FuzzStreamLines(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return;
    FuzzByteSource plain(data, size);
    const std::vector<YString> plainLines = FuzzReadLines(plain);
    FuzzCheck(plainLines == FuzzExpectedLines(data, size, false), "the default reader's lines differ");

    YMemoryStream memory;
    memory.SetData(const_cast<uint8_t*>(data), int32_t(size)); // only read
    const std::vector<YString> memoryLines = FuzzReadLines(memory);
    FuzzCheck(memory.GetPosition() == int64_t(size), "lines did not reach the end");
    FuzzCheck(memoryLines == FuzzExpectedLines(data, size, true), "the memory stream's lines differ");

    size_t end = size; // before the carriage returns that end the bytes
    while (end > 0 && data[end - 1] == 13)
        --end;
    const bool sameLines =
        std::find(data, data + size, uint8_t(0)) == data + size && (end == size || (end > 0 && data[end - 1] != 10));
    FuzzCheck(!sameLines || plainLines == memoryLines, "the two line readers disagree");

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
