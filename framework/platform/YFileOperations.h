#pragma once

#include <cstdint>

#include "framework/core/YString.h"

// File sizes, renaming and copying. Failures throw YException (code 0) with
// the paths as the caller passed them. No state: any thread.
namespace YFile
{
// The size of the file in bytes; -1 when it cannot be opened.
int64_t GetFileSize(const YString& path);
// Renames and/or moves a file or folder; never replaces an existing one.
// A new folder or name that differs from the old one only in letter case or
// accents is not applied. Throws "Could not rename file "{0}" to "{1}"
// (code {2})." with the system's error number.
void RenameFile(const YString& oldPath, const YString& newPath);
} // namespace YFile

// Copies a file's contents. The target is replaced in one step (a new file
// renamed over it), so a failed copy leaves an existing target as it was.
// Throws the file streams' exceptions.
void CopyFile(const YString& source, const YString& target);
