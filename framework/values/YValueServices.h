#pragma once

#include "framework/core/YString.h"

class YEditTextDialog;

// Services the value types borrow from libraries built on top of them: the
// signal generator's shape names (DSP) and the frequency editor with a piano
// (widgets). Each library installs its function once at start-up; until then
// the value types do without. Any thread may read them.

using YShapeMorphNameFunction = YString (*)(double position);
using YFrequencyEditorFactory = void (*)(YEditTextDialog& dialog, double minHertz, double maxHertz);

void SetShapeMorphNameFunction(YShapeMorphNameFunction function) noexcept;
YShapeMorphNameFunction GetShapeMorphNameFunction() noexcept;

void SetFrequencyEditorFactory(YFrequencyEditorFactory factory) noexcept;
// Adds the frequency editor to the dialog when the range reaches into the
// audible 20..20000 Hz (max > 20 and min < 20000).
void AddFrequencyTextEditor(YEditTextDialog* dialog, double minHertz, double maxHertz);
