/*
 * Lists one folder level through opendir and readdir, handing out one accepted entry per call.
 * Open stores the filters and the folder handle, Next reads on until Accepts lets an entry
 * through, and Close drops the handle. Next needs a successful Open first and returns false
 * without one. An entry's folder flag is settled before the filter runs, because Accepts picks its
 * rule by that flag.
 */
#include "framework/platform/YFileIterator.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "framework/core/YMessage.h"
#include "framework/core/YPathName.h"
#include "framework/core/YSortedList.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YSystemFolders.h"

namespace
{
bool IsDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// A folder itself; a symbolic link is not followed.
bool IsFolderEntry(DIR* folder, const dirent& entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    // Some file systems give no type in the entry, so it is looked up relative to the open folder;
    // an entry that has vanished meanwhile counts as no folder.
    struct stat info;
    return fstatat(dirfd(folder), entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}
} // namespace

bool FileTypesAccept(const YFileTypeList& types, const YString& fileName)
{
    const YString extension = YFile::ExtractExtension(fileName);
    for (const YFileType* type : types)
        if (type && FindInSortedStrings(type->extensions, extension) >= 0)
            return true;
    return false;
}

YFileIterator::YFileIterator(const YString& path, bool includeFolders, bool includeFiles, const YFileTypeList* types)
{
    Open(path, includeFolders, includeFiles, types);
}

void YFileIterator::Open(const YString& path, bool includeFolders, bool includeFiles, const YFileTypeList* types)
{
    Close();
    path_ = path;
    includeFolders_ = includeFolders;
    includeFiles_ = includeFiles;
    // Only the pointer is kept, so the caller's list must outlive the iteration.
    types_ = types;
    const YString absolute = YFile::MakeAbsolutePath(path);
    folder_ = opendir(YFile::SystemPath(absolute).c_str());
    if (!folder_)
        YThrowMessage(YExceptionCode::General, "Could not access path \"{0}\" to get file list.", path);
    // Looking up the user's volumes folder asks the user database: only near it.
    volumesListing_ = YString::Compare(absolute, 0, "/media", 0, 6) == 0 &&
                      YString::Compare(absolute, YFile::GetVolumesFolder()) == 0;
}

bool YFileIterator::Next(Entry& entry)
{
    if (!folder_)
        return false;
    for (;;)
    {
        const dirent* item = readdir(folder_);
        if (!item)
            return false;
        if (IsDotOrDotDot(item->d_name))
            continue;
        entry.name = YString::FromUTF8Text(item->d_name);
        entry.isFolder = volumesListing_ || IsFolderEntry(folder_, *item);
        if (Accepts(entry))
            return true;
    }
}

bool YFileIterator::Accepts(const Entry& entry) const
{
    if (entry.isFolder)
        return includeFolders_;
    if (!includeFiles_)
        return false;
    // A null list passes every file, but an empty list passes none, since FileTypesAccept then has
    // nothing to match.
    return !types_ || FileTypesAccept(*types_, entry.name);
}

void YFileIterator::Close() noexcept
{
    if (folder_)
        closedir(folder_);
    // Cleared so that a repeated Close, or the destructor after one, does not close the handle
    // twice.
    folder_ = nullptr;
}
