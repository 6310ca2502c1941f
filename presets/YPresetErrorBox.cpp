// The error box of the preset commands.
#include "presets/YPresetErrorBox.h"

#include "framework/core/YException.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"

// Puts the exception's message in an error box and hands the open box to KeepUntilAnswered, so
// this call returns at once.
void ShowPresetErrorBox(const YException& failure, YControl* parent)
{
    KeepUntilAnswered(ShowErrorBoxNoWait(YContent::FromText(failure.GetMessage()), parent));
}
