#pragma once

#include <functional>
#include <memory>

class YControl;
class YNonBlockingDialog;
class YWindows;

// The window "GPU settings": full, basic or no GPU acceleration as a group
// of three check boxes, and a Close button. It shows over the owner at once,
// without a loop of its own, and returns the dialog (destroying it closes
// the window unanswered). When it closes, a changed choice becomes the
// window manager's acceleration level, is written to "GPU.xml", an
// information box over the owner asks for a restart of the host (it applies
// to windows opened afterwards), and onClosed gets true; an unchanged one
// gets false. A framework exception is shown in an error box over the owner
// (the level may have changed in memory then): null when the window could not
// be shown, false to onClosed after it. The manager and the owner outlive the
// dialog.
//
// Threads: GUI thread only.
std::unique_ptr<YNonBlockingDialog> ShowGPUSettingsWindow(YWindows& manager, YControl* owner,
                                                          std::function<void(bool changed)> onClosed = {});
