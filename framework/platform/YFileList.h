#pragma once

#include "framework/core/YString.h"
#include "framework/core/YStringList.h"
#include "framework/platform/YFileIterator.h"

// Decides which folders a listing enters at all.
class YFolderFilter
{
public:
    virtual ~YFolderFilter() = default;
    // Whether the folder (a full path) is listed.
    virtual bool IsListed(const YString& folderPath) = 0;
};

// Listings of folders and trees, and deleting trees. Symbolic links to folders
// are listed as plain entries and never entered, so a listing or a deletion
// stays inside the tree it was given. Any thread.
namespace YFile
{
// Appends the entries of the path (or the path itself when it is a file) to
// the list. The path becomes absolute; the base becomes the path relative to
// which names are given: with an empty base, names are full paths. A
// non-recursive listing sorts the whole list.
void GetFileList(bool includeFolders, bool includeFiles, YString& base, YString& path, bool recurse, YStringList& list,
                 const YFileTypeList* types = nullptr, YFolderFilter* filter = nullptr);
// Appends the folder's entries, each folder before its contents, named by the
// prefix joined with the name. A failure ends this folder's listing quietly.
void GetFileListRecursed(bool includeFolders, bool includeFiles, const YString& folderPath, const YString& prefix,
                         bool recurse, YStringList& list, const YFileTypeList* types, YFolderFilter* filter);
// The mounted volumes as full paths, sorted.
void ListVolumes(YStringList& list);
// Deletes the folder with all it contains, contents first. A symbolic link
// given as the folder is removed itself.
void DeleteTree(const YString& folderPath);
} // namespace YFile
