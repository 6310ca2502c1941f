// File streams: opening, reading and writing, and replacing files safely.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/platform/YFileReplacement.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YStdFileStream.h"
#include "framework/platform/YXMLFile.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Checks file streams from opening to closing, and the replacement step behind files opened with
// kCreate. Such a stream writes to a separate file that takes the old one's place on a normal
// close; a failed write or an exception discards it, and the old content stays. The tests write
// and read through the helpers here, then compare the file on disk and use EntryCount to detect
// leftovers. Exception codes tell the failures apart: 257 for a file that cannot be opened, 258
// for a closed stream, and 256 for failed writes and files over the size cap.
class YFileStreamTest : public TempFolderTest
{
protected:
    // Entries of the temporary folder, to see that no temporary file stays.
    int EntryCount() const
    {
        // Adds one for each name except . and .., so a hidden file such as .tmp counts; a name
        // that begins with two dots does not.
        int count = 0;
        DIR* folder = opendir(Path("").c_str());
        while (const dirent* entry = readdir(folder))
            count += entry->d_name[0] != '.' || (entry->d_name[1] != 0 && entry->d_name[1] != '.');
        closedir(folder);
        return count;
    }

    void Write(YStream& stream, const std::string& text) { stream.Write(text.data(), int32_t(text.size())); }
    std::string Read(YStream& stream, int32_t count)
    {
        // The buffer has the full requested length and is then cut to what Read returned, so a
        // short read gives a short string.
        std::string text(size_t(count), '\0');
        text.resize(size_t(stream.Read(text.data(), count)));
        return text;
    }
};

TEST_F(YFileStreamTest, OpeningAMissingFileNamesItsAbsolutePath)
{
    const std::string absolutePath = Path("missing.xml");
    const Thrown thrown = ThrownBy([&] { YFileStream stream(YPath("missing.xml"), YFileStream::kRead); });
    EXPECT_EQ(thrown.code, 257);
    EXPECT_EQ(thrown.message, "File \"" + absolutePath + "\" could not be open. Make sure it exists.");

    YFileStream stream;
    // The ~ is expanded before the message is made, so the text names the file in the home folder.
    EXPECT_EQ(ThrownBy([&] { stream.Open("~/missing", YFileStream::kRead | YFileStream::kWrite); }).message,
              "File \"" + Path("home/missing") + "\" could not be open. Make sure it exists.");
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.GetPath(), YPath("home/missing")); // kept for a later reopen
    MakeFolder("folder");
    EXPECT_EQ(ThrownBy([&] { stream.Open(YPath("folder"), YFileStream::kRead); }).code, 257);
    // With kCreate a failure is worded as a failed creation, although the code is the same 257.
    EXPECT_EQ(ThrownBy([&] { stream.Open(YPath("folder"), YFileStream::kWrite | YFileStream::kCreate); }).message,
              "File \"" + Path("folder") +
                  "\" could not be created. Make sure there is no write-protected file already existing.");
    EXPECT_EQ(ThrownBy([&] { stream.Open(YPath("none/x"), YFileStream::kWrite | YFileStream::kCreate); }).code, 257);
}

// A file that would block or never end is refused when opened, before
// anything is read: by both file streams and by the XML file reader.
TEST_F(YFileStreamTest, OnlyRegularFilesUnderTheCapAreOpened)
{
    const std::string path = Path("hostile.xml");
    // The cap passed below is 4 << 20 = 4194304 bytes, and the sparse file's 4 GiB are 4294967296.
    const std::string large = "\" is too large (4294967296 bytes; at most 4194304).";
    for (const HostileFile kind : kHostileFiles)
    {
        SCOPED_TRACE(HostileFileName(kind));
        ASSERT_TRUE(MakeHostileFile(path, kind, "<?xml version=\"1.0\"?><a>"));
        // Only the sparse file is a regular one, so it fails on size with 256; the other kinds
        // fail on what they are, with 257.
        const bool regular = kind == HostileFile::Sparse4GiB;
        const Thrown stream = ThrownBy([&] { YFileStream(YPath("hostile.xml"), YFileStream::kRead, 4 << 20); });
        EXPECT_EQ(stream.code, regular ? 256 : 257);
        EXPECT_EQ(stream.message, "File \"" + path + (regular ? large : "\" is not a regular file."));
        YXMLItem item("kept");
        EXPECT_EQ(ThrownBy([&] { LoadXMLFile(item, YPath("hostile.xml"), 4 << 20); }).code, regular ? 256 : 257);
        // The item must be untouched after a refusal, so a caller can go on using what it held
        // before.
        EXPECT_EQ(item.GetName().ToStdString(), "kept");
        // These calls pass no cap, so the sparse file is left out: its size is what the capped
        // calls refuse.
        if (!regular)
        {
            EXPECT_EQ(ThrownBy([&] { YFileStream(YPath("hostile.xml"), YFileStream::kRead); }).code, 257);
            YStdFileStream buffered;
            EXPECT_EQ(ThrownBy([&] { buffered.Open(YPath("hostile.xml"), YStdFileStream::kRead); }).code, 257);
        }
    }
    // At the cap the file is read; a link to a regular file counts as the file.
    WriteFile("small.xml", "<a/>");
    ASSERT_EQ(symlink(Path("small.xml").c_str(), Path("link.xml").c_str()), 0);
    YXMLItem item;
    // "<a/>" is 4 bytes long: a cap of 4 lets it through and a cap of 3 refuses it. The cap is
    // inclusive and measures the file behind the link.
    EXPECT_TRUE(LoadXMLFile(item, YPath("link.xml"), 4));
    EXPECT_EQ(ThrownBy([&] { LoadXMLFile(item, YPath("link.xml"), 3); }).code, 256);
}

TEST_F(YFileStreamTest, ClosedStreamRefusesEveryOperation)
{
    YFileStream stream;
    char byte = 0;
    const Thrown thrown = ThrownBy([&] { stream.Read(&byte, 1); });
    EXPECT_EQ(thrown.code, 258);
    EXPECT_EQ(thrown.message, "File stream is not initialized.");
    EXPECT_EQ(ThrownBy([&] { stream.Write(&byte, 1); }).code, 258);
    EXPECT_EQ(ThrownBy([&] { stream.GetSize(); }).code, 258);
    EXPECT_EQ(ThrownBy([&] { stream.IsEndOfStream(); }).code, 258);
    // Closing is the one call allowed on a stream that was never opened, so cleanup code need not
    // check first.
    EXPECT_NO_THROW(stream.Close());
}

TEST_F(YFileStreamTest, WritesReadsSeeksAndTruncates)
{
    {
        YFileStream out(YPath("data.bin"), YFileStream::kWrite | YFileStream::kCreate);
        EXPECT_EQ(out.GetSize(), 0);
        // Size and position are both 0, so a new file is at its end from the start.
        EXPECT_TRUE(out.IsEndOfStream());
        Write(out, "hello world");
        out.Close();
    }
    YFileStream stream(YPath("data.bin"), YFileStream::kRead | YFileStream::kWrite);
    EXPECT_EQ(stream.GetSize(), 11);
    EXPECT_FALSE(stream.IsEndOfStream());
    // Five back from the end of 11 bytes is position 6, the w of "world".
    stream.Seek(-5, YStream::kSeekFromEnd);
    EXPECT_EQ(Read(stream, 100), "world"); // short at the end of the file
    EXPECT_EQ(Read(stream, 1), "");
    EXPECT_TRUE(stream.IsEndOfStream());
    stream.Seek(5, YStream::kSeekFromStart);
    // Truncate cuts at the current position, so the seek to 5 decides that "hello" remains.
    stream.Truncate();
    EXPECT_EQ(stream.GetSize(), 5);
    // Twelve bytes from position 5 end at 17, past the 11 bytes the file had when it was opened.
    Write(stream, "!!!!!!!!!!!!");
    EXPECT_TRUE(stream.IsEndOfStream()); // measured against the size at open
    // From 17 this would lead to -83, before the start of the file, so the seek is refused.
    EXPECT_EQ(ThrownBy([&] { stream.Seek(-100, YStream::kSeekFromCurrent); }).message, "Could not perform file seek.");
    stream.Close();
    EXPECT_EQ(ReadFile("data.bin"), "hello!!!!!!!!!!!!");
}

TEST_F(YFileStreamTest, CreateReplacesTheFileWhenClosed)
{
    WriteFile("preset.xml", "old content");
    // Fixed so that the mode checked below does not depend on the user's settings: 0666 without
    // the 022 bits is 0644.
    const mode_t oldMask = umask(022);
    {
        YFileStream stream(YPath("preset.xml"), YFileStream::kWrite | YFileStream::kCreate);
        Write(stream, "new");
        EXPECT_EQ(ReadFile("preset.xml"), "old content"); // not yet in place
    }
    // The mask belongs to the whole process, so it is put back once the stream has closed.
    umask(oldMask);
    EXPECT_EQ(ReadFile("preset.xml"), "new");
    struct stat info;
    ASSERT_EQ(stat(Path("preset.xml").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode_t(0644));
    EXPECT_EQ(EntryCount(), 2); // home and the file: no temporary left
}

TEST_F(YFileStreamTest, AFailedReplacementLeavesTheOldFile)
{
    WriteFile("preset.xml", "old content");
    // Here the stream is destroyed while an exception unwinds, and that discards the new file.
    // Leaving the block normally, as in the test above, puts it in place.
    EXPECT_THROW(
        {
            YFileStream stream(YPath("preset.xml"), YFileStream::kWrite | YFileStream::kCreate);
            Write(stream, "half");
            throw std::runtime_error("saving failed");
        },
        std::runtime_error);
    EXPECT_EQ(ReadFile("preset.xml"), "old content");

    // A write that fails (here: a stream that may only read) discards the new file.
    {
        YFileStream stream(YPath("preset.xml"), YFileStream::kRead | YFileStream::kCreate);
        EXPECT_EQ(ThrownBy([&] { Write(stream, "x"); }).code, 256);
        // The error was already reported by Write; Close must neither throw again nor put the
        // incomplete file in place.
        EXPECT_NO_THROW(stream.Close());
    }
    EXPECT_EQ(ReadFile("preset.xml"), "old content");
    EXPECT_EQ(EntryCount(), 2);
}

TEST_F(YFileStreamTest, ReplacementCanBeUsedOnItsOwn)
{
    WriteFile("copy.bin", "old");
    {
        YFileReplacement abandoned;
        ASSERT_GE(abandoned.Create(Path("copy.bin"), O_WRONLY), 0);
    } // never committed: removed
    YFileReplacement replacement;
    const int descriptor = replacement.Create(Path("copy.bin"), O_WRONLY);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(write(descriptor, "new", 3), 3);
    // The order matters: the data is written out and the descriptor closed before Commit lets the
    // new file take the old one's name.
    ASSERT_TRUE(YFileReplacement::SyncAndClose(descriptor));
    EXPECT_TRUE(replacement.Commit());
    EXPECT_EQ(ReadFile("copy.bin"), "new");
    // The home folder and copy.bin; neither the abandoned nor the committed replacement left a
    // temporary file.
    EXPECT_EQ(EntryCount(), 2);
}
} // namespace
