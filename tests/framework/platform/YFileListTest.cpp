// Folder listings, file types, folder filters and deleting trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "framework/core/YSortedList.h"
#include "framework/platform/YFileList.h"
#include "framework/platform/YFileSystem.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Checks which entries YFile lists from a folder tree, how it names them, and what DeleteTree
// removes. Each test starts from the tree that SetUp builds under top; List runs GetFileList on it
// and Items turns the result into standard strings that gtest can compare and print. Names are
// relative to the base that is passed in, or absolute when it is empty. The later tests add
// symbolic links and odd names, to show that neither listing nor deleting leaves the tree.
std::vector<std::string> Items(const YStringList& list)
{
    std::vector<std::string> items;
    for (const YString& item : list)
        items.push_back(item.ToStdString());
    return items;
}

// Extensions may be given in any order, as with "wav", "aiff" below, because AddSortedString
// inserts each at its sorted place.
std::unique_ptr<YFileType> TypeOf(const char* name, std::initializer_list<const char*> extensions)
{
    // The YFileType is built first and then moved in, because make_unique cannot deduce a type for
    // a bare {}.
    auto type = std::make_unique<YFileType>(YFileType{name, {}});
    for (const char* extension : extensions)
        AddSortedString(type->extensions, extension);
    return type;
}

// top/ b.wav, A.txt, sub/ (c.wav, deeper/ d.txt)
class YFileListTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since everything below is created inside its temporary
        // folder.
        TempFolderTest::SetUp();
        MakeFolder("top");
        MakeFolder("top/sub");
        MakeFolder("top/sub/deeper");
        WriteFile("top/b.wav", "b");
        WriteFile("top/A.txt", "a");
        WriteFile("top/sub/c.wav", "c");
        WriteFile("top/sub/deeper/d.txt", "d");
    }

    std::vector<std::string> List(bool folders, bool files, const char* base, bool recurse,
                                  const YFileTypeList* types = nullptr, YFolderFilter* filter = nullptr)
    {
        // GetFileList can write to the base it is given, so each call gets a fresh variable; a
        // base filled in by one listing must not reach the next.
        YString baseText(base), path = YPath("top");
        YStringList list;
        YFile::GetFileList(folders, files, baseText, path, recurse, list, types, filter);
        return Items(list);
    }
};

TEST_F(YFileListTest, FlatListingIsSortedAndNamedFromTheBase)
{
    EXPECT_EQ(List(true, true, "", false),
              (std::vector<std::string>{Path("top/A.txt"), Path("top/b.wav"), Path("top/sub")}));
    // The string behind c_str() is a temporary that lives until the end of the full expression,
    // which covers the call.
    EXPECT_EQ(List(false, true, Path("top").c_str(), false), (std::vector<std::string>{"A.txt", "b.wav"}));
    // Path("") is the temporary folder itself, one level above top, so the name begins with
    // "top/".
    EXPECT_EQ(List(true, false, Path("").c_str(), false), (std::vector<std::string>{"top/sub"}));
}

TEST_F(YFileListTest, RecursiveListingPutsEachFolderBeforeItsContents)
{
    const std::vector<std::string> items = List(true, true, Path("top").c_str(), true);
    // Compared as a set, because the order among siblings is not checked here, only that a folder
    // precedes its contents.
    const std::set<std::string> expected = {"A.txt", "b.wav", "sub", "sub/c.wav", "sub/deeper", "sub/deeper/d.txt"};
    EXPECT_EQ(std::set<std::string>(items.begin(), items.end()), expected);
    // A missing name gives items.size(), so a lost child would still pass the checks below; the
    // set comparison above catches that case.
    auto at = [&](const std::string& name) { return std::find(items.begin(), items.end(), name) - items.begin(); };
    EXPECT_LT(at("sub"), at("sub/c.wav"));
    EXPECT_LT(at("sub/deeper"), at("sub/deeper/d.txt"));

    // Files only: folders are entered but not listed.
    const std::vector<std::string> files = List(false, true, Path("top").c_str(), true);
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()),
              (std::set<std::string>{"A.txt", "b.wav", "sub/c.wav", "sub/deeper/d.txt"}));
}

TEST_F(YFileListTest, FileTypesAndFolderFiltersChooseEntries)
{
    YFileTypeList types;
    types.Add(TypeOf("Audio", {"wav", "aiff"}));
    // The folder sub matches no extension, yet it is entered: types choose files, not the folders
    // to search.
    const std::vector<std::string> audio = List(false, true, Path("top").c_str(), true, &types);
    EXPECT_EQ(std::set<std::string>(audio.begin(), audio.end()), (std::set<std::string>{"b.wav", "sub/c.wav"}));

    struct SkipDeeper : YFolderFilter
    {
        // False for top/sub/deeper only. As the counts below show, that keeps the folder's
        // contents out of the list while the folder itself is still named.
        bool IsListed(const YString& folder) override { return !folder.ToStdString().ends_with("/deeper"); }
    } filter;
    const std::vector<std::string> filtered = List(true, true, Path("top").c_str(), true, nullptr, &filter);
    EXPECT_EQ(std::count(filtered.begin(), filtered.end(), "sub/deeper/d.txt"), 0);
    EXPECT_EQ(std::count(filtered.begin(), filtered.end(), "sub/deeper"), 1);

    // A single file: listed unless its extension is in none of the types.
    YStringList list;
    YString base, path = YPath("top/A.txt");
    YFile::GetFileList(false, true, base, path, false, list, &types);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(base, YPath("top/A.txt")); // the empty base became the path
    // The call above stored the file's own path in base. Emptying it again makes the next listing
    // give the absolute name.
    base = YString();
    YFile::GetFileList(false, true, base, path, false, list);
    EXPECT_EQ(Items(list), (std::vector<std::string>{Path("top/A.txt")}));
}

TEST_F(YFileListTest, MissingFolderListsNothing)
{
    YStringList list;
    YString base, path = YPath("none");
    YFile::GetFileList(true, true, base, path, true, list);
    YFile::GetFileListRecursed(true, true, YPath("none"), "", true, list, nullptr, nullptr);
    EXPECT_EQ(list.Count(), 0);
    // The iterator throws for the same folder for which both listing functions just return an
    // empty list.
    EXPECT_EQ(ThrownBy([&] { YFileIterator iterator(YPath("none"), true, true, nullptr); }).message,
              "Could not access path \"" + Path("none") + "\" to get file list.");
}

TEST_F(YFileListTest, LinksToFoldersAreNeverEntered)
{
    MakeFolder("outside");
    WriteFile("outside/keep.txt", "keep");
    // The target is absolute, so the link resolves no matter how deep in the tree it lies.
    ASSERT_EQ(symlink(Path("outside").c_str(), Path("top/sub/link").c_str()), 0);

    const std::vector<std::string> items = List(true, true, Path("top").c_str(), true);
    EXPECT_EQ(std::count(items.begin(), items.end(), "sub/link"), 1);
    EXPECT_EQ(std::count(items.begin(), items.end(), "sub/link/keep.txt"), 0);

    // The link has to go for top to be removable, but the file behind it must survive.
    YFile::DeleteTree(YPath("top"));
    EXPECT_FALSE(Present("top"));
    EXPECT_EQ(ReadFile("outside/keep.txt"), "keep");
}

TEST_F(YFileListTest, DeleteTreeTakesNamesAsTheyAre)
{
    // A name that would climb out of the tree if its backslashes became '/'.
    MakeFolder("top/x");
    // On Linux a backslash is an ordinary character, so this is one file inside top/x. Read as
    // slashes it would be top/x/../../victim, which is the victim file beside top.
    WriteFile("top/x\\..\\..\\victim", "inside");
    WriteFile("victim", "outside");
    YFile::DeleteTree(YPath("top"));
    EXPECT_FALSE(Present("top"));
    EXPECT_EQ(ReadFile("victim"), "outside");
}

TEST_F(YFileListTest, DeleteTreeOfALinkRemovesTheLinkOnly)
{
    ASSERT_EQ(symlink(Path("top").c_str(), Path("link").c_str()), 0);
    YFile::DeleteTree(YPath("link"));
    EXPECT_FALSE(Present("link"));
    // The files are read through the real folder, which shows that deletion did not pass through
    // the link.
    EXPECT_EQ(ReadFile("top/sub/c.wav"), "c");

    // A missing tree is an error here, unlike a missing folder in a listing.
    EXPECT_EQ(ThrownBy([&] { YFile::DeleteTree(YPath("none")); }).message,
              "Could not delete file \"" + Path("none") + "\".");
}
} // namespace
