// The compressed stream against plain zlib.
#include <gtest/gtest.h>

#include <zlib.h>

#include "framework/platform/YZLibStream.h"
#include "tests/framework/platform/StreamTestSupport.h"

namespace
{
// Text-like data that compresses, with some noise.
Bytes SampleData(size_t size)
{
    // The fixed seed makes each run see the same bytes. About one byte in sixteen, when the top
    // four bits of state are zero, is raw noise; the others are one of four neighbouring letters,
    // and that group moves on by one every seven bytes.
    Bytes data(size);
    uint32_t state = 12345;
    for (size_t i = 0; i < size; ++i)
    {
        state = state * 214013 + 2531011;
        data[i] = (state >> 28) == 0 ? uint8_t(state >> 16) : uint8_t('a' + (i / 7 + (state >> 30)) % 26);
    }
    return data;
}

// Pieces grow as 1, 4, 13, 40 and so on, with the last one cut to what is left. Empty data skips
// the loop, so all the output then comes from opening and finishing.
Bytes Deflated(const Bytes& data, int quality)
{
    YMemoryStream memory;
    YZLibStream zlib;
    zlib.Open(&memory, true, quality);
    // Uneven pieces, so that deflate sees several calls.
    size_t offset = 0;
    for (size_t piece = 1; offset < data.size(); piece = piece * 3 + 1)
    {
        const size_t count = std::min(piece, data.size() - offset);
        zlib.Write(data.data() + offset, int32_t(count));
        offset += count;
    }
    // While deflating, the position counts the uncompressed bytes taken in, not the bytes written
    // to memory.
    EXPECT_EQ(zlib.GetPosition(), int64_t(data.size()));
    // Finish has to come before Close, which throws on a deflating stream that is still
    // unfinished.
    zlib.Finish();
    zlib.Close();
    return ContentsOf(memory);
}

// Reads until a read comes back short, so pieceSize must be above zero. Data that is an exact
// multiple of pieceSize takes one more read, which returns 0.
Bytes Inflated(const Bytes& compressed, int32_t pieceSize = 10007)
{
    YMemoryStream memory;
    WriteBytes(memory, compressed);
    memory.Seek(0, YStream::kSeekFromStart);
    YZLibStream zlib;
    zlib.Open(&memory, false);
    Bytes data;
    Bytes piece(static_cast<size_t>(pieceSize));
    for (;;)
    {
        const int32_t got = zlib.Read(piece.data(), pieceSize);
        data.insert(data.end(), piece.begin(), piece.begin() + got);
        if (got < pieceSize)
            break;
    }
    EXPECT_EQ(zlib.GetPosition(), int64_t(data.size()));
    return data;
}

// The buffer has one spare byte, so a stream that inflates to one byte too many shows up as a
// wrong length, and size 0 still gives a real buffer. The length variable goes in as the capacity
// and comes back as the number of bytes produced.
Bytes PlainInflate(const Bytes& compressed, size_t size)
{
    Bytes data(size + 1);
    uLongf length = uLongf(data.size());
    EXPECT_EQ(uncompress(data.data(), &length, compressed.data(), uLong(compressed.size())), Z_OK);
    data.resize(length);
    return data;
}

Bytes PlainDeflate(const Bytes& data)
{
    // compressBound is the worst case for this input size, so compress2 cannot run out of room;
    // the excess is cut off afterwards.
    Bytes compressed(compressBound(uLong(data.size())));
    uLongf length = uLongf(compressed.size());
    EXPECT_EQ(compress2(compressed.data(), &length, data.data(), uLong(data.size()), 6), Z_OK);
    compressed.resize(length);
    return compressed;
}

// No Write happens here, yet Finish must still produce a complete stream that reads back as
// nothing.
TEST(YZLibStream, EmptyFinishedStreamIsAValidZLibStream)
{
    const Bytes empty = Deflated({}, 100);
    EXPECT_EQ(empty, (Bytes{0x78, 0xDA, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
    EXPECT_TRUE(Inflated(empty).empty());
}

TEST(YZLibStream, QualityMapsToCompressionLevels)
{
    struct Case
    {
        int quality;
        uint8_t headerFlags; // the second header byte tells the level class
    };
    // The pairs 20 and 21, 60 and 61, 70 and 71 sit on either side of each change of level class.
    // Qualities outside 0 to 100 act like the nearest end: -15 gives the same byte as 0, and 150
    // the same as 100.
    const Case cases[] = {{-15, 0x01}, {0, 0x01},  {10, 0x01}, {20, 0x01},  {21, 0x5E}, {60, 0x5E},
                          {61, 0x9C},  {70, 0x9C}, {71, 0xDA}, {100, 0xDA}, {150, 0xDA}};
    for (const Case& c : cases)
        EXPECT_EQ(Deflated({'x'}, c.quality)[1], c.headerFlags) << c.quality;
}

// Each direction is paired with plain zlib, so a mistake made alike in both halves of YZLibStream
// cannot cancel itself out.
TEST(YZLibStream, RoundTripsWithPlainZLibAtEverySize)
{
    for (size_t size : {size_t(0), size_t(1), size_t(64 * 1024), size_t(10 * 1024 * 1024)})
    {
        SCOPED_TRACE(size);
        const Bytes data = SampleData(size);
        EXPECT_EQ(PlainInflate(Deflated(data, 60), size), data);
        EXPECT_EQ(Inflated(PlainDeflate(data)), data);
    }
}

// Size 1000 divides 5000 evenly, so the end shows only as a read of 0, while 4097 leaves a short
// second read of 903 and 100000 takes everything at once.
TEST(YZLibStream, ReadsOfAnySizeReturnTheWholeData)
{
    const Bytes data = SampleData(5000);
    const Bytes compressed = PlainDeflate(data);
    for (int32_t piece : {1, 7, 1000, 4096, 4097, 100000})
        EXPECT_EQ(Inflated(compressed, piece), data) << piece;
}

TEST(YZLibStream, DamagedInputThrows)
{
    const Bytes compressed = PlainDeflate(SampleData(20000));
    struct Case
    {
        const char* name;
        Bytes input;
        int32_t code;
    };
    // XOR with a nonzero value is certain to change each of the four middle bytes.
    Bytes corrupt = compressed;
    for (size_t i = corrupt.size() / 2; i < corrupt.size() / 2 + 4 && i < corrupt.size(); ++i)
        corrupt[i] ^= 0x55;
    // The last byte belongs to the checksum that ends a zlib stream, so the data inflates
    // correctly and only the final comparison fails.
    Bytes badChecksum = compressed;
    badChecksum.back() ^= 1;
    const Case cases[] = {
        {"plain text", Bytes{'<', 'x', 'm', 'l', '>'}, 256},
        {"empty", Bytes{}, 0},
        {"truncated", Bytes(compressed.begin(), compressed.begin() + compressed.size() / 2), 0},
        {"corrupt", corrupt, 256},
        {"bad checksum", badChecksum, 256},
        {"dictionary", Bytes{0x78, 0xBB, 0, 0, 0, 1}, 256},
    };
    // The message is the same for every kind of damage. The code tells them apart: 0 when the
    // input ends too early, 256 when the bytes themselves are rejected.
    for (const Case& c : cases)
    {
        const Thrown thrown = ThrownBy([&] { Inflated(c.input); });
        EXPECT_EQ(thrown.message, "Source compressed stream has invalid content.") << c.name;
        EXPECT_EQ(thrown.code, c.code) << c.name;
    }
}

TEST(YZLibStream, ReadingPastTheEndGivesZero)
{
    // With a tail, the substream still has bytes after the compressed data, and these must not be
    // returned or counted in the position.
    for (const bool withTail : {true, false})
    {
        YMemoryStream memory;
        WriteBytes(memory, PlainDeflate({'a', 'b'}));
        if (withTail)
            WriteBytes(memory, {'t', 'a', 'i', 'l'});
        memory.Seek(0, YStream::kSeekFromStart);
        YZLibStream zlib;
        zlib.Open(&memory, false);
        uint8_t bytes[16];
        EXPECT_EQ(zlib.Read(bytes, 2), 2); // ends exactly at the end
        EXPECT_EQ(zlib.Read(bytes, 16), 0);
        EXPECT_EQ(zlib.Read(bytes, 16), 0);
        EXPECT_EQ(zlib.GetPosition(), 2);
    }
}

TEST(YZLibStream, CloseRequiresFinishingADeflatingStream)
{
    YMemoryStream memory;
    YZLibStream zlib;
    zlib.Open(&memory, true, 100);
    WriteBytes(zlib, {'a'});
    // A refused Close must change nothing: the substream stays attached, opening again is refused
    // too, and the later Finish and Close still give a complete stream.
    const Thrown thrown = ThrownBy([&] { zlib.Close(); });
    EXPECT_EQ(thrown.message, "ZLIB stream has not been terminated.");
    EXPECT_EQ(thrown.code, 256);
    EXPECT_EQ(zlib.GetSubStream(), &memory); // left as it was
    EXPECT_EQ(ThrownBy([&] { zlib.Open(&memory, false); }).code, 256);

    zlib.Finish();
    EXPECT_NO_THROW(zlib.Close());
    EXPECT_EQ(zlib.GetSubStream(), nullptr);
    EXPECT_EQ(PlainInflate(ContentsOf(memory), 1), (Bytes{'a'}));
}

TEST(YZLibStream, DestroyingAnUnfinishedStreamIsQuiet)
{
    // The memory stream is declared outside the block so that it outlives the zlib stream, whose
    // destructor runs inside the checked statement.
    YMemoryStream memory;
    EXPECT_NO_THROW({
        YZLibStream zlib;
        zlib.Open(&memory, true, 50);
        WriteBytes(zlib, SampleData(100000));
    });
}

TEST(YZLibStream, FlushDoesNotFlushTheCompressor)
{
    YMemoryStream memory;
    YZLibStream zlib;
    zlib.Open(&memory, true, 100);
    WriteBytes(zlib, {'h', 'e', 'l', 'l', 'o'});
    zlib.Flush();
    EXPECT_TRUE(zlib.IsEndOfStream()); // the substream's answer
    // Code 0 means the input ended early, which shows that Flush left the compressed stream
    // incomplete.
    EXPECT_EQ(ThrownBy([&] { Inflated(ContentsOf(memory)); }).code, 0);
    zlib.Finish();
}

TEST(YZLibStream, EachDirectionOffersOnlyItsOwnTransfer)
{
    YMemoryStream memory;
    YZLibStream zlib;
    uint8_t byte = 0;
    EXPECT_EQ(ThrownBy([&] { zlib.Read(&byte, 1); }).message, "Service \"read from stream\" is not implemented.");
    zlib.Open(&memory, true);
    EXPECT_EQ(ThrownBy([&] { zlib.Read(&byte, 1); }).code, 1);
    // Finish already ends writing, before Close. After Close the same object can be opened again
    // in the other direction.
    zlib.Finish();
    EXPECT_EQ(ThrownBy([&] { zlib.Write(&byte, 1); }).message, "Service \"write to stream\" is not implemented.");
    zlib.Close();
    zlib.Open(&memory, false);
    EXPECT_EQ(ThrownBy([&] { zlib.Write(&byte, 1); }).code, 1);
    EXPECT_EQ(ThrownBy([&] { zlib.GetSize(); }).code, 1);
}
} // namespace
