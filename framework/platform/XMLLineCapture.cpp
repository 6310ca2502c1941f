#include "framework/platform/XMLLineCapture.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/core/PlainASCII.h"
#include "framework/core/YMemory.h"

#include "framework/core/YException.h"
#include "framework/platform/YStream.h"

namespace
{
// Documents are read whole mostly: room for a small one at once.
constexpr int32_t kFirstReserve = 64 * 1024;

// What is left to read of a stream that knows its size and position, up to a
// limit (a large file need not hold only the document, and a size a peer
// announces is no promise), else 0.
int64_t RemainingBytes(YStreamBase* source) noexcept
{
    constexpr int64_t kLimit = int64_t(16) << 20;
    auto* stream = dynamic_cast<YStream*>(source);
    if (!stream)
        return 0;
    const int64_t size = stream->GetKnownSize();
    if (size == YStream::kUnknownSize)
        return 0;
    try
    {
        const int64_t remaining = size - stream->GetPosition();
        return remaining < 0 ? 0 : remaining < kLimit ? remaining : kLimit;
    }
    catch (const YException&)
    {
        return 0; // the stream does not know its position
    }
}

#if defined(__SSE2__)
// The bytes of a block that a line leaves to the general parser (0, 0x80
// and up, carriage return), one bit each.
uint32_t RefusedBits(__m128i block) noexcept
{
    // 0 and the bytes from 0x80 on are the ones below 1 as signed bytes.
    return uint32_t(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpgt_epi8(_mm_set1_epi8(1), block), _mm_cmpeq_epi8(block, _mm_set1_epi8(13)))));
}
#endif

// The index of the first refused byte from start on, or size; sixty-four
// bytes at a time where it can (a document is nearly all plain ASCII).
int32_t FirstRefused(const uint8_t* bytes, int32_t start, int32_t size) noexcept
{
    int32_t i = start;
#if defined(__SSE2__)
    const auto load = [bytes](int32_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)); };
    for (; i + 64 <= size; i += 64)
    {
        const auto refused = [](__m128i v)
        { return _mm_or_si128(_mm_cmpgt_epi8(_mm_set1_epi8(1), v), _mm_cmpeq_epi8(v, _mm_set1_epi8(13))); };
        const __m128i any = _mm_or_si128(_mm_or_si128(refused(load(i)), refused(load(i + 16))),
                                         _mm_or_si128(refused(load(i + 32)), refused(load(i + 48))));
        if (_mm_movemask_epi8(any) != 0)
            break;
    }
    for (; i + 16 <= size; i += 16)
        if (const uint32_t refused = RefusedBits(load(i)))
            return i + std::countr_zero(refused);
#endif
    while (i < size && (IsPlainASCII(bytes[i]) || bytes[i] == '\n'))
        ++i;
    return i;
}

// The end of the last line that ends in the bytes start..stop-1 (after its
// line feed), or -1; sixteen bytes at a time from the end, where the last
// line feed of a document read in chunks mostly lies.
int32_t LastLineEnd(const uint8_t* bytes, int32_t start, int32_t stop) noexcept
{
    int32_t i = stop;
#if defined(__SSE2__)
    for (; i - 16 >= start; i -= 16)
    {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i - 16));
        if (const auto feeds = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(10)))))
            return i - 16 + 32 - std::countl_zero(feeds);
    }
#endif
    for (; i > start; --i)
        if (bytes[i - 1] == '\n')
            return i;
    return -1;
}

// The bytes from start up to the first refused one (with scanned set to
// it) or to the end; lineEnd becomes the end of the last complete line in
// them, when there is one.
int32_t ScanLines(const char* data, int32_t start, int32_t size, int32_t& lineEnd) noexcept
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(data);
    const int32_t stop = FirstRefused(bytes, start, size);
    if (const int32_t end = LastLineEnd(bytes, start, stop); end >= 0)
        lineEnd = end;
    return stop;
}
} // namespace

XMLLineCapture::XMLLineCapture(TextReadBuffer& buffer) noexcept : buffer_(buffer), source_(buffer.stream) {}

XMLLineCapture::~XMLLineCapture()
{
    YRelease(data_);
}

// Every complete line in the bytes read so far is made available at once;
// reading happens only when not one more line is complete, so the stream sees
// the reads it would see line by line.
bool XMLLineCapture::FetchLine()
{
    if (ended_)
        return false;
    int32_t end = available_;
    for (;;)
    {
        // Each byte is looked at as soon as it is read: a refused one stops
        // the capture before any read the line reader would not make.
        if (!refused_)
        {
            scanned_ = ScanLines(data_, scanned_, size_, end);
            refused_ = scanned_ < size_;
        }
        if (end > available_)
            break;
        if (refused_)
        {
            ended_ = true;
            return false;
        }
        // The codec's reader refills only an exhausted buffer, as here
        // (TextReadBuffer::Refill), and the end is kept for the replay too.
        // Read straight into the block, with the reader's request.
        const int32_t capacity = buffer_.Capacity();
        if (capacity_ - size_ < capacity + kReadablePadding)
        {
            // Grown fourfold: a megabyte document is copied little on the way.
            int64_t grown64 =
                int64_t(capacity_) * 4 > kFirstReserve + capacity ? int64_t(capacity_) * 4 : kFirstReserve + capacity;
            grown64 += kReadablePadding;
            if (capacity_ == 0)
                grown64 = std::max(grown64, RemainingBytes(source_) + capacity + kReadablePadding);
            if (grown64 > int64_t(INT32_MAX))
                YThrowOutOfMemory();
            const auto grown = int32_t(grown64);
            data_ = static_cast<char*>(YReallocate(data_, size_t(grown)));
            capacity_ = grown;
        }
        const int32_t got = source_ ? source_->Read(data_ + size_, capacity) : 0;
        const int32_t filled = got <= 0 ? 0 : got < capacity ? got : capacity;
        size_ += filled;
        std::memset(data_ + size_, 0, size_t(kReadablePadding));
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
