// Memory streams: growth, sharing, lines and seeking.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/platform/YMemoryStream.h"
#include "tests/framework/platform/StreamTestSupport.h"

namespace
{
// Drives a stream that keeps its data in one memory block and checks the capacity, size, position
// and contents after each step. Writes and reads move one shared position, so the tests seek
// before they read back or overwrite. The later tests give the stream a block it did not allocate
// (a buffer's, another stream's or the caller's array) and check who sees a change. Errors are
// caught by ThrownBy and compared by message and code.
TEST(YMemoryStream, FirstWriteAllocatesExactlyThenCapacityDoubles)
{
    YMemoryStream stream;
    EXPECT_EQ(stream.GetCapacity(), 0);
    // With no block yet, the first write gets exactly what it needs: 10 bytes, not a rounded 16.
    WriteBytes(stream, Bytes(10, 1));
    EXPECT_EQ(stream.GetCapacity(), 10);
    // The eleventh byte does not fit in 10. The new capacity is 16, the first power of two that
    // holds 11, rather than 11 or 20.
    WriteBytes(stream, Bytes(1, 2));
    EXPECT_EQ(stream.GetCapacity(), 16);
    // 11 + 5 fills the 16 bytes exactly, which must not trigger growth.
    WriteBytes(stream, Bytes(5, 3));
    EXPECT_EQ(stream.GetCapacity(), 16);
    EXPECT_EQ(stream.GetSize(), 16);
    EXPECT_EQ(stream.GetPosition(), 16);
    EXPECT_TRUE(stream.IsEndOfStream());
}

TEST(YMemoryStream, WritesInsideTheDataOverwrite)
{
    YMemoryStream stream;
    WriteBytes(stream, {1, 2, 3, 4});
    stream.Seek(1, YStream::kSeekFromStart);
    WriteBytes(stream, {9, 9});
    EXPECT_EQ(stream.GetSize(), 4);
    // The position is 3 here, so this write straddles the end: the first 8 replaces the 4, the
    // second is appended and the size becomes 5.
    WriteBytes(stream, {8, 8});
    EXPECT_EQ(ContentsOf(stream), (Bytes{1, 9, 9, 8, 8}));

    uint8_t bytes[8];
    // Two of the five bytes are left, so a request for 8 gives 2. At the end a read returns 0 and
    // does not throw.
    stream.Seek(3, YStream::kSeekFromStart);
    EXPECT_EQ(stream.Read(bytes, 8), 2);
    EXPECT_EQ(stream.Read(bytes, 8), 0);
    EXPECT_EQ(stream.Read(bytes, 0), 0);
}

TEST(YMemoryStream, SeekClampsToTheData)
{
    YMemoryStream stream;
    WriteBytes(stream, Bytes(20, 0));
    struct Case
    {
        int64_t offset;
        int origin;
        int64_t position;
    };
    // The rows run in order on one stream of 20 bytes, and the fourth depends on the third: 16 + 3
    // = 19. In the last row an offset used in full would be clamped to 20; cut to 32 bits it gives
    // 7.
    const Case cases[] = {
        {-5, YStream::kSeekFromStart, 0},
        {1000, YStream::kSeekFromEnd, 20},
        {-4, YStream::kSeekFromEnd, 16},
        {3, YStream::kSeekFromCurrent, 19},
        {(int64_t(1) << 32) + 7, YStream::kSeekFromStart, 7}, // the low 32 bits count
    };
    for (const Case& c : cases)
    {
        stream.Seek(c.offset, c.origin);
        EXPECT_EQ(stream.GetPosition(), c.position) << c.offset;
    }
    // Offsets are clamped, but an unknown origin is an error even with an offset of 0.
    const Thrown thrown = ThrownBy([&] { stream.Seek(0, 3); });
    EXPECT_EQ(thrown.message, "Invalid seek origin.");
    EXPECT_EQ(thrown.code, 2);
}

TEST(YMemoryStream, NegativeSizesThrow)
{
    YMemoryStream stream;
    char buffer[4];
    EXPECT_EQ(ThrownBy([&] { stream.Write(buffer, -1); }).message, "Trying to write a block of negative size.");
    // The stream is empty, yet a negative size still throws instead of giving the 0 of a read at
    // the end.
    EXPECT_EQ(ThrownBy([&] { stream.Read(buffer, -1); }).message, "Trying to read a block of negative size.");
    const Thrown line = ThrownBy([&] { stream.ReadLineChunk(buffer, -1); });
    EXPECT_EQ(line.message, "Trying to read a string of negative size.");
    EXPECT_EQ(line.code, 0);
}

TEST(YMemoryStream, SharedBlocksAreCopiedBeforeAChange)
{
    const YBuffer buffer("abcd", 4);
    YMemoryStream stream;
    stream.AttachBuffer(buffer);
    // Equal pointers show that attaching shares the buffer's block without a copy. The write below
    // then has to copy it, or the buffer would read "Xbcd".
    EXPECT_EQ(stream.GetCurrentData(), buffer.Bytes());
    WriteBytes(stream, {'X'});
    EXPECT_EQ(std::memcmp(buffer.Bytes(), "abcd", 4), 0);
    EXPECT_EQ(ContentsOf(stream), (Bytes{'X', 'b', 'c', 'd'}));

    YMemoryStream other;
    other.ShareData(stream);
    // The write of 'X' left the first stream at position 1 while the new one starts at 0, hence
    // the minus 1.
    EXPECT_EQ(other.GetCurrentData(), stream.GetCurrentData() - 1);
    // A size change counts as a change too: without a copy of its own, the other stream would be
    // cut short.
    other.SetSize(2);
    EXPECT_EQ(ContentsOf(other), (Bytes{'X', 'b'}));
    EXPECT_EQ(stream.GetSize(), 4);
}

TEST(YMemoryStream, BytesBorrowedFromABufferAreNeverWritten)
{
    static const char literal[] = "read-only";
    YMemoryStream stream;
    // The borrowed bytes are static and outlive the temporary buffer, so the stream may go on
    // reading them. Writing needs a copy first, because changing a const array is undefined
    // behaviour.
    stream.AttachBuffer(YCHARBuffer::Borrowing(literal, 4)); // the buffer dies here
    WriteBytes(stream, {'R'});
    EXPECT_STREQ(literal, "read-only");
    EXPECT_EQ(ContentsOf(stream), (Bytes{'R', 'e', 'a', 'd'}));
}

TEST(YMemoryStream, SetDataWritesIntoTheCallersBytesWithinTheLength)
{
    uint8_t caller[4] = {1, 2, 3, 4};
    YMemoryStream stream;
    stream.SetData(caller, 4);
    WriteBytes(stream, {7, 7});
    EXPECT_EQ(caller[1], 7);
    stream.Seek(0, YStream::kSeekFromEnd);
    WriteBytes(stream, {5}); // beyond: the stream moves to a block of its own
    EXPECT_EQ(ContentsOf(stream), (Bytes{7, 7, 3, 4, 5}));
    EXPECT_EQ(caller[3], 4);
    // From here on the caller's array is out of play: the 0 written at the start goes to the
    // stream's own block and caller[0] keeps its 7.
    WriteBytes(stream, {6});
    stream.Seek(0, YStream::kSeekFromStart);
    WriteBytes(stream, {0});
    EXPECT_EQ(caller[0], 7);
}

TEST(YMemoryStream, ReserveSetSizeCompactAndClear)
{
    YMemoryStream stream;
    stream.SetSize(5);
    EXPECT_EQ(stream.GetCapacity(), 5);
    stream.SetSize(6);
    EXPECT_EQ(stream.GetCapacity(), 8);
    // Moves the position to 6, so that the clipping to 3 below can be seen.
    stream.Seek(0, YStream::kSeekFromEnd);
    stream.Reserve(3); // never shrinks the block, but clips size and position
    EXPECT_EQ(stream.GetCapacity(), 8);
    EXPECT_EQ(stream.GetSize(), 3);
    EXPECT_EQ(stream.GetPosition(), 3);
    // Compact cuts the block down to the size, from 8 to 3. On a cleared stream it has nothing to
    // do and the capacity stays 0.
    stream.Compact();
    EXPECT_EQ(stream.GetCapacity(), 3);
    stream.Clear();
    EXPECT_EQ(stream.GetCapacity(), 0);
    EXPECT_EQ(stream.GetSize(), 0);
    stream.Compact();
    EXPECT_EQ(stream.GetCapacity(), 0);
}

TEST(YMemoryStream, ReadsLineChunks)
{
    struct Case
    {
        Bytes data;
        int32_t size;
        std::vector<std::pair<std::string, int>> chunks;
    };
    // Each chunk pairs the text with the returned code: 0 for a finished line, 1 for a full
    // buffer, 2 for the end. The size includes the terminator, so 3 holds two characters. In the
    // third row the newline is still unread after "cd" and comes back as an empty chunk that
    // finishes the line.
    const Case cases[] = {
        {{'a', 13, 10, 'b'}, 256, {{"a", 0}, {"b", 0}, {"", 2}}},
        {{'a', 'b', 'c', 'd'}, 3, {{"ab", 1}, {"cd", 1}, {"", 2}}},
        {{'a', 'b', 'c', 'd', 10}, 3, {{"ab", 1}, {"cd", 1}, {"", 0}, {"", 2}}},
        {{'a', 0, 'b', 10}, 256, {{std::string("a\0b", 3), 0}, {"", 2}}}, // a NUL byte is kept
    };
    for (const Case& c : cases)
    {
        YMemoryStream stream;
        WriteBytes(stream, c.data);
        stream.Seek(0, YStream::kSeekFromStart);
        ExpectLineChunks(stream, c.size, c.chunks);
        EXPECT_EQ(stream.GetPosition(), stream.GetSize());
    }
    YMemoryStream stream;
    char buffer[1] = {'Z'};
    // With size 0 there is no room even for the terminator, so the buffer stays untouched. Size 1
    // holds just the terminator and reports a full buffer, although the stream is empty.
    EXPECT_EQ(stream.ReadLineChunk(buffer, 0), 0);
    EXPECT_EQ(buffer[0], 'Z');
    EXPECT_EQ(stream.ReadLineChunk(buffer, 1), 1);
    EXPECT_EQ(buffer[0], 0);
}
} // namespace
