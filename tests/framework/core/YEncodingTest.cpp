// Text codecs, code pages, the codec registry and the text buffers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/TextBuffers.h"
#include "framework/core/YCodePage.h"
#include "framework/core/YEncoding.h"
#include "framework/core/YException.h"
#include "tests/support/VectorStream.h"
#include "tests/support/YExceptionTesting.h"
#include "tests/support/YStringPrinting.h"

namespace
{
using FakeStream = VectorStream<YStreamBase>;

YCHARBuffer BufferOf(const Bytes& bytes)
{
    // Callers build the bytes as a temporary inside the same expression that decodes them, so they
    // stay alive for the whole call.
    return YCHARBuffer(reinterpret_cast<const char*>(bytes.data()), int32_t(bytes.size()));
}

Bytes BytesOf(const YCHARBuffer& buffer)
{
    const auto* data = reinterpret_cast<const uint8_t*>(buffer.Data());
    // Copies by size and not up to a terminator, so tests can see zero bytes and the terminator
    // itself.
    return Bytes(data, data + buffer.Size());
}

// Every line a codec reads from the bytes, through a buffer of the given size.
std::vector<std::u16string> ReadLines(const YEncoding::Codec& codec, const Bytes& bytes, int32_t bufferSize,
                                      int32_t maxRead = 1 << 30)
{
    // The second argument caps how many bytes one read of the stream hands out; the default of 1
    // << 30 is far above the test data and so has no effect.
    FakeStream stream(bytes, maxRead);
    TextReadBuffer buffer;
    buffer.stream = &stream;
    buffer.bytes.Resize(bufferSize);
    std::vector<std::u16string> lines;
    YString line;
    // The line is added before the next call reuses the same string. Text after the last line end
    // still counts as a line.
    while (codec.ReadLine(buffer, line))
        lines.push_back(UnitsOf(line));
    return lines;
}

Bytes WrittenBy(const YEncoding::Codec& codec, const YString& text, int32_t capacity, bool asLine = false)
{
    FakeStream stream;
    TextWriteBuffer buffer;
    buffer.stream = &stream;
    buffer.bytes.Resize(capacity);
    if (asLine)
        codec.WriteLine(buffer, text);
    else
        codec.WriteText(buffer, text);
    // Bytes still waiting in the buffer reach the stream only here; without this call a text
    // shorter than the capacity could be missing from the result.
    buffer.WritePending();
    return stream.written;
}

const YEncoding::Codec& UTF8()
{
    return YEncoding::UTF8Codec::Instance();
}

TEST(UTF8Codec, DecodesByteSequences)
{
    struct Case
    {
        Bytes bytes;
        std::u16string text;
    };
    // In the first row the payload bits of the three bytes are 0x2, 0x02 and 0x2C, and 0x2000 +
    // 0x80 + 0x2C = 0x20AC. A sequence broken by another byte gives one U+FFFD, whereas one cut
    // off by the end of the input gives nothing.
    const Case cases[] = {
        {{0xE2, 0x82, 0xAC}, u"\u20AC"},
        {{0xF0, 0x9F, 0x8E, 0xB5}, u"\U0001F3B5"},
        {{0xEF, 0xBB, 0xBF, 0x41}, u"A"},         // byte-order mark dropped
        {{0x61, 0xEF, 0xBB, 0xBF, 0x62}, u"ab"},  // anywhere in the text
        {{0xC3, 0x41}, u"\uFFFDA"},               // the breaking byte is read afresh
        {{0x61, 0xE2, 0x82, 0x22}, u"a\uFFFD\""}, // a quote after a cut-off name
        {{0x80, 0x41}, u"A"},                     // stray continuation dropped
        {{0xF8, 0xFF, 0x42}, u"B"},               // invalid lead bytes dropped
        {{0x41, 0xE2, 0x82}, u"A"},               // cut off by the end
        {{0x41, 0x00, 0x42}, u"A"},               // a 0 byte ends the text
        {{0xC3, 0x00, 0x42}, u"\uFFFD"},          // ... also after a cut-off sequence
        {{0xC3, 0xA9}, u"\u00E9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitsOf(UTF8().Decode(BufferOf(c.bytes))), c.text) << ::testing::PrintToString(c.bytes);
}

TEST(UTF8Codec, EncodesCharacters)
{
    struct Case
    {
        std::u16string text;
        Bytes bytes;
    };
    // A surrogate without its partner produces no bytes. For the pair 0xDBFF 0xDE41, 0x10000 +
    // (0x3FF << 10) + 0x241 = 0x10FE41, and just its low byte is written.
    const Case cases[] = {
        {u"\u20AC", {0xE2, 0x82, 0xAC}},
        {u"\U0001F3B5x", {0xF0, 0x9F, 0x8E, 0xB5, 0x78}},
        {u"\xD800"
         u"a",
         {0x61}}, // high surrogate without its pair
        {u"\xDC00"
         u"b",
         {0x62}},                  // low surrogate alone
        {u"\xDBFF\xDE41", {0x41}}, // U+10FE41 carries the raw byte 0x41
        {u"\u00E9\u07FF", {0xC3, 0xA9, 0xDF, 0xBF}},
    };
    for (const Case& c : cases)
    {
        const YString text = W(c.text.c_str());
        EXPECT_EQ(BytesOf(UTF8().Encode(text, false)), c.bytes) << text.ToStdString();
        // A buffer of 2 bytes is smaller than a three or four byte sequence, so this checks that
        // writing through a tiny buffer matches Encode.
        EXPECT_EQ(WrittenBy(UTF8(), text, 2), c.bytes) << text.ToStdString();
    }
    EXPECT_EQ(BytesOf(UTF8().Encode(W(u"a"), true)), (Bytes{0x61, 0}));
}

TEST(UTF8Codec, RoundTripsEveryBasicPlaneCharacter)
{
    std::u16string all;
    // 0 is skipped because it ends a text, surrogates because they are no characters by
    // themselves, and U+FEFF because the decoder drops it.
    for (char32_t c = 1; c < 0x10000; ++c)
        if ((c < 0xD800 || c > 0xDFFF) && c != 0xFEFF)
            all.push_back(char16_t(c));
    // These are the first and the last character that need a surrogate pair. U+10FFFF must come
    // back whole, although U+10FE41 is reduced to a raw byte.
    all += u"\U00010000\U0010FFFF";
    const YString text = W(all.c_str());
    EXPECT_EQ(UnitsOf(UTF8().Decode(UTF8().Encode(text, true))), all);
}

TEST(YStringUTF8, BorrowedTextsLendTheirBytes)
{
    static const char literal[] = "caf\xC3\xA9";
    // The text is already UTF-8, so its own bytes are lent: three letters, two bytes for the
    // accented one, and the terminator make 6.
    const YCHARBuffer lent = YString(literal).ToUTF8(true);
    EXPECT_EQ(lent.Data(), literal);
    EXPECT_EQ(lent.Size(), 6);

    const YString owned = W(u"caf\u00E9");
    EXPECT_EQ(BytesOf(owned.ToUTF8(false)), (Bytes{'c', 'a', 'f', 0xC3, 0xA9}));
    EXPECT_EQ(YString::FromUTF8Text(literal), owned);
    EXPECT_EQ(YString::FromUTF8(owned.ToUTF8(false)), owned);
    EXPECT_TRUE(YString::FromUTF8Text(nullptr).IsEmpty());
}

TEST(Codecs, ReadLinesByTheSameRules)
{
    const Bytes text = {'a', 'b', 13, 10, 'c', 'd'};
    // The casts give the list one common pointer type, which a braced list in a range-based for
    // needs.
    for (const YEncoding::Codec* codec :
         {&UTF8(), static_cast<const YEncoding::Codec*>(&YEncoding::ASCIICodec::Instance()),
          static_cast<const YEncoding::Codec*>(&YEncoding::TableCodec::ForPage(19))})
    {
        SCOPED_TRACE(codec->GetName().ToStdString());
        EXPECT_EQ(ReadLines(*codec, text, 1024), (std::vector<std::u16string>{u"ab", u"cd"}));
        // A lone carriage return is no line end; it is dropped.
        EXPECT_EQ(ReadLines(*codec, {'x', 13, 'y', 10}, 1024), (std::vector<std::u16string>{u"xy"}));
        // A 0 byte ends a line; an empty line in the middle is a line.
        EXPECT_EQ(ReadLines(*codec, {'a', 0, 10, 'b'}, 3), (std::vector<std::u16string>{u"a", u"", u"b"}));
        // An empty stream has no lines at all, not one empty line.
        EXPECT_TRUE(ReadLines(*codec, {}, 16).empty());
        // Longer than a 64-character chunk and than the buffer.
        const Bytes longLine(100, 'z');
        EXPECT_EQ(ReadLines(*codec, longLine, 7), (std::vector<std::u16string>{std::u16string(100, u'z')}));
    }
}

TEST(UTF8Codec, ReadsSequencesAcrossBufferRefills)
{
    const Bytes bytes = {0xE2, 0x82, 0xAC, 10, 0xF0, 0x9F, 0x8E, 0xB5};
    const std::vector<std::u16string> expected = {u"\u20AC", u"\U0001F3B5"};
    // With one byte per refill, each sequence is spread over several refills. With three, the
    // second sequence begins at the middle of a refill and ends in the next, so the decoder must
    // keep its partial state in between.
    EXPECT_EQ(ReadLines(UTF8(), bytes, 1), expected);
    EXPECT_EQ(ReadLines(UTF8(), bytes, 3), expected);
}

TEST(UTF16Codec, ReadsUnitsEvenFromStreamsThatHandOutSingleBytes)
{
    const Bytes bytes = {'a', 0, 0xAC, 0x20, 13, 0, 10, 0, 'b', 0, 'c'}; // odd last byte
    const std::vector<std::u16string> expected = {u"a\u20AC", u"b"};
    // A buffer of 1 byte cannot hold a whole two-byte unit, and a read limit of 1 delivers half a
    // unit even into a large buffer. The single trailing byte must neither form a character nor
    // start a third line.
    for (int32_t bufferSize : {1, 2, 3, 1024})
        for (int32_t maxRead : {1, 1 << 30})
            EXPECT_EQ(ReadLines(YEncoding::UTF16Codec::Instance(), bytes, bufferSize, maxRead), expected)
                << bufferSize << " " << maxRead;
}

TEST(UTF16Codec, ConvertsLittleEndianUnits)
{
    const YEncoding::Codec& codec = YEncoding::UTF16Codec::Instance();
    // The 8-bit unit 0xE9 is widened with its sign to 0xFFE9 and stored low byte first; the
    // terminator is a whole unit, hence two zero bytes.
    EXPECT_EQ(BytesOf(codec.Encode(YString("a\xE9"), true)), (Bytes{'a', 0, 0xE9, 0xFF, 0, 0}));
    EXPECT_EQ(UnitsOf(codec.Decode(BufferOf({'a', 0, 0xAC, 0x20, 0, 0, 'b', 0}))), u"a\u20AC");
    EXPECT_EQ(UnitsOf(codec.Decode(BufferOf({'a', 0, 'b'}))), u"a");
    // A written line ends in a single line feed unit without a carriage return.
    EXPECT_EQ(WrittenBy(codec, W(u"a\u20AC"), 3, true), (Bytes{'a', 0, 0xAC, 0x20, 10, 0}));
}

TEST(UTF16Codec, ChecksTheByteOrderMark)
{
    const YEncoding::Codec& codec = YEncoding::UTF16Codec::Instance();
    FakeStream good({0xFF, 0xFE, 'a'});
    EXPECT_NO_THROW(codec.ReadBOM(good));

    FakeStream swapped({0xFE, 0xFF});
    // A wrong mark and a missing one are told apart by code: 0 for bytes that do not match, 256
    // for a stream that ends too early.
    const Thrown wrong = ThrownBy([&] { codec.ReadBOM(swapped); });
    EXPECT_EQ(wrong.message, "Invalid UTF8 header.");
    EXPECT_EQ(wrong.code, 0);

    FakeStream shortStream({0xFF});
    const Thrown missing = ThrownBy([&] { codec.ReadBOM(shortStream); });
    EXPECT_EQ(missing.message, "Could not read required data from stream.");
    EXPECT_EQ(missing.code, 256);

    FakeStream target;
    codec.WriteBOM(target);
    EXPECT_EQ(target.written, (Bytes{0xFF, 0xFE}));
    UTF8().WriteBOM(target);
    // The size is still the 2 bytes of the UTF-16 mark, so the UTF-8 codec writes no mark of its
    // own.
    EXPECT_EQ(target.written.size(), 2u);
}

TEST(ASCIICodec, StripsAccentsWhenEncodingButNotWhenWriting)
{
    const YEncoding::Codec& codec = YEncoding::ASCIICodec::Instance();
    // Encode replaces the accented letter by its base letter, while WriteText keeps the low byte
    // 0xE9. Reading that byte back gives 0xFFE9, because bytes are widened with their sign.
    EXPECT_EQ(BytesOf(codec.Encode(W(u"\u00E9"), false)), (Bytes{'e'}));
    EXPECT_EQ(WrittenBy(codec, W(u"\u00E9"), 16), (Bytes{0xE9}));
    EXPECT_EQ(UnitsOf(codec.Decode(BufferOf({'a', 0xE9, 0, 'b'}))), u"a\xFFE9");
    EXPECT_EQ(ReadLines(codec, {0xE9}, 4), (std::vector<std::u16string>{u"\xFFE9"}));
}

TEST(TableCodec, Windows1252)
{
    const YEncoding::Codec& codec = FindCodecByName("windows-1252");
    // 0x81 has no character in this page and decodes to U+FFFD, and the 0 byte ends the text
    // before b.
    EXPECT_EQ(UnitsOf(codec.Decode(BufferOf({0x80, 0x81, 'a', 0, 'b'}))), u"\u20AC\uFFFDa");
    // U+0100 is absent from the page and is left out, without a substitute character in its place.
    EXPECT_EQ(BytesOf(codec.Encode(W(u"\u20ACx\u0100y"), true)), (Bytes{0x80, 'x', 'y', 0}));
    EXPECT_EQ(WrittenBy(codec, W(u"\u20AC\u0100"), 1, true), (Bytes{0x80, 10}));
}

TEST(TableCodec, PagesFollowTheirStandardsWithTheListedDifferences)
{
    struct Case
    {
        const char* name;
        uint8_t byte;
        char16_t character;
    };
    // Rows that expect U+FFFD pin bytes which the table must leave undefined; the others pin one
    // character that distinguishes the page.
    const Case cases[] = {
        {"KOI8-R", 0xC1, u'\u0430'},       {"ISO-8859-2", 0xA1, u'\u0104'},   {"ISO-8859-7", 0xA4, u'\uFFFD'},
        {"ISO-8859-7", 0xAA, u'\uFFFD'},   {"ISO-8859-7", 0xC1, u'\u0391'},   {"ISO-8859-8", 0xAF, u'\u203E'},
        {"ISO-8859-8", 0xFD, u'\uFFFD'},   {"ISO-8859-8", 0xE0, u'\u05D0'},   {"IBM874", 0x80, u'\u20AC'},
        {"windows-1255", 0xCA, u'\uFFFD'}, {"Apple Roman", 0xDB, u'\u20AC'},  {"roman8", 0x80, u'\uFFFD'},
        {"roman8", 0xFF, u'\uFFFD'},       {"roman8", 0xA1, u'\u00C0'},       {"IBM866", 0x80, u'\u0410'},
        {"ISO-8859-16", 0xA4, u'\u20AC'},  {"windows-1258", 0xD2, u'\u0309'},
    };
    for (const Case& c : cases)
    {
        const YEncoding::Codec& codec = FindCodecByName(c.name);
        EXPECT_EQ(UnitsOf(codec.Decode(BufferOf({c.byte}))), std::u16string(1, c.character))
            << c.name << " " << int(c.byte);
    }
}

TEST(TableCodec, EveryDefinedByteEncodesBackToItself)
{
    for (int index = 0; index < kCodePageCount; ++index)
    {
        const YEncoding::TableCodec& codec = YEncoding::TableCodec::ForPage(index);
        SCOPED_TRACE(codec.GetName().ToStdString());
        // Byte 0 is left out because it ends a text and would decode to nothing.
        for (int byte = 1; byte <= 0xFF; ++byte)
        {
            const YString text = codec.Decode(BufferOf({uint8_t(byte)}));
            // Stops the test here on a wrong length, since the next check reads the first
            // character.
            ASSERT_EQ(text.Length(), 1);
            // Undefined bytes share the same replacement character, so they cannot be encoded back
            // to one particular byte.
            if (text.CharAt(0) == 0xFFFD)
                continue;
            EXPECT_EQ(BytesOf(codec.Encode(text, false)), (Bytes{uint8_t(byte)})) << byte;
        }
        // The encoding above has filled the reverse map, whose count equals the number of byte
        // values from 0x80 to 0xFF. Clearing it must bring the count back to 0.
        EXPECT_EQ(codec.Page().ReverseMapCount(), 128);
        ClearCodePageReverseMap(codec.Page());
        EXPECT_EQ(codec.Page().ReverseMapCount(), 0);
    }
}

TEST(FindCodecByName, FindsCodecsIgnoringCaseAndAccents)
{
    struct Case
    {
        const char* name;
        const char* codec;
    };
    // An empty name selects the ASCII codec. Several names may lead to one codec, as ISO-8859-1
    // does to windows-1252, so the second column holds the codec's own name and not the requested
    // one.
    const Case cases[] = {
        {"", "ascii"},
        {"UTF-8", "utf8"},
        {"utf8", "utf8"},
        {"UTF16", "utf16"},
        {"utf-16", "utf16"},
        {"Latin2", "ISO-8859-2"},
        {"iso-8859-2", "ISO-8859-2"},
        {"ISO-8859-1", "windows-1252"},
        {"Windows-1252", "windows-1252"},
        {"koi8-ru", "KOI8-U"},
        {"ISO 8859-8-I", "ISO-8859-8"},
        {"HP-ROMAN8", "roman8"},
        {"apple roman", "Apple Roman"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindCodecByName(c.name).GetName().ToStdString(), c.codec) << c.name;
    // Comparing addresses shows that a lookup returns the shared instance and not a copy.
    EXPECT_EQ(&FindCodecByName("utf-8"), &UTF8());
    EXPECT_EQ(&FindCodecByName("Latin2"), &YEncoding::TableCodec::ForPage(2));
}

TEST(FindCodecByName, FindsEveryNameOfEveryPageAfterTheMapIsReleased)
{
    // Releasing the map first makes the lookups below work from a freshly built one.
    ReleaseCodecNameMap();
    for (int index = 0; index < kCodePageCount; ++index)
    {
        for (const char* name : kCodePageTables[index].names)
        {
            // The name array has a fixed size, and a null entry marks the end of a shorter list.
            if (!name)
                break;
            EXPECT_EQ(&FindCodecByName(name), &YEncoding::TableCodec::ForPage(index)) << name;
        }
    }
}

TEST(FindCodecByName, UnknownNamesThrow)
{
    const Thrown thrown = ThrownBy([] { FindCodecByName("ebcdic"); });
    EXPECT_EQ(thrown.message, "No codec found for encoding ebcdic.");
    EXPECT_EQ(thrown.code, 0);
}

TEST(TextBuffers, ReaderReportsTheEndOfTheStream)
{
    FakeStream stream({'a'});
    TextReadBuffer buffer;
    buffer.stream = &stream;
    buffer.bytes.Resize(4);
    // One byte is available for a buffer of 4, so a partial fill counts as success; the exception
    // comes only when nothing more can be read.
    EXPECT_NO_THROW(TextReaderFill(buffer));
    EXPECT_EQ(buffer.filled, 1);
    // One byte is unread and the stream is exhausted, so a demand for two cannot be met.
    const Thrown ensure = ThrownBy([&] { TextReaderEnsure(buffer, 2); });
    EXPECT_EQ(ensure.message, "No more data in source stream.");
    EXPECT_EQ(ensure.code, 256);
    // Marks the single byte as consumed, so that the next fill depends on the stream alone.
    buffer.position = buffer.filled;
    EXPECT_EQ(ThrownBy([&] { TextReaderFill(buffer); }).message, "No more data in source stream.");
}

TEST(TextBuffers, WriterWritesFullBuffersWithoutSplittingUnits)
{
    FakeStream stream;
    TextWriteBuffer buffer;
    buffer.stream = &stream;
    buffer.bytes.Resize(3);
    YEncoding::UTF16Codec::Instance().WriteText(buffer, YString("abc"));
    buffer.WritePending();
    // Three bytes hold one whole unit and a spare byte. The spare stays unused, so each write
    // carries one complete unit of 2 bytes.
    EXPECT_EQ(stream.writeSizes, (std::vector<int32_t>{2, 2, 2}));
    EXPECT_EQ(stream.written, (Bytes{'a', 0, 'b', 0, 'c', 0}));

    // A writer without a buffer still writes every byte.
    EXPECT_EQ(WrittenBy(YEncoding::UTF16Codec::Instance(), YString("ab"), 0), (Bytes{'a', 0, 'b', 0}));
    EXPECT_EQ(WrittenBy(UTF8(), YString("ab"), 0), (Bytes{'a', 'b'}));
}
} // namespace
