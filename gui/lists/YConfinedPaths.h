#pragma once

#include "framework/core/YString.h"

class YContent;
class YControl;

// Names and paths typed by the user into the file and folder controls,
// which keep them inside the root folder they show. No lock: any thread,
// but CheckSingleFileName, which shows a box (GUI thread).

// Whether the text can name one entry of a folder (YFile::IsSingleFileName);
// a name that is not one is refused in an error box over the owner.
bool CheckSingleFileName(const YString& name, YControl& owner);
// Asks for one name in a box over the owner, starting from the text in name;
// the answer is trimmed and checked as CheckSingleFileName does. False when
// the user cancels or the name is refused.
bool PromptSingleFileName(const YContent& prompt, YString& name, YControl& owner);

// Makes the typed path (relative to the root; a leading '/' counts as the
// root) a path below the root: empty and "." steps go, ".." steps take one
// step back. False when a step would leave the root, or when the folder it
// names exists and lies, with its links resolved, outside the root.
// relative receives the clean path ("" for the root itself).
bool ResolvePathUnderRoot(const YString& root, const YString& typed, YString& relative);
