// Absolute paths, folders, file times, permissions and deleting.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/platform/YFileSystem.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Checks the path, folder, time, permission and deletion functions of YFile against a real file
// system. The fixture adds nothing to TempFolderTest and only gives these tests their own suite
// name; each test creates what it needs in the temporary folder, calls YFile, and checks the
// result with system calls or the inherited helpers. Tests that depend on the umask set it and put
// it back, because it is shared by the whole process.
class YFileSystemTest : public TempFolderTest
{
};

// Masking with 07777 drops the file type that st_mode also holds, but keeps the set-ID and sticky
// bits, so an unexpected one would show up.
mode_t ModeOf(const std::string& path)
{
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

TEST_F(YFileSystemTest, MakeAbsolutePath)
{
    // With a null buffer getcwd allocates the result itself, which is why it is freed below.
    char* cwd = getcwd(nullptr, 0);
    const YString current = YString::FromUTF8Text(cwd);
    free(cwd);
    const YString home = YPath("home");
    struct Case
    {
        YString input;
        YString expected;
    };
    YString relative(current);
    relative.Append("/a/b");
    YString underHome(home);
    underHome.Append("/x");
    // Empty input gives the root and not the current folder. A trailing slash is dropped, ~ stands
    // for the home folder, and backslashes become slashes: "a\b/" ends as the current folder plus
    // /a/b.
    const Case cases[] = {
        {"", "/"}, {"/", "/"}, {"/x/", "/x"}, {"~", home}, {"~/x/", underHome}, {"a\\b/", relative},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YFile::MakeAbsolutePath(c.input), c.expected) << c.input.ToStdString();
    EXPECT_EQ(YFile::GetCurrentDirectory(), current);
}

TEST_F(YFileSystemTest, CreatePathMakesEveryLevelUnderTheUmask)
{
    // With this mask a folder asked for with 0777 ends up as 0755, the mode checked below for the
    // first and the last level.
    const mode_t oldMask = umask(022);
    YFile::CreatePath(YPath("one/two/three"));
    YFile::CreatePath(YPath("one/two/three")); // already there: nothing happens
    umask(oldMask);
    EXPECT_TRUE(YFile::IsDirectory(YPath("one/two/three")));
    EXPECT_EQ(ModeOf(Path("one")), mode_t(0755));
    EXPECT_EQ(ModeOf(Path("one/two/three")), mode_t(0755));
}

TEST_F(YFileSystemTest, CreatePathFailsWhereAFileIsInTheWay)
{
    WriteFile("file", "x");
    // The first level is a regular file, so creation stops there and the message names "file"
    // instead of the whole path.
    const Thrown thrown = ThrownBy([&] { YFile::CreatePath(YPath("file/sub")); });
    EXPECT_EQ(thrown.code, 0);
    EXPECT_EQ(thrown.message, "Could not create path \"" + Path("file") + "\"."); // the level that failed
    // CreateDir makes a single level, so a missing parent is an error, where CreatePath would have
    // made it.
    EXPECT_EQ(ThrownBy([&] { CreateDir(YPath("missing/sub")); }).message,
              "Could not create path \"" + Path("missing/sub") + "\".");
}

TEST_F(YFileSystemTest, ExistenceAndFolderTests)
{
    MakeFolder("dir");
    WriteFile("file", "x");
    ASSERT_EQ(symlink(Path("dir").c_str(), Path("link").c_str()), 0);
    EXPECT_TRUE(YFile::Exists(YPath("file")));
    EXPECT_FALSE(YFile::Exists(YPath("none")));
    EXPECT_TRUE(YFile::IsDirectory(YPath("dir")));
    EXPECT_FALSE(YFile::IsDirectory(YPath("file")));
    // IsDirectory follows a link to its target and IsRealDirectory does not. Code that must stay
    // inside a tree needs the second one.
    EXPECT_TRUE(YFile::IsDirectory(YPath("link")));
    EXPECT_FALSE(YFile::IsRealDirectory(YPath("link")));
    // The six characters are /tmp, the NUL and x. Cut short at the NUL the path would be /tmp,
    // which normally exists, and the answer would wrongly be true.
    EXPECT_FALSE(YFile::Exists(YString::FromWide(u"/tmp\0x", 6))); // a NUL never reaches the system cut short
}

TEST_F(YFileSystemTest, FileTimesAreUniversalDatesCountedFrom1904)
{
    WriteFile("file", "x");
    // utimensat takes the access time first. 1372682096 is 2013-07-01 12:34:56 UTC, and 946684799
    // is the last second of 1999.
    const struct timespec times[2] = {{946684799, 0}, {1372682096, 0}}; // access, modification
    ASSERT_EQ(utimensat(AT_FDCWD, Path("file").c_str(), times, 0), 0);
    YDateTime modification, access;
    // Each of the three results may be null when the caller does not need it.
    YFile::GetFileTimes(YPath("file"), nullptr, &modification, &access);
    EXPECT_EQ(modification.date.year, 2013);
    EXPECT_EQ(modification.date.month, 7);
    EXPECT_EQ(modification.date.day, 1);
    EXPECT_EQ(modification.hour, 12);
    EXPECT_EQ(modification.minute, 34);
    EXPECT_EQ(modification.second, 56);
    EXPECT_EQ(modification.microsecond, 0);
    // One second added to the access time must give midnight of 1 January 2000. The initializer
    // lists the time fields first and the date last.
    EXPECT_EQ(DateTimeToSeconds(access) + 1, DateTimeToSeconds(YDateTime{0, 0, 0, 0, {2000, 1, 1}}));

    YDateTime creation;
    YFile::GetFileTimes(YPath("file"), &creation, nullptr, nullptr);
    // The kernel may stamp files from a finer clock than the coarse one the
    // current time reads, so the stamp can lead it across a second's edge.
    EXPECT_LE(DateTimeToSeconds(creation), DateTimeToSeconds(GetCurrentDateTimeUTC()) + 1);

    // A missing file throws even when no result was asked for.
    const Thrown thrown = ThrownBy([&] { YFile::GetFileTimes(YPath("none"), nullptr, nullptr, nullptr); });
    EXPECT_EQ(thrown.code, 0);
    EXPECT_EQ(thrown.message, "Cannot retrieve file time of  \"" + Path("none") + "\".");
}

TEST_F(YFileSystemTest, SetFileAttributesSetsPermissionBits)
{
    WriteFile("file", "x");
    YFile::SetFileAttributes(YPath("file"), 0640);
    EXPECT_EQ(ModeOf(Path("file")), mode_t(0640));
    // A missing file is passed over silently here, while reading its times or deleting it throws.
    EXPECT_NO_THROW(YFile::SetFileAttributes(YPath("none"), 0640));
}

TEST_F(YFileSystemTest, DeletingFilesAndFolders)
{
    WriteFile("file", "x");
    MakeFolder("dir");
    WriteFile("dir/inner", "y");
    YFile::DeleteFile(YPath("file"));
    EXPECT_FALSE(Present("file"));

    const Thrown missing = ThrownBy([&] { YFile::DeleteFile(YPath("file")); });
    EXPECT_EQ(missing.code, 0);
    EXPECT_EQ(missing.message, "Could not delete file \"" + Path("file") + "\".");
    // DeleteFile refuses folders, and RemoveDirectory below refuses one that still has an entry,
    // so neither can remove a tree by mistake.
    EXPECT_EQ(ThrownBy([&] { YFile::DeleteFile(YPath("dir")); }).message,
              "Could not delete file \"" + Path("dir") + "\".");
    EXPECT_EQ(ThrownBy([&] { YFile::RemoveDirectory(YPath("dir")); }).message,
              "Could not remove directory \"" + Path("dir") + "\".");

    // The contents have to go first; after that the same RemoveDirectory call succeeds.
    YFile::DeleteFile(YPath("dir/inner"));
    YFile::RemoveDirectory(YPath("dir"));
    EXPECT_FALSE(Present("dir"));
}
} // namespace
