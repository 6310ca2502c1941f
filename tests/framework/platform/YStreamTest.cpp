// The stream interface's defaults and the operations built on it.
#include <gtest/gtest.h>

#include <functional>

#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YSizeLimitedStream.h"
#include "framework/platform/YStream.h"
#include "framework/platform/YZLibStream.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Tests what the stream base class does by itself and the helpers built on its reads and writes.
// PlainStream supplies data, collects what is written and records the size of each call, so the
// tests can see how seeking, skipping and copying are split into pieces. Services a stream does
// not offer throw code 1 with the service's name. Further tests cover line reading, UTF-8 text,
// hexadecimal text and known sizes.
TEST(YStreamDefaults, UnofferedOperationsReportTheirService)
{
    struct Case
    {
        const char* service;
        std::function<void(YStream&)> call;
    };
    // The last row fails because the default seek moves by reading, which can only go forward.
    const Case cases[] = {
        {"return substream", [](YStream& s) { s.GetSubStream(); }},
        {"get stream position", [](YStream& s) { s.GetPosition(); }},
        {"flush stream", [](YStream& s) { s.Flush(); }},
        {"end of stream test", [](YStream& s) { s.IsEndOfStream(); }},
        {"truncate stream", [](YStream& s) { s.Truncate(); }},
        {"stream size detection", [](YStream& s) { s.GetSize(); }},
        {"backward seek in a stream", [](YStream& s) { s.Seek(-1, YStream::kSeekFromCurrent); }},
    };
    for (const Case& c : cases)
    {
        PlainStream stream;
        const Thrown thrown = ThrownBy([&] { c.call(stream); });
        EXPECT_EQ(thrown.message, std::string("Service \"") + c.service + "\" is not implemented.");
        EXPECT_EQ(thrown.code, 1);
    }

    // Overrides nothing, so even reading and writing report a missing service, while IsOpen
    // answers true by default.
    class Bare : public YStream
    {
    };
    Bare bare;
    char byte = 0;
    EXPECT_EQ(ThrownBy([&] { bare.Read(&byte, 1); }).message, "Service \"read from stream\" is not implemented.");
    EXPECT_EQ(ThrownBy([&] { bare.Write(&byte, 1); }).message, "Service \"write to stream\" is not implemented.");
    EXPECT_TRUE(bare.IsOpen());
}

// Readers that only use a size to prepare room ask this instead of catching
// GetSize's exception: an inflating stream answers every state load.
TEST(YStreamDefaults, KnownSizeIsTheSizeOrUnknown)
{
    YMemoryStream memory;
    memory.Write("abcde", 5);
    PlainStream plain(Bytes(10, 'x'));
    YZLibStream inflating;
    inflating.Open(&memory, false);
    // The limit of 100 is not a size: as the inflating stream below cannot tell its size, the
    // limited one answers unknown too.
    YSizeLimitedStream limited(&inflating, 100);
    const struct
    {
        const char* name;
        YStream& stream;
        int64_t size;
    } cases[] = {
        {"memory", memory, 5},
        {"no size service", plain, YStream::kUnknownSize},
        {"inflating", inflating, YStream::kUnknownSize},
        {"size-limited", limited, YStream::kUnknownSize},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.stream.GetKnownSize(), c.size) << c.name;
}

TEST(YStreamDefaults, SeekGoesForwardByReading)
{
    PlainStream stream(Bytes(3000, 'x'));
    const Thrown origin = ThrownBy([&] { stream.Seek(0, 3); });
    EXPECT_EQ(origin.message, "Invalid seek origin.");
    EXPECT_EQ(origin.code, 2);

    // 2500 bytes are read as 1024 + 1024 + 452, which leaves 500 of the 3000.
    stream.Seek(2500, YStream::kSeekFromCurrent);
    EXPECT_EQ(stream.readSizes, (std::vector<int32_t>{1024, 1024, 452}));
    stream.readSizes.clear();
    // Just 500 bytes are left for this request of 1000. The short read ends the seek without an
    // error or a second attempt.
    stream.Seek(1000, YStream::kSeekFromCurrent); // stops at the first short read
    EXPECT_EQ(stream.readSizes, (std::vector<int32_t>{1000}));
}

TEST(YStreamDefaults, SkipWritesFillerInPiecesOfAtMost1024)
{
    PlainStream stream;
    stream.Skip(2500);
    EXPECT_EQ(stream.writeSizes, (std::vector<int32_t>{1024, 1024, 452}));
    // Zero and negative counts write nothing, so the total below stays at 2500.
    stream.Skip(0);
    stream.Skip(-5);
    EXPECT_EQ(stream.written.size(), 2500u);
}

TEST(YStreamDefaults, ReadLineChunkReadsByteByByte)
{
    struct Case
    {
        Bytes data;
        int32_t size;
        std::vector<std::pair<std::string, int>> chunks;
    };
    // Unlike the memory stream, the default ends a line at a NUL byte: the second row gives "ab",
    // then "c". It also drops a carriage return in the middle of a line. A size of 2 leaves room
    // for one character per chunk.
    const Case cases[] = {
        {{'a', 'b', 13, 10, 'c'}, 256, {{"ab", 0}, {"c", 0}, {"", 2}}},
        {{'a', 13, 'b', 0, 'c', 10}, 256, {{"ab", 0}, {"c", 0}, {"", 2}}},
        {{'a', 'b', 'c'}, 2, {{"a", 1}, {"b", 1}, {"c", 1}, {"", 2}}},
        {{10}, 256, {{"", 0}, {"", 2}}},
    };
    for (const Case& c : cases)
    {
        PlainStream stream(c.data);
        ExpectLineChunks(stream, c.size, c.chunks);
    }
    PlainStream stream({'a'});
    char buffer[1] = {'x'};
    EXPECT_EQ(stream.ReadLineChunk(buffer, 1), 1);
    EXPECT_EQ(buffer[0], 0);
    // With room for the terminator alone, nothing may be read, or the 'a' would be lost.
    EXPECT_TRUE(stream.readSizes.empty());
}

TEST(YStreamLines, TryReadLineJoinsChunksAndStopsAtTheEnd)
{
    Bytes data(600, 'x');
    data.push_back(10);
    data.push_back(10);
    data.push_back('y');
    PlainStream stream(data);
    YString line;
    ASSERT_TRUE(stream.TryReadLine(line));
    EXPECT_EQ(line.Length(), 600);
    // Two newlines in a row make an empty line, which still returns true; false is kept for the
    // end of the stream.
    ASSERT_TRUE(stream.TryReadLine(line));
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_EQ(stream.ReadLine(), "y");
    EXPECT_FALSE(stream.TryReadLine(line));
    // At the end ReadLine throws, where TryReadLine just returns false.
    const Thrown thrown = ThrownBy([&] { stream.ReadLine(); });
    EXPECT_EQ(thrown.message, "Could not load a line from stream.");
    EXPECT_EQ(thrown.code, 256);
}

TEST(YStreamText, WritesUTF8WithoutTerminator)
{
    PlainStream stream;
    stream.WriteText(W(u"\u20ACa"));
    stream.WriteLine(W(u"\u00E9"));
    // The euro sign takes three bytes and the accented e two. WriteLine adds a single 10, and
    // neither call writes a NUL.
    EXPECT_EQ(stream.written, (Bytes{0xE2, 0x82, 0xAC, 'a', 0xC3, 0xA9, 10}));
}

TEST(YStreamHex, ReadsAndWritesHexadecimalText)
{
    YMemoryStream memory;
    WriteBytes(memory, {0x00, 0xAB, 0xFF});
    // The position is 3 after the write, so true has to go back to the start to find any bytes.
    // With false, reading begins at the current position and skips the first byte.
    EXPECT_EQ(memory.ReadAllAsHexText(true), "00ABFF");
    memory.Seek(1, YStream::kSeekFromStart);
    EXPECT_EQ(memory.ReadAllAsHexText(false), "ABFF");

    // This stream offers no size, so the reader has to go on until the data end: 300 bytes make
    // 600 digits.
    PlainStream large(Bytes(300, 0x5A));
    EXPECT_EQ(large.ReadAllAsHexText(false).Length(), 600);

    PlainStream target;
    // Seven digits make three pairs, and the odd last one is dropped. Each pair is written as one
    // byte in a call of its own, and lower-case letters are accepted.
    target.WriteHexText("00abff1");
    EXPECT_EQ(target.written, (Bytes{0x00, 0xAB, 0xFF}));
    EXPECT_EQ(target.writeSizes, (std::vector<int32_t>{1, 1, 1}));
    target.WriteHexText("7");
    EXPECT_EQ(target.written.size(), 3u);
    EXPECT_EQ(ThrownBy([&] { target.WriteHexText("0g"); }).message, "Invalid character to be converted to a number.");
}

TEST(YStreamCopy, CopiesUntilAShortRead)
{
    for (size_t size : {size_t(0), size_t(100), size_t(4096), size_t(10000)})
    {
        PlainStream source(Bytes(size, 7));
        PlainStream target;
        source.CopyToStream(target);
        EXPECT_EQ(target.written.size(), size);
        // A read of fewer than 4096 bytes ends the copy. 10000 bytes take three reads (4096, 4096,
        // 1808), while exactly 4096 take two, the second returning 0; an empty source still takes
        // one.
        const size_t reads = size / 4096 + 1;
        EXPECT_EQ(source.readSizes.size(), reads) << size;
    }
}
} // namespace
