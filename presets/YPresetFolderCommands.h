#pragma once

#include <cstdint>
#include <functional>

#include "framework/core/YString.h"

class YXMLItem;

// The preset window's folder, preset, export and import commands as
// operations on the store tree; the window asks the user, calls these, then
// saves the store and refreshes itself. Texts meant for the user come back
// translated. GUI thread.
namespace YPresetFolderCommands
{
inline constexpr const char* kExportExtension = "ypresets";

// Folders.
YXMLItem& AddFolder(YXMLItem& folder, const YString& name);
void RenameFolder(YXMLItem& folder, const YString& name);
// Removes a sub-folder with everything in it; the root stays (false).
bool DeleteFolder(YXMLItem& folder);

// Presets.
void RenamePreset(YXMLItem& preset, const YString& name, const YString& info);
void SetPresetInformation(YXMLItem& preset, const YString& info);
void ToggleFavourite(YXMLItem& preset);
// Empties the preset's settings (children, text, "compressed") for the
// owner to store new ones; name, information and marks stay.
void ClearPresetSettings(YXMLItem& preset);
// Orders the folder's children, sub-folders and presets together, by name.
void SortFolder(YXMLItem& folder);
// Moves a preset dragged from one row of the folder's own presets to
// another: the sub-folders go before the presets first (each keeping its
// order), then the rows count among the presets.
void MovePreset(YXMLItem& folder, int32_t oldRow, int32_t newRow);

// Exported preset files: the folder element with everything below it,
// indented UTF-8 XML, replacing the file only when complete.
void ExportFolder(const YXMLItem& folder, const YString& path);
// Reads an exported file (any XML document); throws for one that is not XML
// or is cut short (its root element not closed), the document unchanged.
void LoadPresetFile(const YString& path, YXMLItem& document);

// The answer to "Do you want to replace contents of the selected folder?".
enum class ImportChoice : int32_t
{
    Replace,
    Add,
};

// Puts the text before the information of every preset in the document
// (blanks and control characters trimmed at both ends); empty: nothing.
void PrependInformation(YXMLItem& document, const YString& text);
// Replace: the folder's children become copies of the document's; its own
// attributes stay. Add: the document is merged in, presets of a name already
// there added beside them. Returns the number of new presets. A folder
// without its "Name" throws before the folder changes.
int32_t ImportDocument(YXMLItem& folder, YXMLItem& document, ImportChoice choice);
// "Contents have been replaced with {0} new presets." or "{0} new presets
// have been added.", translated.
YString ImportResultMessage(ImportChoice choice, int32_t count);

// Merges every exported file below the directory at once
// (YPresetDirectoryImport); the failed files are reported to the handler
// once, in one summary. Returns the number of presets added.
using ImportFailureHandler = std::function<void(const YString& message)>;
int32_t ImportDirectory(YXMLItem& folder, const YString& directory, const ImportFailureHandler& onFailure);

// "Total: {0}\nUndefined: {1}\n", a line feed, then sorted "author: count"
// lines of the presets below the folder whose information has "Author: ".
YString MakeAuthorsReport(const YXMLItem& folder);
} // namespace YPresetFolderCommands
