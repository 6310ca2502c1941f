#pragma once

#include "framework/core/YString.h"

// Names and paths typed by the user into the file and folder controls,
// which keep them inside the root folder they show. No lock: any thread.

// Whether the text can name one entry of a folder: not empty, not "." or
// "..", and without '/', '\' or a NUL character.
bool IsSingleFileName(const YString& name);

// Makes the typed path (relative to the root; a leading '/' counts as the
// root) a path below the root: empty and "." steps go, ".." steps take one
// step back. False when a step would leave the root, or when the folder it
// names exists and lies, with its links resolved, outside the root.
// relative receives the clean path ("" for the root itself).
bool ResolvePathUnderRoot(const YString& root, const YString& typed, YString& relative);
