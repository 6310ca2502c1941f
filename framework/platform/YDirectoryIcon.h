#pragma once

#include "framework/core/YString.h"
#include "framework/platform/YPNGTarget.h"

// Images of folders and files for file lists. No state: any thread, one
// bitmap per call.

// Loads a PNG file into the bitmap; throws the stream's and the reader's
// exceptions.
void LoadBitmapFromFile(YPNGTarget& bitmap, const YString& path);

namespace YFile
{
// Loads the nearest ".directoryicon" of a folder (the folder's own, else its
// parent's, up to but not including the root) into the bitmap; one that
// cannot be read is passed over. Nothing for a path that is not a folder.
void LoadDirectoryIcon(const YString& folder, YPNGTarget& bitmap);
} // namespace YFile
