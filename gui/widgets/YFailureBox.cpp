// The error box of commands the user started.
#include "gui/widgets/YFailureBox.h"

#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"

void ShowFailureBox(const YException& failure, YControl* owner)
{
    KeepUntilAnswered(ShowErrorBoxNoWait(YContent::FromText(failure.GetMessage()), owner));
}
