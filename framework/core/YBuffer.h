#pragma once

#include <cstdint>
#include <variant>

#include "framework/core/YRefCountedObject.h"

// Bytes that belong to someone else, who keeps them alive while they are in
// use. Never freed here.
struct YBorrowedBytes
{
    uint8_t* bytes = nullptr;
    int32_t size = 0;
};

// A block of bytes of its own, from the framework's allocator, freed with it.
class YMemoryBlock
{
public:
    YMemoryBlock() noexcept = default;
    YMemoryBlock(YMemoryBlock&& other) noexcept;
    YMemoryBlock& operator=(YMemoryBlock&& other) noexcept;
    YMemoryBlock(const YMemoryBlock&) = delete;
    YMemoryBlock& operator=(const YMemoryBlock&) = delete;
    ~YMemoryBlock() { Free(); }

    uint8_t* Bytes() const noexcept { return bytes_; }
    int32_t Size() const noexcept { return size_; }

    // Becomes a copy of the bytes (empty for a size of 0 or less); unchanged
    // when the allocation fails.
    void CopyFrom(const void* bytes, int32_t size);
    // Resizes to the size, keeping the bytes up to it (new bytes are
    // undefined); unchanged when the allocation fails.
    void Resize(int32_t size);
    // Frees the bytes; the block becomes empty.
    void Free() noexcept;

private:
    uint8_t* bytes_ = nullptr;
    int32_t size_ = 0;
};

// The bytes of a buffer: a block of its own or borrowed bytes.
class YBufferBytes
{
public:
    uint8_t* Bytes() const noexcept;
    int32_t Size() const noexcept;
    bool IsBorrowed() const noexcept { return std::holds_alternative<YBorrowedBytes>(held_); }

    // Frees an owned block, then refers to the bytes without owning them.
    void Borrow(const void* bytes, int32_t size) noexcept;
    // Frees an owned block, then owns the given one.
    void Own(YMemoryBlock&& block) noexcept;
    // Becomes an owned copy of the bytes; unchanged when the allocation fails.
    void CopyFrom(const void* bytes, int32_t size);
    // Resizes, keeping the bytes up to the size; borrowed bytes become an
    // owned copy. Unchanged when the allocation fails.
    void Resize(int32_t size);
    // Borrowed bytes become an owned copy; owned ones stay.
    void MakeOwned();

private:
    std::variant<YMemoryBlock, YBorrowedBytes> held_;
};

struct YBufferData
{
    int32_t references = 1;
    YBufferBytes bytes;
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

    const uint8_t* Bytes() const noexcept { return data_->bytes.Bytes(); }
    int32_t Size() const noexcept { return data_->bytes.Size(); }
    bool IsBorrowed() const noexcept { return data_->bytes.IsBorrowed(); }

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
