#pragma once

#include "framework/core/YString.h"
#include "framework/core/YStringList.h"

// The style folder's listings and the checks on style names that come from
// settings, presets, host state and the folder index: a style name is one
// bare file title, never a path. Any thread.
namespace YStyleFolder
{
// Appends the names of the plain files directly inside the folder whose
// extension (after the last '.') equals the extension, case ignored. A
// folder that cannot be read appends nothing.
void AppendFilesWithExtension(const YString& folder, const YString& extension, YStringList& list);
// Whether the name can stand for one file in the folder: not empty, no
// separator ('/' or '\'), no NUL, not "." or "..".
bool IsBareFileName(const YString& name) noexcept;
// The file name of a style package: the name, '.', the extension.
YString PackageFileName(const YString& style, const YString& extension);
} // namespace YStyleFolder
