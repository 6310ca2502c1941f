#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YStream.h"

using Bytes = std::vector<uint8_t>;

// A stream that offers only Read and Write (over vectors), so every other
// operation shows the interface's defaults.
class PlainStream : public YStream
{
public:
    explicit PlainStream(Bytes data = {}) : data_(std::move(data)) {}

    void Write(const void* bytes, int32_t count) override
    {
        const auto* source = static_cast<const uint8_t*>(bytes);
        written.insert(written.end(), source, source + count);
        writeSizes.push_back(count);
    }
    int32_t Read(void* bytes, int32_t count) override
    {
        readSizes.push_back(count);
        const int32_t got = std::min(count, int32_t(data_.size() - position_));
        std::memcpy(bytes, data_.data() + position_, size_t(got));
        position_ += size_t(got);
        return got;
    }

    Bytes written;
    std::vector<int32_t> writeSizes;
    std::vector<int32_t> readSizes;

private:
    Bytes data_;
    size_t position_ = 0;
};

struct Thrown
{
    std::string message;
    int32_t code = -1;
};

// The message and code of the YException the body throws (code -1: none).
template <class Body>
Thrown ThrownBy(Body&& body)
{
    try
    {
        body();
    }
    catch (const YException& e)
    {
        return {e.GetMessage().ToStdString(), e.GetCode()};
    }
    return {};
}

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
