#pragma once

#include "framework/core/YString.h"

// Path names as plain texts: folder part, file name, title, extension, joined
// and relative paths. Nothing here touches the file system. '/' separates
// everywhere; '\' is also recognised when a name is cut out of a path.
// Any thread.
namespace YFile
{
// The folder part; "/" for a name without folder or directly under the root.
YString ExtractFilePath(const YString& path);
// The part after the last '\' (or, without one, after the last '/').
YString ExtractFileName(const YString& path);
// The file name without its extension.
YString ExtractFileTitle(const YString& path);
// The file name's text after its last '.', or the empty text.
YString ExtractExtension(const YString& path);
// Replaces (or adds) the extension, given without '.'; the path is changed in
// place and returned.
YString ChangeExtension(YString& path, const YString& extension);
// The folder joined with the relative path; leading ".." steps climb the folder.
YString AppendRelativePath(const YString& folder, const YString& relative);
// The path relative to the base folder, or the path itself when they share
// no leading folder.
YString MakeRelativePath(const YString& path, const YString& base);
// The name given the extension (without '.'): unchanged when its extension
// already is that one (case ignored), else with '.' and the extension
// appended. With an empty extension, a name that has one gets a bare '.'.
YString AddMissingExtension(const YString& name, const YString& extension);
// Whether the text can name one entry of a folder: not empty, not "." or
// "..", and without '/', '\' or a NUL character.
bool IsSingleFileName(const YString& name) noexcept;
} // namespace YFile
