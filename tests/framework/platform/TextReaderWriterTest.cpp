// Text readers and writers binding streams to codecs.
#include <gtest/gtest.h>

#include <vector>

#include "framework/platform/TextReader.h"
#include "framework/platform/TextWriter.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Checks that text written through a codec into a stream comes back as the same lines, and when
// buffered bytes reach the stream. Opening binds a reader or writer to a stream and a codec found
// by name; the codec then works on the buffer, and detaching or closing a writer pushes out what
// is left.
std::vector<YString> ReadAllLines(YStream& stream, const char* encoding, int32_t bufferSize)
{
    TextReader reader;
    TextReaderOpen(reader, stream, encoding, bufferSize);
    std::vector<YString> lines;
    YString line;
    while (reader.codec->ReadLine(reader.buffer, line))
        lines.push_back(line);
    return lines;
}

TEST(TextWriterAndReader, RoundTripLinesInEveryKindOfEncoding)
{
    // The empty middle line must come back as a line of its own, not as the end of input. The
    // accented letters exist in all four encodings.
    const YString lines[] = {W(u"first \u00E9\u010D"), YString(), W(u"\u0141\u00F3d\u017A")};
    for (const char* encoding : {"utf-8", "utf-16", "latin2", "windows-1250"})
    {
        SCOPED_TRACE(encoding);
        YMemoryStream stream;
        TextWriter writer;
        TextWriterOpen(writer, stream, encoding);
        for (const YString& line : lines)
            writer.codec->WriteLine(writer.buffer, line);
        CloseBufferedWriter(writer);
        EXPECT_EQ(writer.stream, nullptr);
        EXPECT_EQ(writer.codec, nullptr);

        // A size of 1 is smaller than one UTF-16 unit and 5 is odd, so characters fall across
        // buffer borders.
        for (int32_t bufferSize : {1, 5, 1024})
        {
            stream.Seek(0, YStream::kSeekFromStart);
            EXPECT_EQ(ReadAllLines(stream, encoding, bufferSize),
                      std::vector<YString>(std::begin(lines), std::end(lines)));
        }
    }
}

TEST(TextWriter, BuffersUntilFullOrDetached)
{
    PlainStream stream;
    TextWriter writer;
    TextWriterOpen(writer, stream, "utf-16");
    EXPECT_EQ(stream.written, (Bytes{0xFF, 0xFE})); // the mark goes straight to the stream
    writer.codec->WriteText(writer.buffer, YString("ab"));
    // Still only the two mark bytes: the four bytes of "ab" wait in the buffer.
    EXPECT_EQ(stream.written.size(), 2u);
    TextWriterDetach(writer);
    EXPECT_EQ(stream.written, (Bytes{0xFF, 0xFE, 'a', 0, 'b', 0}));
    EXPECT_EQ(writer.buffer.Capacity(), 1024); // detaching keeps the buffer

    PlainStream large;
    TextWriterOpen(writer, large, "utf-8");
    writer.codec->WriteText(writer.buffer, YString::CopyText(std::string(1500, 'x').c_str()));
    // Of 1500 bytes, the first 1024 fill the buffer and go out; the other 476 wait for the close.
    // No mark precedes them for utf-8.
    EXPECT_EQ(large.writeSizes, (std::vector<int32_t>{1024}));
    CloseBufferedWriter(writer);
    EXPECT_EQ(large.writeSizes, (std::vector<int32_t>{1024, 476}));
    EXPECT_EQ(writer.buffer.Capacity(), 0);
}

TEST(TextReader, ChecksTheByteOrderMarkAndTheEncodingName)
{
    YMemoryStream noMark;
    WriteBytes(noMark, {'a', 0});
    noMark.Seek(0, YStream::kSeekFromStart);
    TextReader reader;
    EXPECT_EQ(ThrownBy([&] { TextReaderOpen(reader, noMark, "utf-16", 16); }).message, "Invalid UTF8 header.");

    PlainStream stream;
    const Thrown unknown = ThrownBy([&] { TextReaderOpen(reader, stream, "ebcdic", 16); });
    EXPECT_EQ(unknown.message, "No codec found for encoding ebcdic.");
    TextWriter writer;
    EXPECT_EQ(ThrownBy([&] { TextWriterOpen(writer, stream, "ebcdic"); }).message, unknown.message);
}
} // namespace
