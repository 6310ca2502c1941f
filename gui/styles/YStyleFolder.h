#pragma once

#include "framework/core/YString.h"
#include "framework/core/YStringList.h"

// The style folder's listings and the names of its packages. A style name
// that comes from settings, presets, host state or the folder index is one
// bare file title, never a path (checked with YFile::IsSingleFileName).
// Any thread.
namespace YStyleFolder
{
// Appends the names of the plain files directly inside the folder whose
// extension (after the last '.') equals the extension, case ignored. A
// folder that cannot be read appends nothing.
void AppendFilesWithExtension(const YString& folder, const YString& extension, YStringList& list);
// The file name of a style package: the name, '.', the extension.
YString PackageFileName(const YString& style, const YString& extension);
} // namespace YStyleFolder
