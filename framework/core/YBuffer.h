#pragma once

#include <cstdint>

#include "framework/core/YRefCountedObject.h"

// A block of bytes, owned or borrowed.
struct YMemoryBlock
{
    static constexpr uint8_t kBorrowed = 1;
    uint8_t* bytes = nullptr;
    int32_t size = 0;
    uint8_t flags = 0;
};

// The target becomes an owned copy of the source's bytes.
void CopyMemoryBlock(YMemoryBlock& target, const YMemoryBlock& source);
// Frees the bytes unless borrowed.
void FreeMemoryBlock(YMemoryBlock& block) noexcept;
// Frees owned bytes, then refers to the given bytes without owning them.
void BorrowMemoryBlock(YMemoryBlock& block, const void* bytes, int32_t size) noexcept;
// Reallocates the bytes to the size (a borrowed block becomes an owned copy).
void ResizeMemoryBlock(YMemoryBlock& block, int32_t size);

struct YBufferData
{
    int32_t references = 1;
    YMemoryBlock block;
    ~YBufferData() { FreeMemoryBlock(block); }
};

// A reference-counted byte buffer; copies share, a write copies first.
// A buffer that borrows bytes (a literal, a string's units) is valid only while
// their owner lives unchanged.
class YBuffer : public YRefCountedObject<YBufferData>
{
public:
    YBuffer();
    YBuffer(const void* bytes, int32_t size); // owned copy
    static YBuffer Borrowing(const void* bytes, int32_t size);

    const uint8_t* Bytes() const noexcept { return data_->block.bytes; }
    int32_t Size() const noexcept { return data_->block.size; }
    bool IsBorrowed() const noexcept { return (data_->block.flags & YMemoryBlock::kBorrowed) != 0; }

    // Writable bytes: the data is made private (copy-on-write) and owned first.
    uint8_t* MutableBytes();
    // Makes the data private and resizes it; new bytes are undefined.
    void Resize(int32_t size);
    void Borrow(const void* bytes, int32_t size);

protected:
    void MakePrivate();
};

// A buffer of units of type T (char for 8-bit text, char16_t for UTF-16).
template <class T>
class YBufferT : public YBuffer
{
public:
    YBufferT() = default;
    YBufferT(const T* units, int32_t count) : YBuffer(units, count * int32_t(sizeof(T))) {}
    explicit YBufferT(const YBuffer& bytes) : YBuffer(bytes) {}
    static YBufferT Borrowing(const T* units, int32_t count)
    {
        YBufferT result;
        result.Borrow(units, count * int32_t(sizeof(T)));
        return result;
    }

    const T* Data() const noexcept { return reinterpret_cast<const T*>(Bytes()); }
    T* MutableData() { return reinterpret_cast<T*>(MutableBytes()); }
    int32_t Count() const noexcept { return Size() / int32_t(sizeof(T)); }
};

using YCHARBuffer = YBufferT<char>;
using YWCHARBuffer = YBufferT<char16_t>;
