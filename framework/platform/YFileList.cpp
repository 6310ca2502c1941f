/*
 * Collects the names in a folder or a whole tree into one flat list. GetFileList settles the path
 * and the prefix, then GetFileListRecursed runs ListFolder under a guard. ListFolder passes each
 * entry to AddEntry, which calls GetFileListRecursed again for a subfolder. Every level therefore
 * has its own guard and appends to the same list.
 */
#include "framework/platform/YFileList.h"

#include "framework/core/YException.h"
#include "framework/core/YPathName.h"
#include "framework/core/YSort.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YSystemFolders.h"

namespace
{
void AddEntry(const YFileIterator::Entry& entry, bool includeFolders, bool includeFiles, const YString& folderPath,
              const YString& prefix, bool recurse, YStringList& list, const YFileTypeList* types, YFolderFilter* filter)
{
    const YString name = YFile::AppendRelativePath(prefix, entry.name);
    if (!entry.isFolder || includeFolders)
        list.Add(name);
    if (!entry.isFolder || !recurse)
        return;
    // Only a folder itself is entered, never a link to one.
    const YString subfolder = YFile::AppendRelativePath(folderPath, entry.name);
    // The entry's folder flag is not enough here, because the iterator sets it for every entry of
    // the volumes folder, links included.
    if (YFile::IsRealDirectory(subfolder))
        YFile::GetFileListRecursed(includeFolders, includeFiles, subfolder, name, recurse, list, types, filter);
}

void ListFolder(bool includeFolders, bool includeFiles, const YString& folderPath, const YString& prefix, bool recurse,
                YStringList& list, const YFileTypeList* types, YFolderFilter* filter)
{
    // Asked for the starting folder too. A refused subfolder can still appear as an entry, since
    // its parent's listing has already added it.
    if (filter && !filter->IsListed(folderPath))
        return;
    // Recursion needs the folders even when they are not wanted in the list; AddEntry then enters
    // them without adding their names.
    YFileIterator iterator(folderPath, includeFolders || recurse, includeFiles, types);
    YFileIterator::Entry entry;
    while (iterator.Next(entry))
        AddEntry(entry, includeFolders, includeFiles, folderPath, prefix, recurse, list, types, filter);
}
} // namespace

namespace YFile
{
void GetFileList(bool includeFolders, bool includeFiles, YString& base, YString& path, bool recurse, YStringList& list,
                 const YFileTypeList* types, YFolderFilter* filter)
{
    path = MakeAbsolutePath(path);
    // The base is overwritten with the prefix for the names. If the path is "b" relative to the
    // base, its entry "c" is listed as "b/c".
    base = base.IsEmpty() ? path : MakeRelativePath(path, MakeAbsolutePath(base));
    if (IsDirectory(path))
    {
        GetFileListRecursed(includeFolders, includeFiles, path, base, recurse, list, types, filter);
        if (!recurse)
            SortStrings(list);
        return;
    }
    if (!Exists(path) || !includeFiles)
        return;
    // The folder filter is not consulted for a single file, only the file types are.
    if (types && !FileTypesAccept(*types, path))
        return;
    list.Add(base);
}

void GetFileListRecursed(bool includeFolders, bool includeFiles, const YString& folderPath, const YString& prefix,
                         bool recurse, YStringList& list, const YFileTypeList* types, YFolderFilter* filter)
{
    YGuardedVoid("YFile::GetFileListRecursed",
                 [&] { ListFolder(includeFolders, includeFiles, folderPath, prefix, recurse, list, types, filter); });
}

void ListVolumes(YStringList& list)
{
    // GetFileList writes to both strings, so it needs variables; the empty base makes it give full
    // paths.
    YString base;
    YString path = GetVolumesFolder();
    GetFileList(true, false, base, path, false, list);
}
} // namespace YFile
