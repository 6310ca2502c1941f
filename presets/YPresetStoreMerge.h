#pragma once

#include <vector>

class YXMLItem;

// Bringing what another writer saved into a store in memory, when the file
// changed after this manager read it. GUI thread.
namespace YPresetStoreMerge
{
// Applies to ours what turned base (the file as this manager last read or
// wrote it) into theirs (the file now): presets theirs added join their
// folder (folders made as needed; never renamed, since their writer may
// hold their keys); a preset theirs changed that ours left as it was is
// changed in place; root attributes theirs changed and ours did not take
// their value. A change of theirs to a preset ours changed too, or deleted,
// joins as an added preset. Presets theirs deleted stay: a merge never
// loses a preset. Nothing of ours is removed or moved, so elements that
// callers hold stay valid. All three trees hold compressed presets.
// Two presets of a folder never end up sharing a name: a preset of ours
// that theirs does not hold (ours made or changed it), whose name a preset
// of theirs in its folder has, is renamed as the preset list renames twins
// (YPresetNameSet). Returns those renamed, so that the caller can move a key
// that named one of them.
std::vector<YXMLItem*> MergeTheirChanges(YXMLItem& ours, const YXMLItem& base, const YXMLItem& theirs);
} // namespace YPresetStoreMerge
