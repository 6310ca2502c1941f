#include "framework/core/YBuffer.h"

#include <cstdlib>
#include <cstring>

#include "framework/core/YException.h"

void CopyMemoryBlock(YMemoryBlock& target, const YMemoryBlock& source)
{
    YMemoryBlock copy;
    if (source.size > 0)
    {
        copy.bytes = static_cast<uint8_t*>(std::malloc(size_t(source.size)));
        if (!copy.bytes)
            YThrowOutOfMemory();
        std::memcpy(copy.bytes, source.bytes, size_t(source.size));
        copy.size = source.size;
    }
    FreeMemoryBlock(target);
    target = copy;
}

void FreeMemoryBlock(YMemoryBlock& block) noexcept
{
    if (!(block.flags & YMemoryBlock::kBorrowed))
        std::free(block.bytes);
    block = YMemoryBlock();
}

void BorrowMemoryBlock(YMemoryBlock& block, const void* bytes, int32_t size) noexcept
{
    FreeMemoryBlock(block);
    block.bytes = static_cast<uint8_t*>(const_cast<void*>(bytes));
    block.size = size;
    block.flags = YMemoryBlock::kBorrowed;
}

void ResizeMemoryBlock(YMemoryBlock& block, int32_t size)
{
    if (size < 0)
        size = 0;
    if (block.flags & YMemoryBlock::kBorrowed)
    {
        auto* owned = static_cast<uint8_t*>(std::malloc(size_t(size ? size : 1)));
        if (!owned)
            YThrowOutOfMemory();
        std::memcpy(owned, block.bytes, size_t(size < block.size ? size : block.size));
        block.bytes = owned;
        block.size = size;
        block.flags = 0;
        return;
    }
    auto* grown = static_cast<uint8_t*>(std::realloc(block.bytes, size_t(size ? size : 1)));
    if (!grown)
        YThrowOutOfMemory();
    block.bytes = grown;
    block.size = size;
}

YBuffer::YBuffer() : YRefCountedObject(new YBufferData) {}

YBuffer::YBuffer(const void* bytes, int32_t size) : YBuffer()
{
    YMemoryBlock source;
    source.bytes = static_cast<uint8_t*>(const_cast<void*>(bytes));
    source.size = size;
    CopyMemoryBlock(data_->block, source);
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
    auto* copy = new YBufferData;
    try
    {
        CopyMemoryBlock(copy->block, data_->block);
    }
    catch (...)
    {
        delete copy;
        throw;
    }
    --data_->references;
    data_ = copy;
}

uint8_t* YBuffer::MutableBytes()
{
    MakePrivate();
    if (IsBorrowed())
        ResizeMemoryBlock(data_->block, data_->block.size);
    return data_->block.bytes;
}

void YBuffer::Resize(int32_t size)
{
    MakePrivate();
    ResizeMemoryBlock(data_->block, size);
}

void YBuffer::Borrow(const void* bytes, int32_t size)
{
    MakePrivate();
    BorrowMemoryBlock(data_->block, bytes, size);
}
