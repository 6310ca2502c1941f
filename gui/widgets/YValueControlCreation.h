#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "framework/values/YContent.h"
#include "gui/widgets/YValueBinding.h"

class YControl;

// The value controls that editors and settings windows build in one call.
enum class YValueControlKind : int32_t
{
    Tracker = 0,
    Knob = 1,
    ValueButton = 2,
};

// A value control of the kind on the parent, bound to the value, with its
// label: a tracker or value button beside a label in the parent's
// two-column grid, a knob showing the label itself in the parent's last
// layout (a new two-column grid when it has none), across two cells. A
// value button looks like a button when buttonLook is set. Null for an
// unknown kind, which creates nothing. GUI thread only.
YControl* CreateValueControl(YControl& parent, YValueControlKind kind, const YContent& label, const YString& identifier,
                             YValueBinding value, bool buttonLook = false);
// The same, but a knob becomes a value button: every control stands beside a label.
YControl* CreateValueControlWithLabel(YControl& parent, YValueControlKind kind, const YContent& label,
                                      const YString& identifier, YValueBinding value, bool buttonLook = false);
// The controls of CreateValueControlWithLabel without a label and not placed.
YControl* CreateValueControlBare(YControl& parent, YValueControlKind kind, const YString& identifier,
                                 YValueBinding value, bool buttonLook = false);
