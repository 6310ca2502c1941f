#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "framework/core/YStringList.h"
#include "presets/YPresetImport.h"

class YXMLItem;

// "Import all" of one directory a file at a time, so that its caller can show
// the progress and stop between two files: every exported preset file below
// the directory (symbolic links to folders are not entered), in listing
// order, merged into the folder with category keywords. A file that fails is
// skipped, what it merged staying, and is kept for one summary. The folder
// must outlive the import, and only the import may change it meanwhile.
// GUI thread.
class YPresetDirectoryImport
{
public:
    // Lists the files; a directory that cannot be listed gives none.
    YPresetDirectoryImport(YXMLItem& folder, const YString& directory);
    YPresetDirectoryImport(const YPresetDirectoryImport&) = delete;
    YPresetDirectoryImport& operator=(const YPresetDirectoryImport&) = delete;

    int32_t GetFileCount() const noexcept { return files_.Count(); }
    int32_t GetFilesDone() const noexcept { return next_; }
    bool IsDone() const noexcept { return next_ >= files_.Count(); }
    // Merges the next file, if there is one.
    void ImportNextFile();
    // The presets added so far.
    int32_t GetAddedCount() const noexcept { return added_; }
    bool HasFailures() const noexcept { return failed_.Count() > 0; }
    // "{0} files could not be imported:", then a line per file with its
    // reason (the first ones only when there are many), translated.
    YString GetFailureSummary() const;

private:
    YXMLItem& folder_;
    YStringList files_;
    int32_t next_ = 0;
    int32_t added_ = 0;
    YPresetImport::FolderIndexes indexes_;
    YStringList failed_;
};
