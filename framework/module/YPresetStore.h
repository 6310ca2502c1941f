#pragma once

#include <cstdint>

#include "framework/core/YDateTime.h"
#include "framework/core/YList.h"
#include "framework/core/YString.h"

class YXMLItem;

// The preset store's format: one XML document whose "Directory" elements are
// folders and whose "preset" elements hold an owner's settings, plain or
// compressed (upper-case hexadecimal of deflated compact XML). These
// operations read and change a store tree in memory; names compare ignoring
// case and accents. GUI thread (one thread per tree).
using YPresetElementList = YArray<YXMLItem*>;

namespace YPresetStore
{
inline constexpr const char* kPresetElement = "preset";
inline constexpr const char* kFolderElement = "Directory";
inline constexpr const char* kFolderName = "Name";
inline constexpr const char* kPresetName = "name";
inline constexpr const char* kPresetInfo = "info";
inline constexpr const char* kCompressed = "compressed";
inline constexpr const char* kFavourite = "Favourite";
inline constexpr const char* kExchangeIndex = "ExchangeIndex";
inline constexpr const char* kSharedAttribute = "SharedAttribute";
inline constexpr int32_t kSharedAttributeCount = 100;
inline constexpr YChar kKeySeparator = u'~';
inline constexpr YChar kKeyEscape = u'\\';

bool IsPreset(const YXMLItem& item) noexcept;
bool IsFolder(const YXMLItem& item) noexcept;
// A top-level folder the randomizer mixes ("Randomizer", "Randomizer Multi").
bool IsRandomizerFolderName(const YString& name) noexcept;

// -1, 0 or 1 as a is earlier, equal or later, to the microsecond.
int CompareDateTimes(const YDateTime& a, const YDateTime& b) noexcept;

// Converts every named plain preset below the root to the compressed form and
// deletes unnamed empty ones. An unnamed preset with content stops the walk:
// the result is then 0, with what was converted before it kept converted.
int32_t CompressPresets(YXMLItem& root);
// Replaces a plain preset's attributes, text and children by its compressed
// form, keeping "name" and "info".
void CompressPreset(YXMLItem& preset);

// Appends the folder's presets in stored order, then those of its
// sub-folders sorted by "Name", recursively; with skipRandomizer the
// folder's own randomizer sub-folders are left out (not deeper ones).
void CollectPresetElements(YXMLItem& folder, YPresetElementList& list, bool skipRandomizer);

// The first "Directory" child of the root with that "Name", or null.
YXMLItem* FindTopLevelFolder(YXMLItem& root, const YString& name) noexcept;

// "Folder~Sub~Name" for a named preset, "~index" in the list otherwise
// (-1 when it is not listed). In a name "~" and "\" are written "\~" and
// "\\", and a key that would read as an index ("~12": an unnamed top-level
// folder and a name of digits) is written "~\12", so no two presets and no
// index share a key.
YString GetPresetPathKey(YXMLItem& preset, const YPresetElementList& list);
// Whether the key has the index form: "~" and a decimal integer.
bool IsIndexKey(const YString& key) noexcept;
// The index in the list of the preset the key names, or -1. Keys written by
// earlier versions, whose names were not escaped, find the same presets; an
// index key finds the unnamed preset at its index, else a preset whose name
// it is, never a named preset that took the index. A key matches exactly
// first and ignoring case and accents only where no preset matches exactly;
// one that fits two presets equally well names neither (-1), so that a
// stored key never resolves to a twin of the preset it named.
int32_t FindPresetByPathKey(YXMLItem& root, const YPresetElementList& list, const YString& key);
// The index of the element in the list, or -1.
int32_t IndexInList(const YPresetElementList& list, const YXMLItem* element) noexcept;
// Moves the element (a preset) to the end of the new parent (its own parent
// too) and returns it there, a new element with the same content. Throws
// "Index out of range." when its parent does not hold it or it has none, and
// refuses a new parent inside the element; either way nothing has changed.
YXMLItem& MoveXMLItemTo(YXMLItem& item, YXMLItem& newParent);
// Takes the pointer at the index out of the list (the element stays where it
// is); with shrink the list's block follows the growth rule for the new
// count. Throws "Index out of range." for an index outside the list.
void RemoveXMLItemPointerAt(YPresetElementList& list, int32_t index, bool shrink);

// Sets "ExchangeIndex" on the presets at any depth (only where missing
// unless overwrite); the number set.
int32_t SetExchangeIndex(YXMLItem& folder, bool overwrite, const YString& value);

// The owner's settings of a preset: a copy of a plain one, or the decoded,
// inflated (or plain) XML of a compressed one. Inflating is capped in size
// and XML depth; a damaged text throws.
void ReadPresetData(const YXMLItem& preset, YXMLItem& target);
// Copies "SharedAttribute0", "SharedAttribute1", ... from the preset, or
// from its folder where the preset has none, up to the first index found in
// neither.
void CopySharedAttributes(YXMLItem& preset, YXMLItem& target);

// The index-th direct "preset" child of the root; throws "Preset hasn't
// been found." when there are not that many.
YXMLItem& FindPresetByIndex(YXMLItem& root, int32_t index);
} // namespace YPresetStore
