#include "framework/platform/XMLLineCapture.h"

#include <cstring>
#include <new>

#include "framework/core/YException.h"

namespace
{
// No byte of 0x80 and above, 0 or carriage return: eight bytes at a time.
bool IsTakenLine(const uint8_t* bytes, int32_t count) noexcept
{
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    const auto zeroBytes = [](uint64_t word) { return (word - kOnes) & ~word & kHighBits; };
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        if (((word & kHighBits) | zeroBytes(word) | zeroBytes(word ^ (13 * kOnes))) != 0)
            return false;
    }
    for (; i < count; ++i)
        if (bytes[i] >= 0x80 || bytes[i] == 0 || bytes[i] == 13)
            return false;
    return true;
}
// Documents are read whole mostly: room for a small one at once.
constexpr size_t kFirstReserve = 64 * 1024;
} // namespace

XMLLineCapture::XMLLineCapture(TextReadBuffer& buffer) noexcept : buffer_(buffer), source_(buffer.stream) {}

bool XMLLineCapture::FetchLine()
{
    if (ended_)
        return false;
    int32_t end = 0;
    for (;;)
    {
        const auto size = int32_t(data_.size());
        if (const void* found = std::memchr(data_.data() + scanned_, '\n', size_t(size - scanned_)))
        {
            end = int32_t(static_cast<const char*>(found) - data_.data()) + 1;
            scanned_ = end;
            break;
        }
        scanned_ = size;
        // The codec's reader refills only an exhausted buffer, as here
        // (TextReadBuffer::Refill), and the end is kept for the replay too.
        const int32_t capacity = buffer_.Capacity();
        const int32_t got = source_ ? source_->Read(buffer_.bytes.Bytes(), capacity) : 0;
        const int32_t filled = got <= 0 ? 0 : got < capacity ? got : capacity;
        try
        {
            if (data_.capacity() - data_.size() < size_t(filled))
                data_.reserve(data_.size() < kFirstReserve ? kFirstReserve : 2 * data_.size());
            data_.append(reinterpret_cast<const char*>(buffer_.bytes.Bytes()), size_t(filled));
            chunks_.push_back(got <= 0 ? got : filled);
        }
        catch (const std::bad_alloc&)
        {
            YThrowOutOfMemory();
        }
        buffer_.filled = 0;
        buffer_.position = 0;
        if (got <= 0)
        {
            ended_ = true;
            if (available_ == size)
                return false;
            end = size;
            break;
        }
    }
    if (!IsTakenLine(reinterpret_cast<const uint8_t*>(data_.data()) + available_, end - available_))
    {
        ended_ = true;
        return false;
    }
    available_ = end;
    return true;
}

void XMLLineCapture::Rewind() noexcept
{
    buffer_.stream = this;
    buffer_.filled = 0;
    buffer_.position = 0;
    replayChunk_ = 0;
    replayOffset_ = 0;
    replayed_ = 0;
}

int32_t XMLLineCapture::Read(void* bytes, int32_t count)
{
    if (replayChunk_ >= chunks_.size())
        return source_ ? source_->Read(bytes, count) : 0;
    const int32_t chunk = chunks_[replayChunk_];
    if (chunk <= 0)
    {
        ++replayChunk_; // the end, as the stream reported it
        return chunk;
    }
    const int32_t left = chunk - replayOffset_;
    const int32_t n = left < count ? left : count;
    std::memcpy(bytes, data_.data() + replayed_, size_t(n));
    replayed_ += n;
    replayOffset_ += n;
    if (replayOffset_ == chunk)
    {
        ++replayChunk_;
        replayOffset_ = 0;
    }
    return n;
}

void XMLLineCapture::Write(const void*, int32_t)
{
    YThrowNotImplemented("Write");
}
