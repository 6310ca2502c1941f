// Hexadecimal streams over memory streams.
#include <gtest/gtest.h>

#include "framework/platform/YHexaStream.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// A memory stream holding the text, positioned at its start.
class TextMemory : public YMemoryStream
{
public:
    // Writing leaves the position at the end of the text, so it is moved back for the hexadecimal
    // stream to read from the first digit.
    explicit TextMemory(const std::string& text)
    {
        Write(text.data(), int32_t(text.size()));
        Seek(0, kSeekFromStart);
    }
};

TEST(YHexaStream, WritesTwoUpperCaseDigitsPerByte)
{
    YMemoryStream memory;
    YHexaStream hexa(&memory);
    WriteBytes(hexa, {0x01, 0xFE});
    EXPECT_EQ(ContentsOf(memory), (Bytes{'0', '1', 'F', 'E'}));
    // Position and size count decoded bytes, not digits: the four digits in memory are two bytes.
    EXPECT_EQ(hexa.GetPosition(), 2);
    EXPECT_EQ(hexa.GetSize(), 2);

    // Large writes go down in pieces of 128 bytes.
    PlainStream plain;
    YHexaStream pieces(&plain);
    WriteBytes(pieces, Bytes(300, 0xAB));
    // The 300 bytes are split into 128, 128 and 44, and each piece doubles in length as digits:
    // 256, 256 and 88.
    EXPECT_EQ(plain.writeSizes, (std::vector<int32_t>{256, 256, 88}));
}

TEST(YHexaStream, ReadsDigitPairsBack)
{
    TextMemory memory("01fE");
    YHexaStream hexa(&memory);
    uint8_t bytes[4] = {};
    // Four digits hold only two bytes, so Read returns 2 although 4 were asked for. Digits of
    // either case are accepted.
    EXPECT_EQ(hexa.Read(bytes, 4), 2);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0xFE);
    EXPECT_TRUE(hexa.IsEndOfStream());

    TextMemory odd("ABC");
    YHexaStream oddHexa(&odd);
    // The last digit has no partner and yields no byte.
    EXPECT_EQ(oddHexa.Read(bytes, 4), 1);
    EXPECT_EQ(bytes[0], 0xAB);

    TextMemory seven("0123456");
    // Seven digits make three whole pairs.
    EXPECT_EQ(YHexaStream(&seven).GetSize(), 3);

    TextMemory bad("0x");
    YHexaStream badHexa(&bad);
    EXPECT_EQ(ThrownBy([&] { badHexa.Read(bytes, 1); }).message, "Invalid character to be converted to a number.");
}

TEST(YHexaStream, RoundTripsLargeDataThroughTheStreamHelpers)
{
    Bytes data(1000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 7);
    YMemoryStream memory;
    YHexaStream hexa(&memory);
    WriteBytes(hexa, data);
    hexa.Seek(0, YStream::kSeekFromStart);
    YMemoryStream copy;
    hexa.CopyToStream(copy);
    EXPECT_EQ(ContentsOf(copy), data);
    EXPECT_TRUE(hexa.IsOpen());
    EXPECT_FALSE(YHexaStream(nullptr).IsOpen());
}
} // namespace
