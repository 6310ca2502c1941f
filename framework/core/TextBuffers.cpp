/*
 * Moves bytes between streams and the codecs' buffers. When reading, the bytes from position to
 * filled are unread: Refill replaces an exhausted buffer, MakeAvailable gathers a whole multi-byte
 * unit, and the TextReader functions turn a false result into an exception. When writing, bytes
 * collect until WritePending sends them.
 */
#include "framework/core/TextBuffers.h"

#include <cstring>

#include "framework/core/YException.h"

namespace
{
[[noreturn]] void ThrowNoMoreData()
{
    YThrowUntranslated("No more data in source stream.", YExceptionCode::StreamData);
}
} // namespace

bool TextReadBuffer::Refill()
{
    if (position < filled)
        return true;
    filled = 0;
    position = 0;
    const int32_t got = stream ? stream->Read(bytes.Bytes(), Capacity()) : 0;
    if (got <= 0)
        return false;
    filled = got < Capacity() ? got : Capacity();
    return true;
}

bool TextReadBuffer::MakeAvailable(int32_t count)
{
    int32_t available = filled - position;
    if (available >= count)
        return true;
    // A buffer smaller than one unit of its codec grows to hold it.
    if (Capacity() < count)
        bytes.Resize(count);
    // The unread tail moves to the front so that the unit is contiguous: with capacity 4, position
    // 3 and count 2, one byte moves and up to 3 are read behind it.
    if (available > 0)
        std::memmove(bytes.Bytes(), bytes.Bytes() + position, size_t(available));
    else
        available = 0;
    position = 0;
    filled = available;
    // A stream may hand out fewer bytes than asked; read until the unit is whole.
    while (filled < count)
    {
        const int32_t room = Capacity() - filled;
        const int32_t got = stream ? stream->Read(bytes.Bytes() + filled, room) : 0;
        if (got <= 0)
            return false;
        filled += got < room ? got : room;
    }
    return true;
}

void TextWriteBuffer::WritePending()
{
    if (pending > 0)
    {
        // pending is cleared only after the write returns, so an exception leaves the bytes
        // waiting.
        stream->Write(bytes.Bytes(), pending);
        pending = 0;
    }
}

void TextWriteBuffer::MakeRoomSlow(int32_t count)
{
    // Writing first frees the whole capacity; the block grows only when count exceeds even that.
    WritePending();
    if (Capacity() < count)
        bytes.Resize(count);
}

void TextReaderFill(TextReadBuffer& buffer)
{
    if (!buffer.Refill())
        ThrowNoMoreData();
}

void TextReaderEnsure(TextReadBuffer& buffer, int32_t count)
{
    if (!buffer.MakeAvailable(count))
        ThrowNoMoreData();
}
