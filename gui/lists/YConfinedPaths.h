#pragma once

#include <functional>
#include <memory>

#include "framework/core/YString.h"

class YContent;
class YControl;
class YNonBlockingDialog;

// Names and paths typed by the user into the file and folder controls,
// which keep them inside the root folder they show. No lock: any thread,
// but CheckSingleFileName and the prompt, which show boxes (GUI thread).

// Whether the text can name one entry of a folder (YFile::IsSingleFileName);
// a name that is not one is refused in an error box over the owner.
bool CheckSingleFileName(const YString& name, YControl& owner);
// Asks for one name in a prompt over the owner, starting from the name,
// without a loop of its own: the prompt shows at once, and when the user
// confirms, the answer is trimmed and checked as CheckSingleFileName does
// and, when it can be used, goes to onName. Cancel or a refused name calls
// nothing; destroying the returned dialog closes the prompt unanswered.
std::unique_ptr<YNonBlockingDialog> PromptSingleFileNameNoWait(const YContent& prompt, const YString& name,
                                                               YControl& owner,
                                                               std::function<void(const YString& name)> onName);

// Makes the typed path (relative to the root; a leading '/' counts as the
// root) a path below the root: empty and "." steps go, ".." steps take one
// step back. False when a step would leave the root, or when the folder it
// names exists and lies, with its links resolved, outside the root.
// relative receives the clean path ("" for the root itself).
bool ResolvePathUnderRoot(const YString& root, const YString& typed, YString& relative);
