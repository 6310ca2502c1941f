#pragma once

class YButton;
class YControl;
class YLayoutBottom;

// The Close row at the bottom of a window. The window owns the layout and
// the button; the record only points at them.
struct YCloseButtonBar
{
    YLayoutBottom* layout = nullptr;
    YButton* close = nullptr;
};

// Adds a bottom layout to the window with the standard Close button
// "closebutton" (it closes the window with "cancel"), the window's default
// button; fills the record. GUI thread only.
void CreateCloseButtonBar(YCloseButtonBar& bar, YControl& window);
