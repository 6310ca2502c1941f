/*
 * Implements the memory stream on a shared, reference-counted block. Block::PrepareChange runs
 * ahead of changes to the bytes, either directly or through Grow, so other holders of the block
 * never see them. Write grows through Reserve and Grow, while SetData, AttachBuffer, ShareData and
 * Clear replace the block and reset the position. The block's size is the capacity; size_ counts
 * the bytes in use and position_ stays within 0 to size_.
 */
#include "framework/platform/YMemoryStream.h"

#include <algorithm>
#include <cstring>

#include "framework/core/YException.h"

namespace
{
constexpr int32_t kMaxPowerOfTwoCapacity = int32_t(1) << 30;

// The capacity for a request: exact for the first block, then at least
// doubling (the smallest power of two >= n from 3 bytes on); never shrinking.
int32_t GrownCapacity(int32_t capacity, int32_t requested) noexcept
{
    // A first request is met exactly, and later ones round up: capacity 0 and request 5 give 5,
    // capacity 5 and request 6 give 8, capacity 8 and request 3 stay at 8.
    if (capacity == 0)
        return requested;
    int32_t grown = requested;
    // Above 2^30 the next power of two does not fit in int32_t, so such a request is taken as it
    // is.
    if (requested >= 3 && requested <= kMaxPowerOfTwoCapacity)
    {
        grown = 1;
        while (grown < requested)
            grown <<= 1;
    }
    return std::max(capacity, grown);
}
} // namespace

void YMemoryStream::Block::PrepareChange(bool mayWriteBorrowed)
{
    // With one holder and mayWriteBorrowed set, neither branch runs and writes go straight into
    // the memory given to SetData.
    if (data_->references > 1)
        MakePrivate(); // the private copy is owned
    else if (!mayWriteBorrowed)
        data_->bytes.MakeOwned();
}

YMemoryStream::YMemoryStream() = default;

YMemoryStream::~YMemoryStream() = default;

void YMemoryStream::Grow(int32_t requested)
{
    // Must come before Memory() is taken, because a private copy replaces the block that the
    // reference would point into.
    block_.PrepareChange(mayWriteBorrowed_);
    YBufferBytes& memory = block_.Memory();
    const int32_t capacity = GrownCapacity(memory.Size(), requested);
    if (capacity != memory.Size())
        memory.Resize(capacity); // borrowed bytes become an owned copy
}

void YMemoryStream::Write(const void* bytes, int32_t count)
{
    if (count < 0)
        YThrowUntranslated("Trying to write a block of negative size.");
    if (count == 0)
        return;
    block_.PrepareChange(mayWriteBorrowed_);
    // Compares by subtraction because position_ + count could overflow int32_t; past this test the
    // sum is in range.
    if (count > INT32_MAX - position_)
        YThrowOutOfMemory();
    // Overwriting inside the data keeps the size. With size 10, position 8 and count 4, 12 bytes
    // are needed, so a 10-byte block grows to 16 and size and position both become 12.
    const int32_t needed = std::max(size_, position_ + count);
    if (block_.Size() < needed)
        Reserve(needed);
    std::memmove(block_.Memory().Bytes() + position_, bytes, size_t(count));
    position_ += count;
    size_ = std::max(size_, position_);
}

int32_t YMemoryStream::Read(void* bytes, int32_t count)
{
    if (count < 0)
        YThrowUntranslated("Trying to read a block of negative size.");
    if (count == 0)
        return 0;
    const int32_t available = std::min(count, size_ - position_);
    if (available <= 0)
        return 0;
    std::memcpy(bytes, block_.Bytes() + position_, size_t(available));
    position_ += available;
    return available;
}

// Copies up to size - 1 bytes and a terminator, dropping every CR and consuming the LF. With size
// 3, "abcd\n" comes back as "ab" and "cd", both kLineContinues, then as an empty kLineComplete.
int YMemoryStream::ReadLineChunk(char* buffer, int32_t size)
{
    if (size < 0)
        YThrowUntranslated("Trying to read a string of negative size.");
    if (size == 0)
        return kLineComplete;
    // There is room for the terminator only, so nothing is consumed.
    if (size == 1)
    {
        buffer[0] = 0;
        return kLineContinues;
    }
    if (position_ >= size_)
    {
        buffer[0] = 0;
        return kEndOfStream;
    }
    const uint8_t* data = block_.Bytes();
    int32_t stored = 0;
    for (int32_t i = position_; i < size_; ++i)
    {
        const uint8_t byte = data[i];
        if (byte == 13)
            continue;
        if (byte == 10)
        {
            buffer[stored] = 0;
            position_ = i + 1;
            return kLineComplete;
        }
        buffer[stored++] = char(byte);
        if (stored == size - 1)
        {
            buffer[stored] = 0;
            position_ = i + 1;
            return kLineContinues;
        }
    }
    // The data ended without an LF: the rest counts as a complete line, and the next call reports
    // kEndOfStream.
    buffer[stored] = 0;
    position_ = size_;
    return kLineComplete;
}

void YMemoryStream::Seek(int64_t offset, int origin)
{
    // Kept in 64 bits so that the additions below cannot overflow before the clamp. An offset of
    // 0xFFFFFFFF counts as -1.
    const int64_t low = int32_t(uint32_t(uint64_t(offset)));
    int64_t target;
    switch (origin)
    {
    case kSeekFromStart:
        target = low;
        break;
    case kSeekFromCurrent:
        target = position_ + low;
        break;
    case kSeekFromEnd:
        target = size_ + low;
        break;
    default:
        YThrowUntranslated("Invalid seek origin.", YExceptionCode::InvalidArgument);
    }
    position_ = int32_t(std::clamp<int64_t>(target, 0, size_));
}

void YMemoryStream::SetData(void* bytes, int32_t length)
{
    if (length < 0)
        length = 0;
    // Borrowing into a fresh block leaves the old one intact for others that share it.
    Block fresh;
    fresh.Memory().Borrow(bytes, length);
    block_ = fresh;
    mayWriteBorrowed_ = true;
    size_ = length;
    position_ = 0;
}

void YMemoryStream::AttachBuffer(const YBuffer& buffer)
{
    static_cast<YBuffer&>(block_) = buffer;
    // The buffer may itself borrow its bytes, so the first change must copy them even when this
    // stream is the sole holder.
    mayWriteBorrowed_ = false;
    size_ = buffer.Size();
    position_ = 0;
}

void YMemoryStream::ShareData(const YMemoryStream& other)
{
    if (&other == this)
    {
        position_ = 0;
        return;
    }
    block_ = other.block_;
    // The permission to write borrowed bytes stays with the other stream; this one copies before
    // changing them.
    mayWriteBorrowed_ = false;
    size_ = other.size_;
    position_ = 0;
}

void YMemoryStream::Clear()
{
    block_ = Block();
    mayWriteBorrowed_ = false;
    size_ = 0;
    position_ = 0;
}

void YMemoryStream::Reserve(int32_t capacity)
{
    if (capacity < 0)
        capacity = 0;
    if (capacity == block_.Size())
        return;
    Grow(capacity);
    // A smaller capacity clips the data but not the block: Reserve(4) on an 8-byte block holding 6
    // bytes leaves size 4 and capacity 8.
    size_ = std::min(size_, capacity);
    position_ = std::min(position_, capacity);
}

void YMemoryStream::SetSize(int32_t size)
{
    if (size < 0)
        size = 0;
    if (size != block_.Size())
        Grow(size);
    size_ = size;
    position_ = std::min(position_, size);
}

void YMemoryStream::Compact()
{
    if (size_ == 0)
    {
        Clear();
        return;
    }
    if (size_ == block_.Size())
        return;
    block_.PrepareChange(mayWriteBorrowed_);
    block_.Memory().Resize(size_);
}
