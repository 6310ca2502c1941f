#include "framework/platform/XMLLineCapture.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "framework/core/PlainASCII.h"
#include "framework/core/YMemory.h"

#include "framework/core/YException.h"

namespace
{
// Documents are read whole mostly: room for a small one at once.
constexpr int32_t kFirstReserve = 64 * 1024;
} // namespace

XMLLineCapture::XMLLineCapture(TextReadBuffer& buffer) noexcept : buffer_(buffer), source_(buffer.stream) {}

XMLLineCapture::~XMLLineCapture()
{
    YRelease(data_);
}

bool XMLLineCapture::FetchLine()
{
    if (ended_)
        return false;
    int32_t end = 0;
    for (;;)
    {
        // Each byte is looked at as soon as it is read: a refused one stops
        // the capture before any read the line reader would not make.
        scanned_ += PlainASCIIRun(reinterpret_cast<const uint8_t*>(data_) + scanned_, size_ - scanned_);
        if (scanned_ < size_)
        {
            if (data_[scanned_] != '\n')
            {
                ended_ = true;
                return false;
            }
            end = ++scanned_;
            break;
        }
        // The codec's reader refills only an exhausted buffer, as here
        // (TextReadBuffer::Refill), and the end is kept for the replay too.
        // Read straight into the block, with the reader's request.
        const int32_t capacity = buffer_.Capacity();
        if (capacity_ - size_ < capacity)
        {
            // Grown fourfold: a megabyte document is copied little on the way.
            const int64_t grown64 =
                int64_t(capacity_) * 4 > kFirstReserve + capacity ? int64_t(capacity_) * 4 : kFirstReserve + capacity;
            if (grown64 > int64_t(INT32_MAX))
                YThrowOutOfMemory();
            const auto grown = int32_t(grown64);
            data_ = static_cast<char*>(YReallocate(data_, size_t(grown)));
            capacity_ = grown;
        }
        const int32_t got = source_ ? source_->Read(data_ + size_, capacity) : 0;
        const int32_t filled = got <= 0 ? 0 : got < capacity ? got : capacity;
        size_ += filled;
        try
        {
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
            if (available_ == size_)
                return false;
            end = size_;
            break;
        }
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
    std::memcpy(bytes, data_ + replayed_, size_t(n));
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
