#pragma once

class YControl;
class YWindows;

// The modal window "GPU settings": full, basic or no GPU acceleration as a
// group of three check boxes, and a Close button. A changed choice becomes
// the window manager's acceleration level, is written to "GPU.xml", and an
// information box over the owner asks for a restart of the host; it applies
// to windows opened afterwards. Returns true when the level was changed and
// saved. A framework exception is shown in an error box over the owner (the
// level may have changed in memory then) and gives false.
//
// Threads: GUI thread only.
bool GPUSettingsWindow(YWindows& manager, YControl* owner);
