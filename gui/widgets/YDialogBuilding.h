#pragma once

#include "framework/values/YContent.h"

class YControl;
class YLabel;

// Pieces that dialogs and editor panels are built from. Each takes the
// window lock of the control it builds on for writing. GUI thread only.

// A row of "OK" (identifier "buttonok", minimal client height 24, modal
// result ok) and "Cancel" ("buttoncancel", modal result cancel) buttons
// along the control's bottom edge: its bottom layout goes before every other
// layout of the control. Unless noDefault, both are default buttons.
void AddOkCancelButtons(YControl& control, bool noDefault);

// A label (identifier: the control's identifier + "Label") beside the
// control in the parent's two-column grid: the parent's last layout (which
// must be a grid), or a new grid when it has none. The control stretches
// across its cell; the label follows its visibility and enabled state.
// Returns the label (owned by the parent).
YLabel* CreateLabelledControl(YControl& parent, const YContent& label, YControl& control);
