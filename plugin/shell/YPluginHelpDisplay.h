#pragma once

#include "framework/core/YString.h"

class YControl;

// The plug-in's help display: a control's help page in the system's
// information window over the control's window, so help shows inside the
// host without a browser. The page is STML; the help vocabulary's tag sets
// are put in front of it, and a page that does not parse shows as plain
// text. The window stays until it is closed or the editor goes.
//
// Threads: GUI thread only.
void ShowHelpWindow(YControl& subject, const YString& page);

// Makes ShowHelpWindow the window manager's help display, for the process.
// GUI thread, before the first editor opens.
void InstallPluginHelpDisplay() noexcept;
