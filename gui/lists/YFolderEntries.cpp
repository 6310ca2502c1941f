/*
 * Lists one folder level through YFile::GetFileList; ListFolderEntries is AppendFolderEntries run
 * on an empty list.
 */
#include "gui/lists/YFolderEntries.h"

#include "framework/platform/YFileList.h"

void AppendFolderEntries(const YString& folder, YFolderEntryKind kind, YStringList& list, const YFileTypeList* types,
                         YFolderEntryNames names)
{
    const bool folders = kind == YFolderEntryKind::Folders;
    // An empty base makes the names full paths.
    YString base = names == YFolderEntryNames::Plain ? folder : YString();
    YString path = folder;
    // The two flags are opposites, so one call lists folders or files, not both; the type filter
    // is dropped for folders.
    YFile::GetFileList(folders, !folders, base, path, false, list, folders ? nullptr : types);
}

YStringList ListFolderEntries(const YString& folder, YFolderEntryKind kind, const YFileTypeList* types)
{
    YStringList names;
    AppendFolderEntries(folder, kind, names, types);
    return names;
}
