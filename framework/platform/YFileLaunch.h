#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "framework/core/YStringList.h"

// Starting programs and handing URLs and new mails to the desktop, through
// the program launcher (YProgramLauncher.h): never through a shell. No
// state: any thread.
namespace YFile
{
// Starts the program at the absolute form of its path (no search), with
// the path as the caller gave it as the first argument, then the arguments,
// in the working folder (empty: the current one). A folder is handed to
// the desktop's opener instead. With wait, returns the program's wait
// status and throws "Could not execute file "{0}"." when it could not be
// started; without wait, returns 0.
int32_t ExecuteFile(const YString& program, const YStringList* arguments, const YString& workingFolder, bool wait);
// Hands the URL to the desktop's opener (a path starting with '/' becomes
// a "file://" URL). Nothing for an empty URL or one starting with '-';
// failures are ignored.
void OpenURL(const YString& url);
// Whether the desktop's opener is there, so OpenURL and ExecuteMail can
// hand anything on.
bool HasURLOpener();
// Opens a new mail to the address with the subject (both percent-encoded as
// UTF-8) through a "mailto:" URL. Failures are ignored.
void ExecuteMail(const YString& address, const YString& subject);
} // namespace YFile
