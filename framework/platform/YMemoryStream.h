#pragma once

#include <cstdint>

#include "framework/core/YBuffer.h"
#include "framework/platform/YStream.h"

// A growable byte block with a read/write position. The bytes live in a
// shared, reference-counted block, so the stream can take over a YBuffer's or
// another memory stream's bytes without copying; it copies only before it
// changes shared bytes. Always open. One thread at a time.
class YMemoryStream : public YStream
{
public:
    YMemoryStream();
    YMemoryStream(const YMemoryStream&) = delete;
    YMemoryStream& operator=(const YMemoryStream&) = delete;
    ~YMemoryStream() override;

    void Write(const void* bytes, int32_t count) override;
    int32_t Read(void* bytes, int32_t count) override;
    // Unlike the default, a NUL byte does not end a line.
    int ReadLineChunk(char* buffer, int32_t size) override;
    // Works with the low 32 bits of the offset and clamps to 0..size; never fails
    // for a valid origin.
    void Seek(int64_t offset, int origin) override;
    int64_t GetPosition() override { return position_; }
    void Flush() override {}
    bool IsEndOfStream() override { return position_ >= size_; }
    int64_t GetSize() override { return size_; }
    bool IsOpen() override { return true; }

    // The byte at the position; valid until the next operation that changes
    // or moves the block.
    const uint8_t* GetCurrentData() const noexcept { return block_.Bytes() + position_; }
    int32_t GetCapacity() const noexcept { return block_.Size(); }

    // Takes the caller's bytes without copying: the caller keeps them alive
    // while the stream uses them, and writes within the length change them.
    // A write beyond the length moves the data to a block of the stream's own.
    void SetData(void* bytes, int32_t length);
    // Shares the buffer's block.
    void AttachBuffer(const YBuffer& buffer);
    // Shares the other stream's block.
    void ShareData(const YMemoryStream& other);
    // Starts a new empty block.
    void Clear();
    // Grows the block to at least capacity bytes (see the growth rule in the
    // source), then clips size and position to capacity.
    void Reserve(int32_t capacity);
    // Sets the size, growing the block as needed; added bytes are undefined.
    void SetSize(int32_t size);
    // Shrinks the block to exactly the size.
    void Compact();

private:
    // The block with the access a memory stream needs beyond YBuffer's own.
    class Block : public YBuffer
    {
    public:
        YBufferBytes& Memory() noexcept { return data_->bytes; }
        // Copy before change: a shared block is replaced by an owned copy, and
        // so are borrowed bytes that may not be written (a borrowing YBuffer's).
        void PrepareChange(bool mayWriteBorrowed);
    };

    void Grow(int32_t requested);

    Block block_;
    bool mayWriteBorrowed_ = false; // the bytes came from SetData
    int32_t size_ = 0;
    int32_t position_ = 0;
};
