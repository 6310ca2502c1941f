// Block collection, the default processor and cipher-block chaining, with a
// simple invertible transform in place of a cipher.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "framework/platform/YBufferingStream.h"
#include "framework/platform/YCBCBlockModification.h"
#include "tests/framework/platform/StreamTestSupport.h"

namespace
{
constexpr int32_t kBlock = 8;

// Rotates the block by one byte and adds 1 to each byte.
uint8_t Encoded(const uint8_t* plain, int i)
{
    // The index wraps, so the last byte takes the first one. The plain block 1 to 8 becomes 3 4 5
    // 6 7 8 9 2.
    return uint8_t(plain[(i + 1) % kBlock] + 1);
}

// Supplies only the block transform and leaves collecting and chaining to the base class. When
// chained is false no processor is set and the base class's default one is in effect.
class RotatingStream : public YBufferingStream
{
public:
    RotatingStream(YStream* substream, bool chained) : YBufferingStream(substream)
    {
        if (chained)
            SetBlockProcessor(std::make_unique<CBCBlockModification>());
        SetBlockSizes(kBlock, kBlock);
    }

    void TransformWriteBlock(const uint8_t* plain, uint8_t* transformed) override
    {
        for (int i = 0; i < kBlock; ++i)
            transformed[i] = Encoded(plain, i);
    }
    void TransformReadBlock(const uint8_t* transformed, uint8_t* plain) override
    {
        // Undoes Encoded by sending byte i back to place i + 1 and taking 1 off. The cast wraps,
        // so a 255 that was stored as 0 returns as 255.
        for (int i = 0; i < kBlock; ++i)
            plain[(i + 1) % kBlock] = uint8_t(transformed[i] - 1);
    }
};

// Starting at 1 keeps the data distinct from zero padding; the sizes used here stay well below the
// wrap at 256.
Bytes Counting(size_t size)
{
    Bytes data(size);
    std::iota(data.begin(), data.end(), uint8_t(1));
    return data;
}

Bytes Written(const Bytes& data, bool chained, bool flush = true)
{
    YMemoryStream memory;
    RotatingStream stream(&memory, chained);
    WriteBytes(stream, data);
    if (flush)
        stream.FlushBlock();
    return ContentsOf(memory);
}

// A read shorter than the piece marks the end, and one more read must then give 0. Nineteen bytes
// in pieces of 3 take six full reads and one of a single byte.
Bytes ReadBack(const Bytes& stored, bool chained, int32_t piece)
{
    YMemoryStream memory;
    WriteBytes(memory, stored);
    memory.Seek(0, YStream::kSeekFromStart);
    RotatingStream stream(&memory, chained);
    Bytes data;
    Bytes buffer(static_cast<size_t>(piece));
    for (;;)
    {
        const int32_t got = stream.Read(buffer.data(), piece);
        EXPECT_GE(got, 0);
        data.insert(data.end(), buffer.begin(), buffer.begin() + got);
        if (got < piece)
            break;
    }
    EXPECT_EQ(stream.Read(buffer.data(), piece), 0);
    return data;
}

// Builds the expected bytes by hand, independently of the chaining class. Each block is XORed with
// the previous transformed block and then transformed, but the tail uses the previous plain block:
// its first byte is 17 XOR 9 = 24.
TEST(YBufferingStream, ChainedLayoutOfNineteenBytes)
{
    const Bytes data = Counting(19);
    const Bytes stored = Written(data, true);
    ASSERT_EQ(stored.size(), 19u);

    uint8_t block[kBlock];
    Bytes expected;
    uint8_t previous[kBlock] = {}; // the zero initial vector
    for (int b = 0; b < 2; ++b)
    {
        for (int i = 0; i < kBlock; ++i)
            block[i] = data[size_t(b * kBlock + i)] ^ previous[i];
        for (int i = 0; i < kBlock; ++i)
            previous[i] = Encoded(block, i);
        expected.insert(expected.end(), previous, previous + kBlock);
    }
    // The tail is the last data bytes XOR the start of the second data block.
    for (int i = 0; i < 3; ++i)
        expected.push_back(data[size_t(16 + i)] ^ data[size_t(8 + i)]);
    EXPECT_EQ(stored, expected);
}

TEST(YBufferingStream, ChainedSizesAndShortData)
{
    EXPECT_EQ(Written(Counting(16), true).size(), 16u);
    // A lone partial block is XORed with zeros: unchanged.
    EXPECT_EQ(Written(Counting(5), true), Counting(5));
    // Without FlushBlock the partial block is lost.
    EXPECT_EQ(Written(Counting(19), true, false).size(), 16u);
}

// The sizes cover no data, a lone tail, one exact block, and blocks with a tail. Pieces of 1 and 3
// make the reader serve parts of a decoded block across several calls, while 4096 asks for
// everything at once.
TEST(YBufferingStream, ChainedRoundTripInAnyPieces)
{
    for (size_t size : {0u, 3u, 8u, 19u, 100u})
        for (int32_t piece : {1, 3, 4096})
        {
            SCOPED_TRACE(testing::Message() << size << " bytes in pieces of " << piece);
            EXPECT_EQ(ReadBack(Written(Counting(size), true), true, piece), Counting(size));
        }
}

// The stored form does not record the original length, so 5 bytes come back as 8 with three zeros
// at the end. The chained processor, in contrast, keeps the length.
TEST(YBufferingStream, DefaultProcessorPadsTheLastBlock)
{
    const Bytes stored = Written(Counting(5), false);
    ASSERT_EQ(stored.size(), 8u);
    Bytes expected = Counting(5);
    expected.resize(8, 0);
    EXPECT_EQ(ReadBack(stored, false, 4096), expected);
    EXPECT_EQ(ReadBack(stored, false, 3), expected);
}

TEST(YBufferingStream, UseBeforeSetupThrows)
{
    // The transforms do nothing because they must not matter: SetBlockSizes is never called, and
    // both Write and Read have to throw on that account.
    class Unsized : public YBufferingStream
    {
    public:
        using YBufferingStream::YBufferingStream;
        void TransformWriteBlock(const uint8_t*, uint8_t*) override {}
        void TransformReadBlock(const uint8_t*, uint8_t*) override {}
    };
    YMemoryStream memory;
    Unsized stream(&memory);
    uint8_t byte = 0;
    for (const Thrown& thrown : {ThrownBy([&] { stream.Write(&byte, 1); }), ThrownBy([&] { stream.Read(&byte, 1); })})
    {
        EXPECT_EQ(thrown.message, "Buffering stream has not been initialized.");
        EXPECT_EQ(thrown.code, 258);
    }
}
} // namespace
