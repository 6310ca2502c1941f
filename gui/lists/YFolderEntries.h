#pragma once

#include "framework/core/YString.h"
#include "framework/core/YStringList.h"
#include "framework/platform/YFileIterator.h"

// The listings behind the folder tree, the file list and the drives menu:
// one folder level, never following a symbolic link to a folder. Throws what
// YFile::GetFileList throws when the folder cannot be read. GUI thread.

enum class YFolderEntryKind
{
    Folders,
    Files,
};

enum class YFolderEntryNames
{
    Plain,     // the entry's own name
    FullPaths, // the folder joined with the name
};

// Appends the folder's entries of the kind to the list, then sorts the whole
// list ignoring case and accents. Files can be limited to the types (null:
// every file); folders never are.
void AppendFolderEntries(const YString& folder, YFolderEntryKind kind, YStringList& list,
                         const YFileTypeList* types = nullptr, YFolderEntryNames names = YFolderEntryNames::Plain);
// The folder's entries of the kind by their plain names, sorted.
YStringList ListFolderEntries(const YString& folder, YFolderEntryKind kind, const YFileTypeList* types = nullptr);
