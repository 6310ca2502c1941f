// Blowfish against the published test vectors, and the chained stream on top.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/platform/BlowfishCipher.h"
#include "framework/platform/YBlowfishStream.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Two digits make one byte, so "0123" gives 01 and 23. The loop test i + 1 < size() makes an empty
// string give no bytes and drops an odd last digit.
Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(uint8_t(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
    return bytes;
}

// Reads four bytes, so at + 4 must not exceed the size. Each of the upper three bytes is widened
// before its shift, which keeps a byte of 80 or more out of the sign bit of an int. 01 23 45 67
// gives 0x01234567.
uint32_t BigEndianWord(const Bytes& bytes, size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// Both cipher calls work in place on the two halves, so the cipher text has to be formatted before
// the decipher call overwrites it. Deciphering must then restore the plain halves, and so each
// vector checks both directions under one key schedule.
std::string EncipheredHex(const Bytes& key, const std::string& plain)
{
    BlowfishTables tables;
    BlowfishExpandKey(tables, key.data(), int(key.size()));
    const Bytes block = FromHex(plain);
    uint32_t left = BigEndianWord(block, 0), right = BigEndianWord(block, 4);
    BlowfishEncipherBlock(tables, left, right);
    // Sixteen digits and the terminator. The zero-padded width matters for cipher text such as
    // 0ACEAB0FC6A0A28D, which would otherwise lose its leading zero.
    char text[17];
    std::snprintf(text, sizeof(text), "%08X%08X", left, right);
    BlowfishDecipherBlock(tables, left, right);
    EXPECT_EQ(left, BigEndianWord(block, 0));
    EXPECT_EQ(right, BigEndianWord(block, 4));
    return text;
}

TEST(BlowfishCipher, PublishedVectors)
{
    struct Vector
    {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Vector vectors[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    };
    for (const Vector& v : vectors)
        EXPECT_EQ(EncipheredHex(FromHex(v.key), v.plain), v.cipher) << v.key;
}

// One plain block is enciphered under growing prefixes of a single 24-byte key; length 2, for
// instance, uses F0 E1. Lengths that are no multiple of four make the repeating key wrap in the
// middle of a 32-bit subkey word.
TEST(BlowfishCipher, PublishedVariableKeyLengths)
{
    const Bytes key = FromHex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677");
    const std::pair<size_t, const char*> vectors[] = {
        {1, "F9AD597C49DB005E"}, {2, "E91D21C1D961A6D6"},  {7, "8BB77032F960629D"},  {8, "E87A244E2CC85E82"},
        {9, "15750E7A4F4EC577"}, {16, "93142887EE3BE15C"}, {17, "03429E838CE2D14B"}, {24, "05044B62FA52D080"},
    };
    for (const auto& [length, cipher] : vectors)
        EXPECT_EQ(EncipheredHex(Bytes(key.begin(), key.begin() + long(length)), "FEDCBA9876543210"), cipher) << length;
}

// The key must be set before the first write, and FlushBlock must come before the memory is looked
// at, because a last partial block reaches it only then.
Bytes Enciphered(const YString& keyText, const Bytes& data)
{
    YMemoryStream memory;
    YBlowfishStream stream(&memory, true);
    stream.SetKeyText(keyText);
    WriteBytes(stream, data);
    stream.FlushBlock();
    return ContentsOf(memory);
}

// Writing leaves the memory stream at its end, hence the seek before reading. The buffer is 8
// bytes larger than the stored data, so the read has to run into the end of the stream, and the
// returned count then cuts the result to what was delivered.
Bytes Deciphered(const YString& keyText, const Bytes& stored)
{
    YMemoryStream memory;
    WriteBytes(memory, stored);
    memory.Seek(0, YStream::kSeekFromStart);
    YBlowfishStream stream(&memory, false);
    stream.SetKeyText(keyText);
    Bytes data(stored.size() + 8);
    data.resize(size_t(stream.Read(data.data(), int32_t(data.size()))));
    return data;
}

// An 8-byte key repeated over all 56 key bytes is the same key as itself.
YString RepeatedKey(const Bytes& key8)
{
    // Seven copies of 8 bytes fill the 56 key bytes. The text is handed on as a C string, so key8
    // must not contain a zero byte, which would end it early.
    std::string text;
    for (int i = 0; i < 7; ++i)
        text.append(key8.begin(), key8.end());
    return YString::CopyText(text.c_str());
}

// Ties the stream to a published vector: key 0123456789ABCDEF turns 1111111111111111 into
// 61F9C3802281B096. Chaining does not alter the first block, as it is combined with zeros, and
// since all plain bytes are equal only the byte order of the output shows.
TEST(YBlowfishStream, FirstBlockIsThePlainEnciphermentOfLittleEndianHalves)
{
    const YString key = RepeatedKey(FromHex("0123456789ABCDEF"));
    const Bytes plain = FromHex("1111111111111111");
    // Cipher halves 61F9C380 and 2281B096, each stored low byte first.
    EXPECT_EQ(Enciphered(key, plain), FromHex("80C3F96196B08122"));
    EXPECT_EQ(Deciphered(key, FromHex("80C3F96196B08122")), plain);
}

// Nineteen bytes make two whole blocks and a tail of three, so the stored size shows that this
// stream adds no padding.
TEST(YBlowfishStream, ChainedLayoutAndRoundTrip)
{
    Bytes data(19);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 37 + 5);
    const Bytes stored = Enciphered("key", data);
    ASSERT_EQ(stored.size(), 19u);
    EXPECT_NE(Bytes(stored.begin(), stored.begin() + 16), Bytes(data.begin(), data.begin() + 16));
    // The tail is XORed with the plain block before it. For i = 16 that is data[16] = 0x55 and
    // data[8] = 0x2D, stored as 0x78.
    for (size_t i = 16; i < 19; ++i)
        EXPECT_EQ(stored[i], data[i] ^ data[i - 8]);
    EXPECT_EQ(Deciphered("key", stored), data);

    // With less than one block there is no earlier block to combine with, so the bytes come out as
    // they went in.
    EXPECT_EQ(Enciphered("key", Bytes{1, 2, 3}), (Bytes{1, 2, 3}));
    EXPECT_NE(Deciphered("other key", stored), data);
}

// The data is three whole blocks, so the key shapes every stored byte and any difference between
// two keys shows up in the comparison.
TEST(YBlowfishStream, KeyTextRules)
{
    const Bytes data(24, 0x42);
    const std::string long60(60, 'k');
    // Characters beyond the 56th are ignored.
    EXPECT_EQ(Enciphered(long60.c_str(), data), Enciphered(long60.substr(0, 56).c_str(), data));
    // Shows that the 56th character still counts. Blowfish repeats a short key, and 55 and 56
    // equal letters would repeat to the same schedule, so the test also requires that a shorter
    // text is not simply cycled over the 56 key bytes.
    EXPECT_NE(Enciphered(long60.c_str(), data), Enciphered(long60.substr(0, 55).c_str(), data));
    // 8-bit and 16-bit forms of a text give the same key.
    EXPECT_EQ(Enciphered("Secret", data), Enciphered(W(u"Secret"), data));
}

TEST(YBlowfishStream, GeneratedKeysTravelThroughStreams)
{
    YMemoryStream keyA, keyB, memory;
    YBlowfishStream writer(&memory, true);
    writer.GenerateKey();
    writer.WriteKey(keyA);
    // This second stream only generates and exports a key. It writes no data, so the shared memory
    // holds nothing but the first writer's output.
    YBlowfishStream other(&memory, true);
    other.GenerateKey();
    other.WriteKey(keyB);
    ASSERT_EQ(keyA.GetSize(), 56);
    EXPECT_NE(ContentsOf(keyA), ContentsOf(keyB));

    const Bytes data(40, 7);
    WriteBytes(writer, data);
    writer.FlushBlock();

    // The data and the exported key were both just written, so both streams stand at their ends
    // and must be rewound before the reader can use them.
    memory.Seek(0, YStream::kSeekFromStart);
    keyA.Seek(0, YStream::kSeekFromStart);
    YBlowfishStream reader(&memory, false);
    reader.ReadKey(keyA);
    Bytes back(data.size());
    EXPECT_EQ(reader.Read(back.data(), int32_t(back.size())), int32_t(data.size()));
    EXPECT_EQ(back, data);
}

// SetKeyLength throws even for a plausible value; the key always has the full 56 bytes, as the
// exported key above shows.
TEST(YBlowfishStream, Failures)
{
    YMemoryStream memory;
    YBlowfishStream stream(&memory, true);
    const Thrown length = ThrownBy([&] { stream.SetKeyLength(16); });
    EXPECT_EQ(length.message, "Service \"set crypto key length\" is not implemented.");
    EXPECT_EQ(length.code, 1);

    YMemoryStream shortKey;
    // Twenty bytes are fewer than the 56 a key needs. The rewind below makes them readable, so the
    // error comes from the short key and not from the stream's position.
    WriteBytes(shortKey, Bytes(20, 1));
    shortKey.Seek(0, YStream::kSeekFromStart);
    const Thrown key = ThrownBy([&] { stream.ReadKey(shortKey); });
    EXPECT_EQ(key.message, "Could not read required data from stream.");
    EXPECT_EQ(key.code, 256);
}
} // namespace
