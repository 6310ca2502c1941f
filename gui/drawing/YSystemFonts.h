#pragma once

#include <memory>
#include <vector>

#include "framework/core/YString.h"
#include "gui/drawing/YFontDescriptor.h"

// The fonts installed on the system: one process-wide list of descriptors,
// one per TrueType or OpenType file of the font folders, filled by one scan
// when a look-up first needs it and sorted by YFontDescriptor::Compare; the
// cache file "SystemFonts.cache" in the user's data folder spares later
// processes the scan. GUI thread only; nothing here is locked.
namespace YSystemFonts
{
// The folders scanned, in this order: /usr/share/fonts, the global data
// folder's "Fonts", /usr/local/share/fonts, the user's data folder's "fonts"
// (~/.local/share/fonts) and ~/.fonts, unless replaced.
std::vector<YString> GetFolders();
// Replaces the folders scanned (an empty list scans none); Restore brings
// back the system's.
void SetFolders(std::vector<YString> folders);
void RestoreDefaultFolders();

const std::vector<std::unique_ptr<YFontDescriptor>>& List() noexcept;
bool IsScanned() noexcept;
// Scans the font folders (YFont::ReScanSystemFonts) unless that was done
// since the list was last emptied; the look-up and the styles' font loader
// call it when they find no font.
void ScanUnlessScanned();
// Empties the list and clears the scanned flag, so the next look-up that
// misses the cache scans again.
void ClearList() noexcept;

// The cache file: in the module's user data folder, or in the framework's
// user data folder when no module runs.
YString CachePath();
} // namespace YSystemFonts

// Finds the file of a family in the wanted style and fills the descriptor's
// path, family and style flags (the file's real style). The cache answers
// when it names an existing file for the request; otherwise the system font
// list does (scanned first when needed) and the answer is written to the
// cache. Without the style, allowOtherStyle takes the family's first face.
// Throws "Font {0} was not found in the system." or "Font {0} was not found
// in the system with correct styles.".
void GetSystemFontDescriptor(const YString& family, bool bold, bool italic, bool allowOtherStyle,
                             YFontDescriptor& descriptor);
