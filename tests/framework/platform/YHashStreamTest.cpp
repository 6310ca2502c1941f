// MD5 and RIPEMD-160 against the published test messages.
#include <gtest/gtest.h>

#include <string>

#include "framework/platform/YMD5Stream.h"
#include "framework/platform/YRIPEMDStream.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Checks the MD5 and RIPEMD-160 streams through their common base, YHashStream. DigestOf resets a
// stream, writes a message whole or byte by byte, finishes it and returns the digest as upper-case
// hexadecimal text, which is compared with the table. That order matters, because the digest can
// be read only after Finish and the same stream objects serve the whole table. The other tests
// cover uneven pieces, a reset between messages, the helper for text and the operations that are
// refused.
struct Vector
{
    std::string message;
    const char* md5;
    const char* ripemd160;
};

// This text and kDigits80 must stay above kVectors, which copies them while the globals are
// initialised in the order of their definition.
const std::string kAlphanumerics = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Eight runs of ten digits make 80 bytes, more than one block of 64.
const std::string kDigits80 = std::string("1234567890") + "1234567890" + "1234567890" + "1234567890" + "1234567890" +
                              "1234567890" + "1234567890" + "1234567890";

// RFC 1321 and the RIPEMD-160 page, then lengths around the padding limit.
const Vector kVectors[] = {
    {"", "D41D8CD98F00B204E9800998ECF8427E", "9C1185A5C5E9FC54612808977EE8F548B2258D31"},
    {"a", "0CC175B9C0F1B6A831C399E269772661", "0BDC9D2D256B3EE9DAAE347BE6F4DC835A467FFE"},
    {"abc", "900150983CD24FB0D6963F7D28E17F72", "8EB208F7E05D987A9B044A8E98C6B087F15A0BFC"},
    {"message digest", "F96B697D7CB7938D525A2F31AAF161D0", "5D0689EF49D2FAE572B881B123A85FFA21595F36"},
    {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B", "F71C27109C692C1B56BBDCEB5B9D2865B3708DBC"},
    {kAlphanumerics, "D174AB98D277D9F5A5611C2C9F419D9F", "B0E20B6E3116640286ED3A87A5713079B21F5189"},
    {kDigits80, "57EDF4A22BE3C955AC49DA2E2107B67A", "9B752E45573D4B39F4DBD3323CAB82BF63326BFB"},
    {std::string(55, 'a'), "EF1772B6DFF9A122358552954AD0DF65", "0D8A8C9063A48576A7C97E9F95253A6E53FF6765"},
    {std::string(56, 'a'), "3B0C8AC703F828B04C6C197006D17218", "E72334B46C83CC70BEF979E15453706C95B888BE"},
    {std::string(63, 'a'), "B06521F39153D618550606BE297466D5", "E640041293FE663B9BF3F8C21FFECAC03819E6B2"},
    {std::string(64, 'a'), "014842D480B571495A4A0363793F7367", "9DFB7D374AD924F3F88DE96291C33E9ABED53E32"},
    {std::string(65, 'a'), "C743A45E0D2E6A95CB859ADAE0248435", "99724BB11811E7166AF38F671B6A082D8AB4960B"},
};

YString DigestOf(YHashStream& hash, const std::string& message, bool byteByByte)
{
    // The stream may still hold the state of the previous message, so it is cleared before
    // anything is written.
    hash.Reset();
    if (byteByByte)
        for (char c : message)
            hash.Write(&c, 1);
    else
        hash.Write(message.data(), int32_t(message.size()));
    // Pads the message and processes what is still buffered; without it the digest would not cover
    // the end of the message.
    hash.Finish();
    return DigestToHexText(hash);
}

TEST(YHashStream, PublishedVectorsInOneCallAndByteByByte)
{
    // The same two objects handle every vector in both ways of writing, so state left behind by
    // one message would spoil the next digest.
    YMD5Stream md5;
    YRIPEMDStream ripemd;
    for (const Vector& v : kVectors)
    {
        SCOPED_TRACE(v.message);
        for (bool byteByByte : {false, true})
        {
            EXPECT_EQ(DigestOf(md5, v.message, byteByByte), v.md5);
            EXPECT_EQ(DigestOf(ripemd, v.message, byteByByte), v.ripemd160);
        }
    }
}

TEST(YHashStream, MillionLettersInUnevenPieces)
{
    const std::string million(1000000, 'a');
    YMD5Stream md5;
    YRIPEMDStream ripemd;
    // The piece sizes run 1, 14, 27, 40 and so on, and stay below 1010, so the block borders fall
    // at changing places within the pieces. The offset advances by the old size before the next
    // one is computed, and std::min shortens the last piece to what is left. The streams are new
    // and need no Reset.
    for (YHashStream* hash : {static_cast<YHashStream*>(&md5), static_cast<YHashStream*>(&ripemd)})
        for (size_t offset = 0, piece = 1; offset < million.size(); offset += piece, piece = piece % 997 + 13)
            hash->Write(million.data() + offset, int32_t(std::min(piece, million.size() - offset)));
    md5.Finish();
    ripemd.Finish();
    EXPECT_EQ(DigestToHexText(md5), "7707D6AE4E027C70EEA2A935C2296F21");
    EXPECT_EQ(DigestToHexText(ripemd), "52783243C1697BDBE16D37F97F68F08325DC1528");
}

TEST(YHashStream, ResetInTheMiddleGivesTheSecondMessageAlone)
{
    YMD5Stream md5;
    YRIPEMDStream ripemd;
    for (YHashStream* hash : {static_cast<YHashStream*>(&md5), static_cast<YHashStream*>(&ripemd)})
    {
        // The 68 bytes fill one block and leave 4 bytes buffered, so Reset has to clear both the
        // running hash state and the partial block.
        hash->Write("some earlier text that is longer than one block of sixty-four bytes.", 68);
        hash->Reset();
        hash->Write("abc", 3);
        hash->Finish();
    }
    // Both results are the table's digests for "abc" alone.
    EXPECT_EQ(DigestToHexText(md5), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(DigestToHexText(ripemd), "8EB208F7E05D987A9B044A8E98C6B087F15A0BFC");
    // Sizes are in bytes: 16 and 20 bytes give the 32 and 40 hexadecimal digits seen above.
    EXPECT_EQ(md5.GetDigestSize(), 16);
    EXPECT_EQ(ripemd.GetDigestSize(), 20);
}

TEST(YHashStream, MD5HexDigestOfText)
{
    // Empty text is valid input and gives the digest of the empty message.
    EXPECT_EQ(MD5HexDigestOfText(YString()), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(MD5HexDigestOfText("message digest"), "F96B697D7CB7938D525A2F31AAF161D0");
    // The 8-bit form: each character's low byte.
    EXPECT_EQ(MD5HexDigestOfText(W(u"abc")), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(YHashStream, OffersOnlyWriting)
{
    YMD5Stream md5;
    char byte;
    // Hash streams take data in but offer none back: reading and asking for the size both throw
    // with code 1.
    const Thrown read = ThrownBy([&] { md5.Read(&byte, 1); });
    EXPECT_EQ(read.message, "Service \"read from stream\" is not implemented.");
    EXPECT_EQ(read.code, 1);
    EXPECT_EQ(ThrownBy([&] { md5.GetSize(); }).code, 1);

    // A block-collecting hash without a block size refuses data.
    class Unsized : public YHashStream
    {
    public:
        // Overrides just enough to make the class concrete and never sets a block size, so the
        // Write below meets an uninitialized base.
        void WriteDigest(YStream&) override {}
        int32_t GetDigestSize() const override { return 0; }
    } unsized;
    const Thrown write = ThrownBy([&] { unsized.Write("x", 1); });
    EXPECT_EQ(write.message, "Cryptographic hash stream has not been initialized.");
    EXPECT_EQ(write.code, 0);
}
} // namespace
