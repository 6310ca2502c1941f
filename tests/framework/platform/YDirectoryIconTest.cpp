// Folder icons: the nearest readable ".directoryicon" upwards.
#include <gtest/gtest.h>

#include "framework/core/YException.h"
#include "framework/platform/YDirectoryIcon.h"
#include "tests/framework/platform/FileTestSupport.h"

namespace
{
// Stands for the drawing layer's bitmap: keeps the file's text, refuses
// "broken".
class TextBitmap : public YPNGTarget
{
public:
    // Reads 64 bytes at a time until nothing more comes. The load is counted before the refusal,
    // so failed attempts show in loads, while content changes only on success.
    void LoadPNG(YStream& stream) override
    {
        std::string text;
        char piece[64];
        for (int32_t got; (got = stream.Read(piece, sizeof piece)) > 0;)
            text.append(piece, size_t(got));
        ++loads;
        if (text == "broken")
            throw YException("", "Error loading a PNG file.", 0);
        content = text;
    }

    std::string content;
    int loads = 0;
};

// The lowest folder has no icon, the middle one a damaged icon and the top one a good icon, so a
// search from below has to pass both obstacles.
class YDirectoryIconTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        MakeFolder("top");
        MakeFolder("top/middle");
        MakeFolder("top/middle/low");
        WriteFile("top/.directoryicon", "top icon");
        WriteFile("top/middle/.directoryicon", "broken");
        WriteFile("top/middle/low/file.txt", "");
    }

    TextBitmap bitmap_;
};

// The exception for the damaged icon is absorbed and the search goes on upwards.
TEST_F(YDirectoryIconTest, TakesTheNearestIconThatLoads)
{
    YFile::LoadDirectoryIcon(YPath("top/middle/low"), bitmap_);
    EXPECT_EQ(bitmap_.content, "top icon");
    EXPECT_EQ(bitmap_.loads, 2); // the damaged one was tried first
}

// Neither a file nor a missing path starts a search, even though folders above the file do hold
// icons.
TEST_F(YDirectoryIconTest, OnlyFoldersHaveIcons)
{
    YFile::LoadDirectoryIcon(YPath("top/middle/low/file.txt"), bitmap_);
    YFile::LoadDirectoryIcon(YPath("missing"), bitmap_);
    EXPECT_EQ(bitmap_.loads, 0);
}

// Unlike the folder search, this direct load tries one file and lets its exception reach the
// caller.
TEST_F(YDirectoryIconTest, LoadBitmapFromFilePassesFailuresOn)
{
    LoadBitmapFromFile(bitmap_, YPath("top/.directoryicon"));
    EXPECT_EQ(bitmap_.content, "top icon");
    EXPECT_THROW(LoadBitmapFromFile(bitmap_, YPath("top/middle/.directoryicon")), YException);
    EXPECT_THROW(LoadBitmapFromFile(bitmap_, YPath("none.png")), YException);
}
} // namespace
