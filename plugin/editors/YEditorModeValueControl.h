#pragma once

#include <functional>
#include <memory>

#include "gui/window/YWindows.h"

class YContent;
class YControl;
class YControlValue;
class YKnob;
class YValue;

// A value control of an editor window in the user's editor mode: a labelled
// tracker for sliders, a knob carrying its label for knobs (placed by the
// caller, whose layouts differ), else a labelled value button. The control
// owns the value. GUI thread.
YControlValue& MakeEditorModeValueControl(YControl& parent, YWindows::EditorMode mode, const YContent& caption,
                                          const char* identifier, std::unique_ptr<YValue> value,
                                          const std::function<void(YKnob&)>& placeKnob);
