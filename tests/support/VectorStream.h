#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A stream over vectors that offers only Read and Write (Base is YStreamBase
// or YStream, whose other operations then show their defaults). Reads hand
// out at most maxRead bytes at a time.
template <class Base>
class VectorStream : public Base
{
public:
    explicit VectorStream(Bytes data = {}, int32_t maxRead = INT32_MAX) : data_(std::move(data)), maxRead_(maxRead) {}

    void Write(const void* bytes, int32_t count) override
    {
        const auto* source = static_cast<const uint8_t*>(bytes);
        written.insert(written.end(), source, source + count);
        writeSizes.push_back(count);
    }
    int32_t Read(void* bytes, int32_t count) override
    {
        readSizes.push_back(count);
        const int32_t got = std::min({count, maxRead_, int32_t(data_.size() - position_)});
        if (got > 0)
            std::memcpy(bytes, data_.data() + position_, size_t(got));
        position_ += size_t(got);
        return got;
    }

    Bytes written;
    std::vector<int32_t> writeSizes;
    std::vector<int32_t> readSizes;

private:
    Bytes data_;
    int32_t maxRead_;
    size_t position_ = 0;
};
