/*
 * Maps folder indexes to absolute paths and keeps the configurable shared data folder.
 * GetSystemFolder asks SystemFolderPath for the raw path, makes it absolute and, for the
 * framework's own folders, creates it when missing. The shared folder is a process-wide string
 * behind a mutex; paths below it are built anew at each look-up, so they follow a later
 * SetGlobalDataFolder.
 */
#include "framework/platform/YSystemFolders.h"

#include <mutex>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "framework/core/YBuffer.h"
#include "framework/core/YException.h"
#include "framework/platform/XDGUserFolders.h"
#include "framework/platform/YFileSystem.h"

namespace
{
constexpr const char* kVendorFolder = "TarovineStudios";

// Guards g_GlobalDataFolder. It is not recursive, so nothing that calls GetGlobalDataFolder may
// run while it is held.
std::mutex g_GlobalDataLock;
std::string g_GlobalDataFolder = "/usr/local/share/TarovineStudios"; // UTF-8

YString UserDataFolder()
{
    return YFile::AppendRelativePath(XDGUserFolders::DataHome(), kVendorFolder);
}

YString Under(const YString& folder, const char* name)
{
    return YFile::AppendRelativePath(folder, name);
}

// Gives the path before it is made absolute, such as "~". UserTemporary is handled by
// GetSystemFolder beforehand and would end in the default here.
YString SystemFolderPath(int index)
{
    using namespace YFile::SystemFolder;
    switch (index)
    {
    case SharedData:
        return YFile::GetGlobalDataFolder();
    case UserData:
        return UserDataFolder();
    case Home:
        return "~";
    case SharedDocuments:
        return Under(YFile::GetGlobalDataFolder(), "Documents");
    case Documents:
        return XDGUserFolders::UserFolder("XDG_DOCUMENTS_DIR", "Documents");
    case Applications:
        return "/usr/share/applications";
    case SystemLibrary:
        return "/usr/lib";
    // The alias indexes share the path of their partner: 7 and 9, 8 and 10, 11 and 12.
    case SharedMenu:
    case SharedMenuAlias:
        return Under(YFile::GetGlobalDataFolder(), "Menu");
    case UserMenu:
    case UserMenuAlias:
        return Under(UserDataFolder(), "Menu");
    case Desktop:
    case DesktopAlias:
        return XDGUserFolders::UserFolder("XDG_DESKTOP_DIR", "Desktop");
    case System:
        return "/usr";
    case Fonts:
        return "/usr/share/fonts";
    case Downloads:
        return XDGUserFolders::UserFolder("XDG_DOWNLOAD_DIR", "Downloads");
    case Music:
        return XDGUserFolders::UserFolder("XDG_MUSIC_DIR", "Music");
    case Movies:
        return XDGUserFolders::UserFolder("XDG_VIDEOS_DIR", "Videos");
    case Pictures:
        return XDGUserFolders::UserFolder("XDG_PICTURES_DIR", "Pictures");
    case SharedTemporary:
        return Under(YFile::GetGlobalDataFolder(), "tmp");
    default:
        return "/";
    }
}

// The framework's own data folders are made when missing; the user's and the
// system's folders belong to them and are never made by a look-up.
bool IsOwnDataFolder(int index) noexcept
{
    using namespace YFile::SystemFolder;
    switch (index)
    {
    case SharedData:
    case UserData:
    case SharedDocuments:
    case SharedMenu:
    case UserMenu:
    case SharedMenuAlias:
    case UserMenuAlias:
    case SharedTemporary:
        return true;
    default:
        return false;
    }
}
} // namespace

namespace YFile
{
YString GetSystemFolder(int index)
{
    // Callers are about to write here, so a failure to create the folder reaches them as an
    // exception instead of being ignored as below.
    if (index == SystemFolder::UserTemporary)
    {
        const YString folder = MakeAbsolutePath(Under(UserDataFolder(), "!temp"));
        CreatePath(folder);
        return folder;
    }
    const YString folder = MakeAbsolutePath(SystemFolderPath(index));
    if (IsOwnDataFolder(index) && !Exists(folder))
    {
        // The path is returned even if creation fails, for example without write permission on the
        // shared folder, so the caller cannot assume that the folder exists.
        try
        {
            CreatePath(folder);
        }
        catch (const YException&)
        {
        }
    }
    return folder;
}

YString GetVolumesFolder()
{
    // Holds the strings that the record points to, so it must live until pw_name has been copied
    // into the path.
    std::vector<char> scratch(16384);
    struct passwd record;
    struct passwd* user = nullptr;
    // A user without an entry gives a return of 0 with a null user, so both are tested; the plain
    // mount root is the fallback.
    if (getpwuid_r(getuid(), &record, scratch.data(), scratch.size(), &user) != 0 || !user || !user->pw_name)
        return "/media";
    return AppendRelativePath("/media", YString::FromUTF8Text(user->pw_name));
}

YString GetGlobalDataFolder()
{
    std::lock_guard<std::mutex> guard(g_GlobalDataLock);
    return YString::FromUTF8Text(g_GlobalDataFolder.c_str());
}

void SetGlobalDataFolder(const YString& folder)
{
    // Path and encoding work is done before locking, so the mutex covers just the assignment.
    const YCHARBuffer bytes = MakeAbsolutePath(folder).ToUTF8(false);
    std::lock_guard<std::mutex> guard(g_GlobalDataLock);
    g_GlobalDataFolder.assign(bytes.Data(), size_t(bytes.Size()));
}
} // namespace YFile
