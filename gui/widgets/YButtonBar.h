#pragma once

class YButton;
class YControl;
class YLayoutBottom;

// The OK (and Cancel) row at the bottom of a window. The window owns the
// layout and the buttons; the record only points at them.
struct YOkCancelButtonBar
{
    YLayoutBottom* layout = nullptr;
    YButton* ok = nullptr;
    YButton* cancel = nullptr; // null without a Cancel button
};

// Adds a bottom layout to the window with the button "okbutton" (the
// standard OK button, at least 24 high, the window's default button) and,
// with withCancel, "cancelbutton" (the standard Cancel button); fills the
// record. GUI thread only.
void CreateOkCancelButtonBar(YOkCancelButtonBar& bar, YControl& window, bool withCancel);
