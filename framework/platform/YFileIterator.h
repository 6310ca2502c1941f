#pragma once

#include <dirent.h>

#include "framework/core/YList.h"
#include "framework/core/YString.h"
#include "framework/core/YStringList.h"

// A kind of file the file lists and dialogs offer: a name and its extensions
// without '.', kept sorted (AddSortedString) so they are searched by halving.
struct YFileType
{
    YString name;
    YStringList extensions;
};
using YFileTypeList = YList<YFileType>;

// One folder level, listed one entry at a time. A symbolic link is never
// taken for the folder it points to (except in the volumes folder, where
// every entry counts as a folder). Used on one thread; the destructor closes.
class YFileIterator
{
public:
    struct Entry
    {
        YString name;
        bool isFolder = false;
    };

    YFileIterator() = default;
    // Opens at once; see Open.
    YFileIterator(const YString& path, bool includeFolders, bool includeFiles, const YFileTypeList* types);
    YFileIterator(const YFileIterator&) = delete;
    YFileIterator& operator=(const YFileIterator&) = delete;
    ~YFileIterator() { Close(); }

    // Throws "Could not access path "{0}" to get file list." when the folder
    // cannot be read. Types null: every file passes.
    void Open(const YString& path, bool includeFolders, bool includeFiles, const YFileTypeList* types);
    // The next accepted entry; false when there is none left.
    bool Next(Entry& entry);
    bool Accepts(const Entry& entry) const;
    void Close() noexcept;

private:
    YString path_;
    bool includeFolders_ = false;
    bool includeFiles_ = false;
    const YFileTypeList* types_ = nullptr;
    DIR* folder_ = nullptr;
    bool volumesListing_ = false;
};

// Whether the file name's extension is one of any type's extensions.
bool FileTypesAccept(const YFileTypeList& types, const YString& fileName);
