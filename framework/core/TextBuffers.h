#pragma once

#include <cstdint>

#include "framework/core/PlainASCII.h"
#include "framework/core/YBuffer.h"
#include "framework/core/YStreamBase.h"
#include "framework/core/YString.h"

// The byte buffer of a text reader: bytes read ahead from the source stream
// and handed out to a codec one at a time. Used by one thread at a time.
struct TextReadBuffer
{
    YStreamBase* stream = nullptr;
    YMemoryBlock bytes;   // its size is the capacity
    int32_t filled = 0;   // bytes valid
    int32_t position = 0; // next byte to hand out

    int32_t Capacity() const noexcept { return bytes.Size(); }

    // Refills an exhausted buffer from the stream; false when the stream gives none.
    bool Refill();
    // Makes at least count bytes available after the position; false when the
    // stream ends first (the bytes that did arrive stay in the buffer).
    bool MakeAvailable(int32_t count);

    // The next byte, refilling as needed; false at the end of the stream.
    bool TakeByte(uint8_t& byte)
    {
        if (position >= filled && !Refill())
            return false;
        byte = bytes.Bytes()[position++];
        return true;
    }
};

// The byte buffer of a text writer: encoded bytes waiting to be written to the
// target stream. Used by one thread at a time.
struct TextWriteBuffer
{
    YStreamBase* stream = nullptr;
    YMemoryBlock bytes;  // its size is the capacity
    int32_t pending = 0; // bytes waiting

    int32_t Capacity() const noexcept { return bytes.Size(); }

    // Writes the pending bytes to the stream.
    void WritePending();

    void PutByte(uint8_t byte)
    {
        MakeRoom(1);
        bytes.Bytes()[pending++] = byte;
    }
    // Puts the bytes (units) below 0x80 that the bytes (units) start with,
    // exactly as PutByte would put them one by one; returns how many.
    int32_t PutASCIIPrefix(const uint8_t* data, int32_t count) { return PutPrefix(data, count, CopyASCIIPrefix); }
    int32_t PutASCIIPrefix(const YChar* units, int32_t count) { return PutPrefix(units, count, NarrowASCIIPrefix); }
    // One UTF-16 unit, low byte first; both bytes always land in one write.
    void PutUnit(YChar unit)
    {
        MakeRoom(2);
        uint8_t* target = bytes.Bytes() + pending;
        target[0] = uint8_t(unit & 0xFF);
        target[1] = uint8_t(unit >> 8);
        pending += 2;
    }

private:
    void MakeRoom(int32_t count)
    {
        if (pending + count > Capacity())
            MakeRoomSlow(count);
    }
    void MakeRoomSlow(int32_t count);
    // The buffer is written out only when a byte finds it full.
    template <class Unit, class Copy>
    int32_t PutPrefix(const Unit* source, int32_t count, Copy copy)
    {
        int32_t done = 0;
        while (done < count && source[done] < 0x80)
        {
            MakeRoom(1);
            const int32_t room = Capacity() - pending;
            const int32_t n = count - done < room ? count - done : room;
            const int32_t copied = copy(source + done, n, bytes.Bytes() + pending);
            pending += copied;
            done += copied;
            if (copied < n)
                break;
        }
        return done;
    }
};

// Refills an exhausted read buffer; throws "No more data in source stream."
// (code 256) when the stream gives none.
void TextReaderFill(TextReadBuffer& buffer);
// Makes count bytes available after the position, moving the rest to the front;
// throws "No more data in source stream." when the stream ends first.
void TextReaderEnsure(TextReadBuffer& buffer, int32_t count);
