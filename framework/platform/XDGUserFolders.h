#pragma once

#include "framework/core/YString.h"

// The XDG base and user folders of the user running the process: the data
// folder ($XDG_DATA_HOME, by default ~/.local/share) and the folders named in
// user-dirs.dirs (for example "XDG_MUSIC_DIR"), read on every call. Any thread.
namespace XDGUserFolders
{
YString DataHome();
// The folder of the key in user-dirs.dirs, or the home folder joined with the
// default name when the file or the key is missing.
YString UserFolder(const char* key, const char* defaultName);
} // namespace XDGUserFolders
