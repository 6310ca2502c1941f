/*
 * Builds the exact reads on one loop, ReadAvailable, which asks the stream again until the count
 * is met or nothing more comes. ReadExactly turns a shortfall into an exception, so the integer
 * readers below it never assemble a value from missing bytes.
 */
#include "framework/platform/StreamReading.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "framework/core/YStreamBase.h"

int64_t ReadAvailable(YStream& stream, void* bytes, int64_t count)
{
    auto* target = static_cast<uint8_t*>(bytes);
    int64_t total = 0;
    while (total < count)
    {
        // Read may return less than asked, and one request is capped at INT32_MAX bytes to fit its
        // 32-bit count.
        const int32_t got = stream.Read(target + total, int32_t(std::min<int64_t>(count - total, INT32_MAX)));
        if (got <= 0)
            break;
        total += got;
    }
    return total;
}

void ReadExactly(YStream& stream, void* bytes, int64_t count)
{
    if (ReadAvailable(stream, bytes, count) < count)
        ThrowStreamReadError();
}

uint8_t ReadUInt8(YStream& stream)
{
    uint8_t value;
    ReadExactly(stream, &value, 1);
    return value;
}

uint16_t ReadUInt16LE(YStream& stream)
{
    uint8_t bytes[2];
    ReadExactly(stream, bytes, 2);
    return uint16_t(bytes[0] | bytes[1] << 8);
}

int32_t ReadInt32LE(YStream& stream)
{
    uint8_t bytes[4];
    ReadExactly(stream, bytes, 4);
    // Widened to unsigned before shifting, so a top byte of 0x80 or more does not shift into the
    // sign bit of an int.
    return int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
}

bool StreamHoldsFewerThan(YStream& stream, int64_t count)
{
    try
    {
        return stream.GetSize() - stream.GetPosition() < count;
    }
    catch (const YException&)
    {
        return false; // a stream that does not know its size
    }
}
