// The codecs' fast paths for runs of ASCII against plain character-at-a-time
// reading and writing by the same rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/PlainASCII.h"
#include "framework/core/TextBuffers.h"
#include "framework/core/UTF8Transcoding.h"
#include "framework/core/YCodePage.h"
#include "framework/core/YEncoding.h"
#include "tests/support/VectorStream.h"
#include "tests/support/YStringPrinting.h"

namespace
{
using FakeStream = VectorStream<YStreamBase>;
using Lines = std::vector<std::u16string>;
// Decodes one byte, handing each finished character to the sink.
using ByteDecoder = std::function<void(uint8_t, const std::function<void(YChar)>&)>;

// Besides the lines, the sizes of the stream reads are kept, so a fast path that refills its
// buffer at other moments is noticed even when the text is right.
struct Reading
{
    Lines lines;
    std::vector<int32_t> readSizes;
};

Reading ReadWithCodec(const YEncoding::Codec& codec, const Bytes& bytes, int32_t bufferSize, int32_t maxRead)
{
    FakeStream stream(bytes, maxRead);
    TextReadBuffer buffer;
    buffer.stream = &stream;
    buffer.bytes.Resize(bufferSize);
    Reading reading;
    YString line;
    while (codec.ReadLine(buffer, line))
        reading.lines.push_back(UnitsOf(line));
    // The call that reports the end must also leave the line empty, not holding the previous text.
    EXPECT_TRUE(line.IsEmpty());
    reading.readSizes = stream.readSizes;
    return reading;
}

// One byte at a time: a carriage return is skipped, a line feed or a 0
// character ends the line, and a last line without its end still counts.
Reading ReadByteByByte(const std::function<ByteDecoder()>& makeDecoder, const Bytes& bytes, int32_t bufferSize,
                       int32_t maxRead)
{
    FakeStream stream(bytes, maxRead);
    TextReadBuffer buffer;
    buffer.stream = &stream;
    buffer.bytes.Resize(bufferSize);
    Reading reading;
    for (;;)
    {
        // Each line starts with a fresh decoder, so a sequence broken off by a line end does not
        // carry over into the next line.
        const ByteDecoder decode = makeDecoder();
        std::u16string line;
        bool ended = false;
        uint8_t byte;
        while (!ended && buffer.TakeByte(byte))
            decode(byte,
                   [&](YChar c)
                   {
                       // The loop stops after the byte that ends a line, but one byte can make the
                       // decoder hand over several characters. Those that follow the end within
                       // the same byte are dropped. A carriage return is skipped anywhere, so x,
                       // 13, y, 10 reads as "xy".
                       if (ended || c == 13)
                           return;
                       // Since 0 and 10 each end a line, the sample a, 0, 10, b gives three lines:
                       // "a", an empty one and "b".
                       if (c == 10 || c == 0)
                           ended = true;
                       else
                           line.push_back(c);
                   });
        // An empty line that was ended still counts; only a pass that found neither an end nor a
        // character finishes the reading. A single 10 therefore gives one empty line.
        if (!ended && line.empty())
            break;
        reading.lines.push_back(line);
    }
    reading.readSizes = stream.readSizes;
    return reading;
}

// Returns a maker of decoders, not a decoder, because the reader wants new state for each line.
std::function<ByteDecoder()> UTF8Decoding()
{
    return []
    {
        // std::function needs a copyable callable, and its copies have to continue the same
        // sequence, so the decoder state is shared through a pointer.
        auto decoder = std::make_shared<UTF8Decoder>();
        return ByteDecoder([decoder](uint8_t byte, const std::function<void(YChar)>& emit)
                           { decoder->Feed(byte, emit); });
    };
}

// These decoders keep no state between bytes: each byte becomes exactly one character. The map is
// captured by value, so it outlives this call.
std::function<ByteDecoder()> SingleByteDecoding(std::function<YChar(uint8_t)> map)
{
    return [map]
    { return ByteDecoder([map](uint8_t byte, const std::function<void(YChar)>& emit) { emit(map(byte)); }); };
}

// Texts with the line ends, 0 bytes, non-ASCII bytes and broken sequences
// at every distance from the buffer's refills.
std::vector<Bytes> SampleTexts()
{
    std::vector<Bytes> texts = {
        {},
        {'a'},
        {10},
        {13, 10},
        {'a', 'b', 13, 10, 'c', 'd'},
        {'x', 13, 'y', 10},
        {'a', 0, 10, 'b'},
        {10, 10, 'a', 10, 10},
        {0xE2, 0x82, 0xAC, 'a', 0xC3, 0xA9, 10},
        {'p', 0xF0, 0x9F, 0x8E, 0xB5, 'q', 13, 10},
        {0xEF, 0xBB, 0xBF, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'},
        {0xC3, 'A', 'B', 'C', 0x80, 'D', 0xF8, 0xFF, 'E', 10},
        {0xC3, 0x00, 'B', 10, 0xE2, 0x82, 10, 'x'},
        {'t', 'a', 'i', 'l', 0xE2, 0x82},
        {0x7F, 0x01, 0x09, 0x20, 0x80, 0x7F, 10},
    };
    // 300 letters exceed every tested buffer but the one of 1024 bytes, so the line is put
    // together over many refills. It is added once with no line end, then with two non-ASCII bytes
    // in the middle and a full line end.
    Bytes longLine;
    for (int i = 0; i < 300; ++i)
        longLine.push_back(uint8_t('a' + i % 26));
    texts.push_back(longLine);
    longLine.insert(longLine.begin() + 150, {0xC3, 0xA9});
    longLine.push_back(13);
    longLine.push_back(10);
    texts.push_back(longLine);

    // Mostly ASCII with every kind of special byte sprinkled in.
    const uint8_t specials[] = {0, 10, 13, 0x80, 0xBF, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0xEF, 0xBB, 0xFF};
    // A fixed start value gives the same texts on every run. The length comes from the state the
    // previous text left behind; the first is 2024 % 200 = 24 bytes.
    uint32_t state = 2024;
    for (int text = 0; text < 40; ++text)
    {
        Bytes bytes;
        const int length = int(state % 200);
        for (int i = 0; i < length; ++i)
        {
            state = state * 214013 + 2531011;
            const uint32_t r = (state >> 16) & 0x7FFF;
            // About one byte in seven is special, the others are printable from 0x20 to 0x7E. For
            // example r = 14 picks specials[2], a carriage return, and r = 15 gives 0x2F.
            bytes.push_back(r % 7 == 0 ? specials[r / 7 % sizeof specials] : uint8_t(0x20 + r % 0x5F));
        }
        texts.push_back(bytes);
    }
    return texts;
}

// The small buffers and the sizes next to 8, 16 and 64 move the refills to different places in
// each text. maxRead caps a single read of the stream, and 1 << 30 amounts to no cap for these
// texts.
void ExpectSameLines(const YEncoding::Codec& codec, const std::function<ByteDecoder()>& makeDecoder)
{
    for (const Bytes& text : SampleTexts())
        for (const int32_t bufferSize : {1, 2, 3, 5, 7, 8, 9, 15, 16, 17, 63, 64, 65, 1024})
            for (const int32_t maxRead : {1, 3, 1 << 30})
            {
                const Reading fast = ReadWithCodec(codec, text, bufferSize, maxRead);
                const Reading plain = ReadByteByByte(makeDecoder, text, bufferSize, maxRead);
                EXPECT_EQ(fast.lines, plain.lines)
                    << ::testing::PrintToString(text) << " buffer " << bufferSize << " read " << maxRead;
                // Equal lines are not enough: the fast path must also ask the stream for data in
                // the same portions as the plain reader.
                EXPECT_EQ(fast.readSizes, plain.readSizes)
                    << ::testing::PrintToString(text) << " buffer " << bufferSize << " read " << maxRead;
            }
}

TEST(LineReading, UTF8MatchesByteByByteDecoding)
{
    ExpectSameLines(YEncoding::UTF8Codec::Instance(), UTF8Decoding());
}

TEST(LineReading, ASCIIMatchesByteByByteDecoding)
{
    // Bytes from 0x80 up are widened with their sign, so 0xE9 becomes the character 0xFFE9.
    ExpectSameLines(YEncoding::ASCIICodec::Instance(),
                    SingleByteDecoding([](uint8_t byte) { return YChar(int16_t(int8_t(byte))); }));
}

TEST(LineReading, CodePagesMatchByteByByteDecoding)
{
    for (const char* name : {"windows-1252", "KOI8-R", "IBM850"})
    {
        // The cast is not checked, so these names have to belong to codecs that use a table. It is
        // needed to reach Page(), which serves as the reference map.
        const auto& codec = static_cast<const YEncoding::TableCodec&>(FindCodecByName(name));
        ExpectSameLines(codec, SingleByteDecoding([&codec](uint8_t byte) { return codec.Page().CharacterOf(byte); }));
    }
}

TEST(LineReading, EmptyLinesAreTheEmptyTextAndSharedLinesStayIntact)
{
    FakeStream stream({'a', 'b', 10, 10, 'c', 10});
    TextReadBuffer buffer;
    buffer.stream = &stream;
    // Four bytes hold at most the first two lines, so the "c" has to come from a later refill.
    buffer.bytes.Resize(4);
    const YEncoding::Codec& codec = YEncoding::UTF8Codec::Instance();
    YString line;
    ASSERT_TRUE(codec.ReadLine(buffer, line));
    const YString kept = line; // shares the line's units
    ASSERT_TRUE(codec.ReadLine(buffer, line));
    EXPECT_TRUE(line.IsEmpty());
    // An empty line must refer to the shared empty text and not hold units of its own, which also
    // applies after the end of the stream.
    EXPECT_TRUE(line.IsBorrowed());
    ASSERT_TRUE(codec.ReadLine(buffer, line));
    EXPECT_EQ(line, "c");
    EXPECT_EQ(kept, "ab");
    EXPECT_FALSE(codec.ReadLine(buffer, line));
    EXPECT_TRUE(line.IsBorrowed());
}

TEST(PlainASCII, RunStopsAtTheFirstSpecialByte)
{
    for (int at = 0; at < 20; ++at)
        for (const uint8_t special : {uint8_t(0), uint8_t(10), uint8_t(13), uint8_t(0x80), uint8_t(0xFF)})
        {
            Bytes bytes(20, 'z');
            bytes[size_t(at)] = special;
            if (at + 1 < 20)
                bytes[size_t(at + 1)] = 0; // a later stop never hides the first
            EXPECT_EQ(PlainASCIIRun(bytes.data(), 20), at) << int(special) << " at " << at;
            // With the length cut to just before the special byte, the run has to end at the
            // length and not look further.
            EXPECT_EQ(PlainASCIIRun(bytes.data(), at), at);
        }
    // 37 is not a multiple of 8, so a few bytes remain after the wide steps, and 0x7F is the
    // highest byte that still counts as plain.
    const Bytes plain(37, 0x7F);
    EXPECT_EQ(PlainASCIIRun(plain.data(), 37), 37);
}

TEST(PlainASCII, WidensEveryLength)
{
    Bytes bytes;
    for (int i = 0; i < 70; ++i)
        bytes.push_back(uint8_t(1 + i % 127));
    for (int32_t count = 0; count <= 70; ++count)
    {
        // The additional unit is a guard: it must still be 0xFFFF afterwards, which shows that a
        // wide step did not write past count.
        std::vector<YChar> units(size_t(count) + 1, 0xFFFF);
        WidenASCII(bytes.data(), count, units.data());
        for (int32_t i = 0; i < count; ++i)
            ASSERT_EQ(units[size_t(i)], YChar(bytes[size_t(i)]));
        EXPECT_EQ(units[size_t(count)], 0xFFFF);
    }
}
// The sizes of the stream writes stand beside the bytes, so both the output and the moments of
// flushing are compared.
struct Writing
{
    Bytes bytes;
    std::vector<int32_t> writeSizes;
};

// The text written after `before` bytes already waiting in a buffer of the
// capacity, by UTF8Codec::WriteText or by the encoder one byte at a time.
Writing WrittenUTF8(const YString& text, int32_t capacity, int32_t before, bool byteByByte)
{
    FakeStream stream;
    TextWriteBuffer buffer;
    buffer.stream = &stream;
    buffer.bytes.Resize(capacity);
    // Waiting bytes shift the point at which the buffer fills up, so the text meets the end of the
    // buffer at different characters.
    for (int32_t i = 0; i < before; ++i)
        buffer.PutByte('.');
    if (byteByByte)
        EncodeUTF8(text, [&](uint8_t byte) { buffer.PutByte(byte); });
    else
        YEncoding::UTF8Codec::Instance().WriteText(buffer, text);
    // What the codec left waiting shows in the sizes only after this write.
    stream.writeSizes.push_back(-1);
    // The -1 put in before this call separates writes made while encoding from this final one.
    // Without it, a codec that flushed too early could show the same sizes as one that left its
    // bytes waiting.
    buffer.WritePending();
    return {stream.written, stream.writeSizes};
}

std::vector<YString> SampleTextsToWrite()
{
    std::vector<YString> texts = {
        YString(),
        YString("plain"),
        YString("\xE9t\xE9 and more than eight bytes"), // 8-bit bytes widen to U+FFE9
        W(u"caf\u00E9"),
        W(u"\U0001F3B5 pair"),
        W(u"\xD800"
          u"after a lone high surrogate"),
        W(u"ends high \xD83C"),
        W(u"\xDC00 lone low"),
        W(u"\xDBFF\xDE41 raw byte"),
        W(u"x\xD83C\xDFB5\xD83C"
          u"abcdefghijklmnopq\xDFB5"),
    };
    // A 0 unit, and non-ASCII at every distance from the eight- and
    // sixteen-unit steps.
    YString withZero = W(u"ab");
    withZero.AppendChar(0);
    withZero.AppendText("cd");
    texts.push_back(withZero);
    for (const int at : {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33})
    {
        YString text;
        // One character that takes three bytes in UTF-8 sits among 39 letters, which makes 42
        // bytes per text.
        for (int i = 0; i < 40; ++i)
            text.AppendChar(i == at ? YChar(0x20AC) : YChar('a' + i % 26));
        texts.push_back(text);
    }
    return texts;
}

TEST(TextWriting, UTF8MatchesCharacterByCharacterEncoding)
{
    for (const YString& text : SampleTextsToWrite())
        for (const int32_t capacity : {1, 2, 3, 7, 8, 9, 16, 17, 1024})
            for (const int32_t before : {0, 1, capacity - 1, capacity})
            {
                // The buffer starts out empty, with one byte waiting, with a single free place, or
                // completely full, and both writers start from the same state.
                const Writing fast = WrittenUTF8(text, capacity, before, false);
                const Writing plain = WrittenUTF8(text, capacity, before, true);
                EXPECT_EQ(fast.bytes, plain.bytes)
                    << text.ToStdString() << " capacity " << capacity << " after " << before;
                EXPECT_EQ(fast.writeSizes, plain.writeSizes)
                    << text.ToStdString() << " capacity " << capacity << " after " << before;
            }
}

TEST(PlainASCII, PrefixesAndPlainCopiesStopAtTheRightUnit)
{
    // Position 20 lies past the end and stands for a text without any special unit, the one case
    // in which the plain copies return true.
    for (int at = 0; at <= 20; ++at)
    {
        std::vector<YChar> units(20, u'q');
        Bytes bytes(20, 'q');
        if (at < 20)
        {
            units[size_t(at)] = 0x80;
            bytes[size_t(at)] = 0x80;
        }
        uint8_t target[20];
        // The prefix functions return how many units were copied before the first one above 0x7F,
        // whereas the plain ones only tell whether the whole text qualified.
        EXPECT_EQ(NarrowASCIIPrefix(units.data(), 20, target), at);
        EXPECT_EQ(CopyASCIIPrefix(bytes.data(), 20, target), at);
        EXPECT_EQ(NarrowPlainASCII(units.data(), 20, target), at == 20);
        EXPECT_EQ(CopyPlainASCII(bytes.data(), 20, target), at == 20);
        if (at < 20)
        {
            // A 0 takes the place of the 0x80, so the prefix functions now reach all 20 units
            // while the plain copies still have to refuse.
            units[size_t(at)] = 0;
            bytes[size_t(at)] = 0;
            // 0 is ASCII, but not plain.
            EXPECT_EQ(NarrowASCIIPrefix(units.data(), 20, target), 20);
            EXPECT_EQ(CopyASCIIPrefix(bytes.data(), 20, target), 20);
            EXPECT_FALSE(NarrowPlainASCII(units.data(), 20, target));
            EXPECT_FALSE(CopyPlainASCII(bytes.data(), 20, target));
        }
        else
            EXPECT_EQ(Bytes(target, target + 20), Bytes(20, 'q'));
    }
}
} // namespace
