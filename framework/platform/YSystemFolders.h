#pragma once

#include "framework/core/YString.h"

// The system folders by index (0 to 20): the framework's shared and user data
// folders and their "Menu", "tmp" and "!temp" subfolders, the home folder and
// the user's Documents, Desktop, Downloads, Music, Videos and Pictures folders
// (the XDG user folders), and the system's program, library and font folders.
// Any thread; the global data folder is set once at start-up, before threads.
namespace YFile
{
namespace SystemFolder
{
enum Index
{
    SharedData = 0,
    UserData = 1,
    Home = 2,
    SharedDocuments = 3,
    Documents = 4,
    Applications = 5,
    SystemLibrary = 6,
    SharedMenu = 7,
    UserMenu = 8,
    SharedMenuAlias = 9,
    UserMenuAlias = 10,
    Desktop = 11,
    DesktopAlias = 12,
    System = 13,
    Fonts = 14,
    Downloads = 15,
    Music = 16,
    Movies = 17,
    Pictures = 18,
    SharedTemporary = 19,
    UserTemporary = 20,
};
} // namespace SystemFolder

// The absolute path of a system folder. The framework's own data folders
// are created when missing (a failure to create is ignored, except for the
// user's temporary folder, index 20); the home, the user's folders and the
// system's folders never are. Indexes outside 0 to 20 give "/".
YString GetSystemFolder(int index);

// The folder in which the system mounts the user's volumes
// ("/media/<user name>").
YString GetVolumesFolder();

// The folder shared by all users (index 0); by default
// "/usr/local/share/TarovineStudios".
YString GetGlobalDataFolder();
void SetGlobalDataFolder(const YString& folder);
} // namespace YFile
