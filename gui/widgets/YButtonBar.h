#pragma once

class YButton;
class YControl;
class YLayoutBottom;

// The button rows at the bottom of a window. The window owns each row's
// layout and buttons; the records only point at them. GUI thread only.

// The OK (and Cancel) row.
struct YOkCancelButtonBar
{
    YLayoutBottom* layout = nullptr;
    YButton* ok = nullptr;
    YButton* cancel = nullptr; // null without a Cancel button
};

// Adds a bottom layout to the window with the button "okbutton" (the
// standard OK button, at least 24 high, the window's default button) and,
// with withCancel, "cancelbutton" (the standard Cancel button); fills the
// record.
void CreateOkCancelButtonBar(YOkCancelButtonBar& bar, YControl& window, bool withCancel);

// The Close row.
struct YCloseButtonBar
{
    YLayoutBottom* layout = nullptr;
    YButton* close = nullptr;
};

// Adds a bottom layout to the window with the standard Close button
// "closebutton" (it closes the window with "cancel"), the window's default
// button; fills the record.
void CreateCloseButtonBar(YCloseButtonBar& bar, YControl& window);
