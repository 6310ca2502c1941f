// File sizes, renaming and copying.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <string>

#include "framework/platform/YFileOperations.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Checks the size, rename and copy functions on real files in the fixture's temporary folder. The
// tests act through YFile or CopyFile and then look at the disk: ReadFile shows whose content
// survived, and Names shows exactly which entries are left. The two operations differ on an
// existing target, which renaming refuses and copying replaces.
class YFileOperationsTest : public TempFolderTest
{
protected:
    // The names in a folder of the temporary folder, to see that no
    // temporary file stays behind.
    std::vector<std::string> Names(const std::string& folder) const
    {
        std::vector<std::string> names;
        DIR* listing = opendir(Path(folder).c_str());
        while (const dirent* entry = readdir(listing))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        closedir(listing);
        // readdir gives entries in no fixed order, so they are sorted to be compared with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(YFileOperationsTest, FileSizeIsMinusOneForWhatCannotBeOpened)
{
    WriteFile("five.txt", "12345");
    WriteFile("empty.txt", "");
    EXPECT_EQ(YFile::GetFileSize(YPath("five.txt")), 5);
    // An empty file gives 0 and a missing one -1, so callers must test for a negative size and not
    // for zero.
    EXPECT_EQ(YFile::GetFileSize(YPath("empty.txt")), 0);
    EXPECT_EQ(YFile::GetFileSize(YPath("missing.txt")), -1);
}

TEST_F(YFileOperationsTest, RenamesAndMoves)
{
    MakeFolder("a");
    MakeFolder("b");
    WriteFile("a/one.txt", "1");
    YFile::RenameFile(YPath("a/one.txt"), YPath("a/two.txt"));
    EXPECT_EQ(Names("a"), std::vector<std::string>{"two.txt"});
    YFile::RenameFile(YPath("a/two.txt"), YPath("b/two.txt"));
    // Changes the folder and the name in one call, where the two renames above change one each.
    YFile::RenameFile(YPath("b/two.txt"), YPath("a/three.txt")); // both at once
    EXPECT_EQ(Names("a"), std::vector<std::string>{"three.txt"});
    EXPECT_TRUE(Names("b").empty());
    EXPECT_EQ(ReadFile("a/three.txt"), "1");
    YFile::RenameFile(YPath("a"), YPath("c")); // folders too
    EXPECT_EQ(ReadFile("c/three.txt"), "1");
}

TEST_F(YFileOperationsTest, ChangesOnlyInLetterCaseAreNotApplied)
{
    MakeFolder("Sub");
    WriteFile("Sub/a.txt", "x");
    // The names are compared without regard to case or accents, so a.txt to A.txt counts as no
    // change: nothing is renamed and nothing is thrown.
    YFile::RenameFile(YPath("Sub/a.txt"), YPath("Sub/A.txt"));
    YFile::RenameFile(YPath("Sub/a.txt"), YPath("Sub/\xC3\xA4.txt")); // accent only: 'ä'
    EXPECT_EQ(Names("Sub"), std::vector<std::string>{"a.txt"});
    // The folder part differs only in case: only the name changes.
    YFile::RenameFile(YPath("Sub/a.txt"), YPath("SUB/b.txt"));
    EXPECT_EQ(Names("Sub"), std::vector<std::string>{"b.txt"});
}

TEST_F(YFileOperationsTest, RenamingNeverReplacesAndReportsTheSystemCode)
{
    WriteFile("old.txt", "old");
    WriteFile("taken.txt", "taken");
    const Thrown taken = ThrownBy([&] { YFile::RenameFile(YPath("old.txt"), YPath("taken.txt")); });
    // The system's error number appears only in the message text; the code of the exception itself
    // stays 0.
    EXPECT_EQ(taken.message, "Could not rename file \"" + Path("old.txt") + "\" to \"" + Path("taken.txt") +
                                 "\" (code " + std::to_string(EEXIST) + ").");
    EXPECT_EQ(taken.code, 0);
    EXPECT_EQ(ReadFile("taken.txt"), "taken");

    // With the source missing the message carries ENOENT, so the two causes can be told apart by
    // that number.
    const Thrown missing = ThrownBy([&] { YFile::RenameFile(YPath("missing.txt"), YPath("new.txt")); });
    EXPECT_EQ(missing.message, "Could not rename file \"" + Path("missing.txt") + "\" to \"" + Path("new.txt") +
                                   "\" (code " + std::to_string(ENOENT) + ").");
}

TEST_F(YFileOperationsTest, CopyReplacesTheTargetInOneStep)
{
    const std::string content(10000, 'c');
    WriteFile("source.bin", content);
    WriteFile("target.bin", "older");
    // Unlike RenameFile, CopyFile may overwrite: the 10000 bytes take the place of the 5 bytes of
    // "older".
    CopyFile(YPath("source.bin"), YPath("target.bin"));
    EXPECT_EQ(ReadFile("target.bin"), content);
    CopyFile(YPath("source.bin"), YPath("fresh.bin"));
    EXPECT_EQ(ReadFile("fresh.bin"), content);
    // The home folder belongs to the fixture. Names leaves out only . and .., so even a hidden
    // temporary file would show up here.
    EXPECT_EQ(Names(""), (std::vector<std::string>{"fresh.bin", "home", "source.bin", "target.bin"}));
}

TEST_F(YFileOperationsTest, AFailedCopyLeavesTheTargetAsItWas)
{
    WriteFile("target.bin", "kept");
    EXPECT_EQ(ThrownBy([&] { CopyFile(YPath("missing.bin"), YPath("target.bin")); }).code, 257);
    MakeFolder("folder");
    // A folder as the source is refused with the same code as a missing file.
    EXPECT_EQ(ThrownBy([&] { CopyFile(YPath("folder"), YPath("target.bin")); }).code, 257);
    EXPECT_EQ(ReadFile("target.bin"), "kept");
    // The failed copies must not leave a partial file beside the target either.
    EXPECT_EQ(Names(""), (std::vector<std::string>{"folder", "home", "target.bin"}));
}
} // namespace
