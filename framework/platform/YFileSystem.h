#pragma once

#include <cstdint>
#include <string>

#include "framework/core/YDateTime.h"
#include "framework/core/YPathName.h"
#include "framework/core/YString.h"

// Static file-system operations on '/'-separated paths: absolute paths,
// existence and folder tests, folder creation, the current folder, file times
// and permission bits, and deleting. Failures throw YException (code 0) with
// the path as the caller passed it. No state, no locks: any thread.
namespace YFile
{
// Backslashes become '/', one trailing '/' goes, '~' stands for HOME and a
// relative path is taken from the current folder. The empty path is "/".
YString MakeAbsolutePath(const YString& path);
// The absolute path as the NUL-terminated UTF-8 bytes the system takes; empty
// (a path no call accepts) when the text holds a NUL character.
std::string SystemPath(const YString& path);

bool Exists(const YString& path);
bool IsDirectory(const YString& path);
// A folder itself, not a symbolic link to one.
bool IsRealDirectory(const YString& path);

// Creates every missing folder of the path, under the process umask.
void CreatePath(const YString& path);
YString GetCurrentDirectory();

// Any of the three outputs may be null; the dates are in universal time.
void GetFileTimes(const YString& path, YDateTime* creation, YDateTime* modification, YDateTime* access);
// Sets the POSIX permission bits; a path that does not exist is left alone.
void SetFileAttributes(const YString& path, uint16_t mode);

void DeleteFile(const YString& path);
// Deletes an empty folder.
void RemoveDirectory(const YString& path);
} // namespace YFile

// Creates one folder whose parent exists (nothing when it is already a folder).
void CreateDir(const YString& path);
