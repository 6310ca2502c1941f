// The system folders: data folders, XDG user folders and the volumes folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/platform/YFileSystem.h"
#include "framework/platform/YSystemFolders.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
using namespace YFile::SystemFolder;

// Adds nothing to its base. The tests expect both the home folder and the global folder inside the
// temporary folder, so folders created by a look-up stay out of the real home.
class YSystemFoldersTest : public TempFolderTest
{
};

TEST_F(YSystemFoldersTest, DataFoldersFollowXDGAndTheGlobalSetting)
{
    EXPECT_EQ(YFile::GetSystemFolder(UserData), YPath("home/.local/share/TarovineStudios"));
    // Has to come after the look-up above, which creates the data folder as a side effect.
    EXPECT_TRUE(YFile::IsDirectory(YPath("home/.local/share/TarovineStudios"))); // created when missing
    EXPECT_EQ(YFile::GetSystemFolder(UserMenu), YPath("home/.local/share/TarovineStudios/Menu"));
    EXPECT_EQ(YFile::GetSystemFolder(SharedData), YPath("global"));
    EXPECT_EQ(YFile::GetSystemFolder(SharedTemporary), YPath("global/tmp"));
    EXPECT_EQ(YFile::GetSystemFolder(SharedMenuAlias), YPath("global/Menu"));
    EXPECT_EQ(YFile::GetSystemFolder(Home), YPath("home"));

    // The variable is read again at each look-up, so the change counts at once. The user's
    // temporary folder moves below "data" and is created there.
    setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
    EXPECT_EQ(YFile::GetSystemFolder(UserTemporary), YPath("data/TarovineStudios/!temp"));
    EXPECT_TRUE(YFile::IsDirectory(YPath("data/TarovineStudios/!temp")));
    // The XDG rules accept absolute paths only, so a relative value is ignored and the default
    // below the home folder returns.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(YFile::GetSystemFolder(UserData), YPath("home/.local/share/TarovineStudios"));
}

TEST_F(YSystemFoldersTest, UserFoldersComeFromUserDirsOrDefaults)
{
    // There is no user-dirs.dirs file yet, so the default names apply; the default for Movies is
    // "Videos".
    EXPECT_EQ(YFile::GetSystemFolder(Music), YPath("home/Music"));
    EXPECT_EQ(YFile::GetSystemFolder(Movies), YPath("home/Videos"));

    MakeFolder("home/.config");
    // Written after the first look-ups, so an answer remembered from before would fail below. The
    // lines cover a path starting with $HOME, an absolute path and a value without quotes;
    // Documents has no line at all and keeps its default.
    WriteFile("home/.config/user-dirs.dirs", "# written by xdg-user-dirs-update\n"
                                             "XDG_MUSIC_DIR=\"$HOME/Tunes\"\n"
                                             "XDG_DESKTOP_DIR=\"" +
                                                 Path("elsewhere/Desk") +
                                                 "\"\n"
                                                 "XDG_PICTURES_DIR=unquoted\n");
    EXPECT_EQ(YFile::GetSystemFolder(Music), YPath("home/Tunes"));
    EXPECT_EQ(YFile::GetSystemFolder(Desktop), YPath("elsewhere/Desk"));
    // The alias follows the configured desktop folder, not the default one.
    EXPECT_EQ(YFile::GetSystemFolder(DesktopAlias), YPath("elsewhere/Desk"));
    EXPECT_FALSE(YFile::Exists(YPath("elsewhere/Desk")));                // a look-up makes no user folder
    EXPECT_EQ(YFile::GetSystemFolder(Pictures), YPath("home/Pictures")); // bad line: the default
    EXPECT_EQ(YFile::GetSystemFolder(Documents), YPath("home/Documents"));
    // Covers the default names as well as "Tunes" from the file: unlike the data folders, user
    // folders are only named and never created.
    for (const char* name : {"Documents", "Desktop", "Downloads", "Music", "Pictures", "Videos", "Tunes"})
        EXPECT_FALSE(YFile::Exists(YPath(std::string("home/") + name))) << name;
}

TEST_F(YSystemFoldersTest, IndexesOutsideTheTableGiveTheRoot)
{
    // An index outside the table does not throw. The caller gets the root folder, which looks like
    // any valid answer.
    EXPECT_EQ(YFile::GetSystemFolder(-1), "/");
    EXPECT_EQ(YFile::GetSystemFolder(21), "/");
}
} // namespace
