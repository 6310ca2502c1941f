// Standard-library file streams and the console stream.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include "framework/platform/YConsoleStream.h"
#include "framework/platform/YStdFileStream.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Runs file streams through opening, writing, truncating and reading back in a temporary folder,
// and a console stream over two temporary FILE handles. A file opened for writing with the create
// flag starts empty, and its data stay apart from the old file until the stream puts them in
// place. Truncate does that and leaves the stream read-only. If an exception destroys the stream
// first, the old file remains.
class YStdFileStreamTest : public TempFolderTest
{
};

TEST_F(YStdFileStreamTest, OpenFailuresChooseTheTextByTheCreateFlag)
{
    YStdFileStream stream;
    const Thrown missing = ThrownBy([&] { stream.Open(YPath("none"), YStdFileStream::kRead); });
    EXPECT_EQ(missing.code, 257);
    EXPECT_EQ(missing.message, "File \"" + Path("none") + "\" could not be open. Make sure it exists.");
    // The create flag without the write flag has no mode to open with.
    WriteFile("file", "x");
    // The file exists, so the failure comes from the flags. The text follows the create flag and
    // not the cause; the code is 257 either way.
    const Thrown createOnly = ThrownBy([&] { stream.Open(YPath("file"), YStdFileStream::kCreate); });
    EXPECT_EQ(createOnly.code, 257);
    EXPECT_EQ(createOnly.message,
              "File \"" + Path("file") +
                  "\" could not be created. Make sure there is no write-protected file already existing.");
    EXPECT_FALSE(stream.IsOpen());
    // The failed opens left no file behind the stream, and asking for a position then throws 258
    // instead of returning a number.
    EXPECT_EQ(ThrownBy([&] { stream.GetPosition(); }).code, 258);
}

TEST_F(YStdFileStreamTest, WritesReadsAndTruncatesToReadOnly)
{
    WriteFile("file", "old");
    YStdFileStream stream;
    stream.Open(YPath("file"), YStdFileStream::kWrite | YStdFileStream::kCreate);
    EXPECT_EQ(stream.GetSize(), 0);
    EXPECT_TRUE(stream.IsEndOfStream());
    stream.Write("abcdef", 6);
    EXPECT_EQ(stream.GetSize(), 6);
    // Truncate cuts at the current position, so seeking to 2 keeps "ab" and drops "cdef".
    stream.Seek(2, YStream::kSeekFromStart);
    stream.Truncate(); // puts the new file in place and reopens it for reading
    EXPECT_EQ(ReadFile("file"), "ab");
    // The position survives the reopening, so a seek back is needed before the read.
    EXPECT_EQ(stream.GetPosition(), 2);
    stream.Seek(0, YStream::kSeekFromStart);
    char bytes[8] = {};
    EXPECT_EQ(stream.Read(bytes, 8), 2);
    EXPECT_STREQ(bytes, "ab");
    // The reopened file is for reading only, so writing now fails.
    EXPECT_EQ(ThrownBy([&] { stream.Write("x", 1); }).code, 256);
    EXPECT_EQ(ThrownBy([&] { stream.Seek(0, 3); }).message, "Could not perform file seek.");
}

TEST_F(YStdFileStreamTest, AnAbandonedReplacementLeavesTheOldFile)
{
    WriteFile("file", "old");
    EXPECT_THROW(
        {
            YStdFileStream stream;
            stream.Open(YPath("file"), YStdFileStream::kWrite | YStdFileStream::kCreate);
            stream.Write("new", 3);
            throw std::runtime_error("saving failed");
        },
        std::runtime_error);
    // The stream was destroyed while the exception unwound, after three bytes had been written.
    // Neither the opening nor that write may have touched the old contents.
    EXPECT_EQ(ReadFile("file"), "old");
}

TEST(YConsoleStream, ReadsLinesAndWritesPlainText)
{
    FILE* input = std::tmpfile();
    FILE* output = std::tmpfile();
    ASSERT_TRUE(input && output);
    std::fputs("ab\r\nlast", input);
    // Goes back to the start; the C library also requires a repositioning between writing to a
    // handle and reading from it.
    std::rewind(input);
    {
        YConsoleStream console(input, output);
        EXPECT_TRUE(console.IsOpen());
        char line[16];
        EXPECT_EQ(console.ReadLineChunk(line, sizeof line), YStream::kLineComplete);
        EXPECT_STREQ(line, "ab");
        // The last line has no newline but still counts as a line. Only the next call reports the
        // end.
        EXPECT_EQ(console.ReadLine(), "last");
        EXPECT_EQ(console.ReadLineChunk(line, sizeof line), YStream::kEndOfStream);
        // The accented letter comes out as a plain e, and WriteLine adds the newline.
        console.WriteLine(W(u"caf\u00e9"));
        console.Write("xy", 2);
    }
    // The handles stay open after the stream is gone.
    EXPECT_EQ(std::fputs("z", output), 1);
    // Rewinding also flushes what was written. The first fgets stops after the newline; the second
    // gets "xy" from the console stream and the "z" put in after it was gone.
    std::rewind(output);
    char written[16] = {};
    ASSERT_NE(std::fgets(written, sizeof written, output), nullptr);
    EXPECT_STREQ(written, "cafe\n");
    ASSERT_NE(std::fgets(written, sizeof written, output), nullptr);
    EXPECT_STREQ(written, "xyz");
    std::fclose(input);
    std::fclose(output);
}
} // namespace
