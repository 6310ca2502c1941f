#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YStream.h"
#include "tests/support/VectorStream.h"
#include "tests/support/YExceptionTesting.h"

// Every operation but Read and Write shows the interface's defaults.
using PlainStream = VectorStream<YStream>;

inline Bytes ContentsOf(YMemoryStream& stream)
{
    const int64_t position = stream.GetPosition();
    stream.Seek(0, YStream::kSeekFromStart);
    Bytes bytes(size_t(stream.GetSize()));
    stream.Read(bytes.data(), int32_t(bytes.size()));
    stream.Seek(position, YStream::kSeekFromStart);
    return bytes;
}

inline void WriteBytes(YStream& stream, const Bytes& bytes)
{
    stream.Write(bytes.data(), int32_t(bytes.size()));
}

// Reads one line chunk into a buffer of the given size per expected pair of
// text and result; the text must end in a NUL written by the stream.
inline void ExpectLineChunks(YStream& stream, int32_t size, const std::vector<std::pair<std::string, int>>& chunks)
{
    for (const auto& [text, result] : chunks)
    {
        char buffer[256];
        std::memset(buffer, 'Z', sizeof(buffer));
        EXPECT_EQ(stream.ReadLineChunk(buffer, size), result);
        EXPECT_EQ(std::string(buffer, text.size() + 1), text + '\0');
    }
}
