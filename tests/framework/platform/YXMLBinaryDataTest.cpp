// Binary values as the hexadecimal text of an XML item.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
using Block = std::array<uint8_t, 8>;
// A byte that still reads 9 after a call was left alone, and a 0 was cleared. This is how the
// tests tell the modes apart.
constexpr Block kFilled = {9, 9, 9, 9, 9, 9, 9, 9};

TEST(YXMLBinaryData, PlainBytesAreUpperCaseDigits)
{
    YXMLItem item("data");
    const uint8_t bytes[] = {0, 171, 255};
    // Each byte gives two digits: 0 becomes 00, 171 becomes AB and 255 becomes FF.
    item.SetBinaryData(bytes, 3, false);
    EXPECT_EQ(item.GetText(), "00ABFF");

    // Writing uses upper case, but reading accepts lower case digits as well.
    item.SetText("00abff");
    uint8_t read[3] = {};
    EXPECT_EQ(item.GetBinaryData(read, 3, false, YXMLItem::kBinaryStrict), 3);
    EXPECT_EQ(std::memcmp(read, bytes, 3), 0);
}

TEST(YXMLBinaryData, ShortTextsInEveryMode)
{
    YXMLItem plain("data");
    plain.SetText("0102");
    YXMLItem compressed("data");
    const uint8_t five[] = {1, 2, 3, 4, 5};
    compressed.SetBinaryData(five, 5, true);

    struct Case
    {
        YXMLItem* item;
        bool compressed;
        int mode;
        // The returned count, which is not always the number of bytes stored: the two-byte plain
        // text reports the full 8 asked for, while compressed data reports the 5 bytes it really
        // held.
        int32_t count;
        Block expected;
    };
    const Case cases[] = {
        // A plain text counts as complete and changes only the bytes it holds.
        {&plain, false, YXMLItem::kBinaryStrict, 8, {1, 2, 9, 9, 9, 9, 9, 9}},
        {&plain, false, YXMLItem::kBinaryLenient, 8, {1, 2, 9, 9, 9, 9, 9, 9}},
        {&plain, false, YXMLItem::kBinaryZeroFill, 8, {1, 2, 9, 9, 9, 9, 9, 9}},
        {&compressed, true, YXMLItem::kBinaryLenient, 5, {1, 2, 3, 4, 5, 9, 9, 9}},
        {&compressed, true, YXMLItem::kBinaryZeroFill, 5, {1, 2, 3, 4, 5, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        // Adding 10 for compressed cases keeps the trace numbers of equal modes apart.
        SCOPED_TRACE(c.mode + (c.compressed ? 10 : 0));
        Block block = kFilled;
        EXPECT_EQ(c.item->GetBinaryData(block.data(), 8, c.compressed, c.mode), c.count);
        EXPECT_EQ(block, c.expected);
    }

    Block block = kFilled;
    // Five stored bytes cannot fill the eight asked for, so strict mode throws where the two
    // tolerant modes above returned 5.
    const Thrown thrown = ThrownBy([&] { compressed.GetBinaryData(block.data(), 8, true, YXMLItem::kBinaryStrict); });
    EXPECT_EQ(thrown.message, "Value doesn't have correct format.");
    EXPECT_EQ(thrown.code, 0);
    EXPECT_EQ(block, kFilled); // a strict failure leaves the buffer alone

    // Inflated data beyond the buffer is ignored.
    uint8_t three[3] = {};
    // The reverse case is no error even in strict mode: three of the five bytes fit, and 3 is
    // returned.
    EXPECT_EQ(compressed.GetBinaryData(three, 3, true, YXMLItem::kBinaryStrict), 3);
    EXPECT_EQ(three[2], 3);
}

TEST(YXMLBinaryData, BadTextsThrowOrGiveZeros)
{
    YXMLItem notHex("data");
    notHex.SetText("01G2");
    YXMLItem damaged("data");
    // These are valid digits, so decoding the text succeeds and the failure comes from inflating
    // the bytes.
    damaged.SetText("789C0000");
    for (YXMLItem* item : {&notHex, &damaged})
    {
        const bool compressed = item == &damaged;
        Block block = kFilled;
        EXPECT_NE(ThrownBy([&] { item->GetBinaryData(block.data(), 8, compressed, YXMLItem::kBinaryStrict); }).code,
                  -1);
        EXPECT_EQ(block, kFilled);
        // On a bad text both tolerant modes return 0 and clear the whole block. Lenient does so
        // too, although it leaves the tail alone when the data is merely short.
        for (const int mode : {YXMLItem::kBinaryLenient, YXMLItem::kBinaryZeroFill})
        {
            block = kFilled;
            EXPECT_EQ(item->GetBinaryData(block.data(), 8, compressed, mode), 0);
            EXPECT_EQ(block, Block{});
        }
    }
    Block block{};
    EXPECT_EQ(ThrownBy([&] { notHex.GetBinaryData(block.data(), 8, false, YXMLItem::kBinaryStrict); }).message,
              "Invalid character to be converted to a number.");
}

TEST(YXMLBinaryData, EmptyTexts)
{
    YXMLItem item("data");
    Block block = kFilled;
    // An empty plain text counts as complete, so even strict mode reports all 8 bytes and changes
    // none of them.
    EXPECT_EQ(item.GetBinaryData(block.data(), 8, false, YXMLItem::kBinaryStrict), 8);
    EXPECT_EQ(block, kFilled);
    // Null is accepted together with a length of 0. The compressed form still produces a text, and
    // strict mode can read it back as zero bytes.
    item.SetBinaryData(nullptr, 0, true);
    EXPECT_FALSE(item.GetText().IsEmpty()); // the zlib framing of no data
    EXPECT_EQ(item.GetBinaryData(block.data(), 0, true, YXMLItem::kBinaryStrict), 0);
}

TEST(YXMLBinaryData, StreamsRoundTripAndKeepTheirPosition)
{
    Bytes content(10000);
    // The bytes run 0, 2, 4, 7 and so on, wrapping past 255, so a shifted or dropped block would
    // be noticed.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = uint8_t(i * 7 / 3);
    for (const bool compressed : {false, true})
    {
        SCOPED_TRACE(compressed);
        YMemoryStream source;
        WriteBytes(source, content); // at its end: the whole stream is taken anyway
        YXMLItem item("data");
        item.SetBinaryDataFromStream(source, compressed);
        // Compares two truth values. Plain text must have exactly 20000 digits for the 10000
        // bytes, and compressed text must have some other length.
        EXPECT_EQ(item.GetText().Length() == int(2 * content.size()), !compressed);

        YMemoryStream target;
        // The two leading bytes leave the position at 2. The data has to land behind them, and the
        // position must be back at 2 afterwards, ready for reading what was added.
        WriteBytes(target, Bytes{'a', 'b'});
        item.GetBinaryDataToStream(target, compressed);
        EXPECT_EQ(target.GetPosition(), 2);
        Bytes expected{'a', 'b'};
        expected.insert(expected.end(), content.begin(), content.end());
        EXPECT_EQ(ContentsOf(target), expected);

        Bytes block(content.size());
        EXPECT_EQ(item.GetBinaryData(block.data(), int32_t(block.size()), compressed, YXMLItem::kBinaryStrict),
                  int32_t(block.size()));
        EXPECT_EQ(block, content);
    }

    YXMLItem bad("data");
    // The first character is a valid digit and the second is not. The size check shows that the
    // text is rejected before a byte reaches the stream.
    bad.SetText("0X");
    YMemoryStream target;
    EXPECT_NE(ThrownBy([&] { bad.GetBinaryDataToStream(target, false); }).code, -1);
    EXPECT_EQ(target.GetSize(), 0); // nothing written
}
} // namespace
