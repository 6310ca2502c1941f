#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "framework/core/YString.h"

class YXMLItem;

// Merging one preset tree ("preset" and "Directory" elements in the store
// format) into a folder of a store tree in memory: exported preset files,
// the files of an imported folder and the online exchange's reply. The
// caller saves the store. GUI thread.
namespace YPresetImport
{
// What happens to an incoming preset whose name the destination folder
// already has.
enum class MergeMode : int32_t
{
    Skip = 0,    // the existing preset stays; not counted
    Replace = 1, // the existing preset takes the incoming settings; counted
    Add = 2,     // the incoming preset is added beside it, renamed; counted
};

// Merges the source's presets, then its folders (into folders of the same
// name, else copied whole), into the destination; with keywords, incoming
// folder names are first mapped to category names (written back into the
// source). A non-negative exchange index is set on every preset added or
// replaced. Returns the number of presets added or replaced at any depth.
// A preset without a name matches none and is added. An added preset whose
// name its folder already has is renamed as the preset list renames twins
// (YPresetNameSet), so that a path key never names two presets. A folder without its
// "Name" at any depth throws "Could not find required attribute ({0})."
// before the destination changes.
int32_t ImportPresets(YXMLItem& destination, YXMLItem& source, int32_t exchangeIndex, MergeMode mode,
                      bool categoryKeywords);

// The folder indexes of one destination tree, shared by several imports into
// it (the files of a directory) so that no folder is indexed again for each
// one. While it lives, only imports through it may change that tree.
class FolderIndexes
{
public:
    struct Index;

    FolderIndexes();
    ~FolderIndexes();
    FolderIndexes(const FolderIndexes&) = delete;
    FolderIndexes& operator=(const FolderIndexes&) = delete;

    // The index of that folder's folders, made on first use.
    Index& Of(YXMLItem& folder);

private:
    std::unordered_map<const YXMLItem*, std::unique_ptr<Index>> indexes_;
};

// The same with indexes kept from earlier imports into the same tree.
int32_t ImportPresets(YXMLItem& destination, YXMLItem& source, int32_t exchangeIndex, MergeMode mode,
                      bool categoryKeywords, FolderIndexes& indexes);

// Throws "Could not find required attribute ({0})." when a folder at any
// depth of the source lacks its "Name".
void CheckFolderNames(const YXMLItem& source);

// The category folder name of the first keyword found in the name (letter
// case of A to Z ignored), or the name itself when none is.
YString MapCategoryKeyword(const YString& folderName);
} // namespace YPresetImport
