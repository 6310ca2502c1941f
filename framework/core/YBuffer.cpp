/*
 * Stores bytes in three layers: YMemoryBlock owns one allocation, YBufferBytes holds such a block
 * or borrowed bytes, and YBuffer shares that through a reference count. Before a write,
 * MakePrivate detaches shared data and borrowed bytes become an owned copy, so neither other
 * holders nor the lender see the change. Copies are built aside and moved in last, which keeps the
 * old contents if allocation fails.
 */
#include "framework/core/YBuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "framework/core/YMemory.h"

YMemoryBlock::YMemoryBlock(YMemoryBlock&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0))
{
}

YMemoryBlock& YMemoryBlock::operator=(YMemoryBlock&& other) noexcept
{
    // Without this check a self-move would free the block and lose its bytes.
    if (this != &other)
    {
        Free();
        bytes_ = std::exchange(other.bytes_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void YMemoryBlock::CopyFrom(const void* bytes, int32_t size)
{
    // The old block is freed only after the copy is made, so the source may lie inside this very
    // block.
    YMemoryBlock copy;
    if (size > 0)
    {
        copy.bytes_ = static_cast<uint8_t*>(YAllocate(size_t(size)));
        std::memcpy(copy.bytes_, bytes, size_t(size));
        copy.size_ = size;
    }
    *this = std::move(copy);
}

void YMemoryBlock::Resize(int32_t size)
{
    if (size < 0)
        size = 0;
    bytes_ = static_cast<uint8_t*>(YReallocate(bytes_, size_t(size)));
    size_ = size;
}

void YMemoryBlock::Free() noexcept
{
    YRelease(bytes_);
    bytes_ = nullptr;
    size_ = 0;
}

uint8_t* YBufferBytes::Bytes() const noexcept
{
    if (const auto* borrowed = std::get_if<YBorrowedBytes>(&held_))
        return borrowed->bytes;
    return std::get<YMemoryBlock>(held_).Bytes();
}

int32_t YBufferBytes::Size() const noexcept
{
    if (const auto* borrowed = std::get_if<YBorrowedBytes>(&held_))
        return borrowed->size;
    return std::get<YMemoryBlock>(held_).Size();
}

void YBufferBytes::Borrow(const void* bytes, int32_t size) noexcept
{
    // The cast only fits the storage type; YBuffer::MutableBytes makes an owned copy before it
    // hands out a writable pointer.
    held_ = YBorrowedBytes{static_cast<uint8_t*>(const_cast<void*>(bytes)), size};
}

void YBufferBytes::Own(YMemoryBlock&& block) noexcept
{
    held_ = std::move(block);
}

void YBufferBytes::CopyFrom(const void* bytes, int32_t size)
{
    YMemoryBlock copy;
    copy.CopyFrom(bytes, size);
    Own(std::move(copy));
}

void YBufferBytes::Resize(int32_t size)
{
    if (auto* owned = std::get_if<YMemoryBlock>(&held_))
    {
        owned->Resize(size);
        return;
    }
    const YBorrowedBytes borrowed = std::get<YBorrowedBytes>(held_);
    YMemoryBlock copy;
    copy.Resize(size);
    // Growing 4 borrowed bytes to 10 copies 4 and leaves 6 undefined; shrinking 10 to 4 copies 4.
    const int32_t kept = std::min(copy.Size(), borrowed.size);
    if (kept > 0)
        std::memcpy(copy.Bytes(), borrowed.bytes, size_t(kept));
    Own(std::move(copy));
}

void YBufferBytes::MakeOwned()
{
    if (IsBorrowed())
        Resize(Size());
}

YBuffer::YBuffer() : YRefCountedObject(YMakeUnique<YBufferData>()) {}

YBuffer::YBuffer(const void* bytes, int32_t size) : YBuffer()
{
    data_->bytes.CopyFrom(bytes, size);
}

YBuffer YBuffer::Borrowing(const void* bytes, int32_t size)
{
    YBuffer result;
    result.Borrow(bytes, size);
    return result;
}

void YBuffer::MakePrivate()
{
    if (data_->references <= 1)
        return;
    // The old count drops only once the copy exists; the other holders keep the old data, and the
    // copy starts with one reference.
    auto copy = YMakeUnique<YBufferData>();
    copy->bytes.CopyFrom(Bytes(), Size());
    --data_->references;
    data_ = copy.release();
}

uint8_t* YBuffer::MutableBytes()
{
    // Detaching shared data already yields an owned copy; MakeOwned matters for an unshared buffer
    // that borrows.
    MakePrivate();
    data_->bytes.MakeOwned();
    return data_->bytes.Bytes();
}

void YBuffer::Resize(int32_t size)
{
    MakePrivate();
    data_->bytes.Resize(size);
}

void YBuffer::Borrow(const void* bytes, int32_t size)
{
    MakePrivate();
    data_->bytes.Borrow(bytes, size);
}
