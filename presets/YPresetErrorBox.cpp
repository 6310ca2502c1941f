// The error box of the preset commands.
#include "presets/YPresetErrorBox.h"

#include "framework/core/YException.h"
#include "gui/widgets/YMessageBoxes.h"

void ShowPresetErrorBox(const YException& failure, YControl* parent)
{
    ShowErrorBox(YContent::FromText(failure.GetMessage()), parent);
}
