#pragma once

#include <cstdint>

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
    Add = 2,     // the incoming preset is added beside it; counted
};

// Merges the source's presets, then its folders (into folders of the same
// name, else copied whole), into the destination; with keywords, incoming
// folder names are first mapped to category names (written back into the
// source). A non-negative exchange index is set on every preset added or
// replaced. Returns the number of presets added or replaced at any depth.
// A preset without a name matches none and is added. A folder without its
// "Name" at any depth throws "Could not find required attribute ({0})."
// before the destination changes.
int32_t ImportPresets(YXMLItem& destination, YXMLItem& source, int32_t exchangeIndex, MergeMode mode,
                      bool categoryKeywords);

// Throws "Could not find required attribute ({0})." when a folder at any
// depth of the source lacks its "Name".
void CheckFolderNames(const YXMLItem& source);

// The category folder name of the first keyword found in the name (letter
// case of A to Z ignored), or the name itself when none is.
YString MapCategoryKeyword(const YString& folderName);
} // namespace YPresetImport
