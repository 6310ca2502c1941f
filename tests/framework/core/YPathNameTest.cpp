// Path names as texts.
#include <gtest/gtest.h>

#include "framework/core/YPathName.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// One path and the text expected from it, for the tests whose function takes nothing else.
struct PathCase
{
    const char* input;
    const char* expected;
};

TEST(YPathName, ExtractFilePath)
{
    // A backslash takes precedence over a slash: "C:\x/y" is cut at the backslash and gives "C:",
    // although the slash comes later. A text without a separator, even an empty one, gives "/", as
    // does a file directly in the root.
    const PathCase cases[] = {
        {"/a/b/c.txt", "/a/b"}, {"/file", "/"}, {"file", "/"}, {"C:\\x/y", "C:"}, {"a\\b\\c", "a\\b"}, {"", "/"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(YFile::ExtractFilePath(c.input), c.expected) << c.input;
}

TEST(YPathName, ExtractFileNameTitleAndExtension)
{
    // The split follows the same precedence, so "a\b/c" keeps "b/c" as its name. A path that ends
    // in a separator has an empty name.
    const PathCase names[] = {
        {"a\\b/c", "b/c"}, {"name", "name"}, {"dir/", ""}, {"/x/archive.tar.gz", "archive.tar.gz"}};
    for (const PathCase& c : names)
        EXPECT_EQ(YFile::ExtractFileName(c.input), c.expected) << c.input;

    // Only the last dot separates the extension, so the title keeps ".tar".
    EXPECT_EQ(YFile::ExtractFileTitle("/x/archive.tar.gz"), "archive.tar");
    EXPECT_EQ(YFile::ExtractFileTitle("/x.d/README"), "README");
    EXPECT_EQ(YFile::ExtractExtension("/x/archive.tar.gz"), "gz");
    EXPECT_EQ(YFile::ExtractExtension("/x/README"), "");
    EXPECT_EQ(YFile::ExtractExtension("/x.d/README"), ""); // a dot in the folder is no extension
}

TEST(YPathName, ChangeExtensionChangesThePathInPlace)
{
    struct Case
    {
        const char* path;
        const char* extension;
        const char* expected;
    };
    // The new extension replaces everything from the last dot of the name, so ".profile" becomes
    // ".ext". A dot in a folder does not count: "dir.old/name" gets its extension appended.
    const Case cases[] = {
        {"/Library/Stuff/bar.bin64", "dat", "/Library/Stuff/bar.dat"},
        {"dir.old/name", "txt", "dir.old/name.txt"},
        {".profile", "ext", ".ext"},
        {"name", "txt", "name.txt"},
    };
    for (const Case& c : cases)
    {
        YString path(c.path);
        EXPECT_EQ(YFile::ChangeExtension(path, c.extension), c.expected) << c.path;
        EXPECT_EQ(path, c.expected) << c.path;
    }
}

TEST(YPathName, AppendRelativePath)
{
    struct Case
    {
        const char* folder;
        const char* relative;
        const char* expected;
    };
    // Each leading ".." takes one folder off the end, and those that find none to remove stay in
    // the result: from "a", "../../x" first removes "a" and then leaves "../x". A ".." already at
    // the end of the folder is not removed by another one, since that would cancel two upward
    // steps. "..x" is an ordinary name. Exactly one slash joins the parts, whether none or both
    // sides bring one.
    const Case cases[] = {
        {"/a/b", "../c", "/a/c"},
        {"/", "../c", "/../c"},
        {"/a/b/", "/c", "/a/b/c"},
        {"/a/../", "../x", "/a/../../x"},
        {"", "rel", "rel"},
        {"/a", "", "/a"},
        {"/a/b/c", "../../d", "/a/d"},
        {"/a/b", "..", "/a/"},
        {"a", "../../x", "../x"},
        {"..", "..", "../.."},
        {"/a/b", "..x/y", "/a/b/..x/y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YFile::AppendRelativePath(c.folder, c.relative), c.expected) << c.folder << " + " << c.relative;
}

TEST(YPathName, MakeRelativePath)
{
    struct Case
    {
        const char* path;
        const char* base;
        const char* expected;
    };
    // Shared leading folders are dropped and each folder left over in the base becomes one "..":
    // "/a/b" seen from "/a/b/c/d" is "../..". Folders are matched without regard to case, so
    // "/users/A/music" equals "/Users/a/Music" and leaves nothing. With no folder in common the
    // path is returned whole.
    const Case cases[] = {
        {"/Users/a/Music/x.wav", "/Users/a/Documents", "../Music/x.wav"},
        {"/Users/a/Music/x.wav", "/Users/a", "Music/x.wav"},
        {"/Users/a/Music/x.wav", "/Volumes/b", "/Users/a/Music/x.wav"},
        {"/Users/a/Music", "/users/A/music", ""},
        {"/a/b", "/a/b/c/d", "../.."},
        {"/a", "", "/a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YFile::MakeRelativePath(c.path, c.base), c.expected) << c.path << " from " << c.base;
}

TEST(YPathName, IsSingleFileName)
{
    struct Case
    {
        const char* name;
        bool expected;
    };
    // Only "." and ".." are refused among the names made of dots; "..." is an ordinary name. Both
    // kinds of separator are refused.
    const Case cases[] = {
        {"Dark", true}, {"my style.ystyle", true},
        {"...", true},  {".hidden", true},
        {"", false},    {".", false},
        {"..", false},  {"a/b", false},
        {"/", false},   {"a\\b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YFile::IsSingleFileName(c.name), c.expected) << c.name;
    // The NUL is appended on its own because a literal would end there, and the text would be just
    // "a".
    YString withNul("a");
    withNul.AppendChar(0);
    withNul.Append("b");
    EXPECT_FALSE(YFile::IsSingleFileName(withNul));
}

TEST(YPathName, AddMissingExtension)
{
    struct Case
    {
        const char* name;
        const char* extension;
        const char* expected;
    };
    // An extension already present in another letter case is kept as written, and a different one
    // stays in front of the new one. The closing dot of "song." does not serve as the separator,
    // hence "song..wav". An empty extension leaves "song" alone but adds a bare dot to "song.wav".
    const Case cases[] = {
        {"song", "wav", "song.wav"},         {"song.wav", "wav", "song.wav"}, {"song.WAV", "wav", "song.WAV"},
        {"song.aif", "wav", "song.aif.wav"}, {"song.", "wav", "song..wav"},   {"song", "", "song"},
        {"song.wav", "", "song.wav."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YFile::AddMissingExtension(c.name, c.extension), c.expected) << c.name << " + " << c.extension;
}
} // namespace
