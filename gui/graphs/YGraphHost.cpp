/*
 * Destroys an offered pop-up here, where the dialog's type is complete.
 */
#include "gui/graphs/YGraphHost.h"

#include "gui/widgets/YNonBlockingDialog.h"

void YGraphHost::KeepPopup(std::unique_ptr<YNonBlockingDialog> popup)
{
    popup.reset();
}
