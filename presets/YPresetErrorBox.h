#pragma once

class YControl;
class YException;

// Shows a failure of a preset command the user started in an error box
// ("Error", its message, a "Close" button) over the control. GUI thread.
void ShowPresetErrorBox(const YException& failure, YControl* parent);
