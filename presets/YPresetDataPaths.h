#pragma once

#include "framework/core/YString.h"

// Where preset files lie: directly in the user data folder of the framework
// (through the window manager's module, else the library's), copied there
// from the global data folder when the user has none. GUI thread.

// True for a name that can only name a file inside one folder: no path
// separator, no control character, not "." or "..".
bool IsSingleFileNameComponent(const YString& name) noexcept;

// The file's path in the user data folder; throws "The name "{0}" is not a
// file name." for a name that is not a single file-name component.
YString PresetUserDataFile(const YString& fileName);
