/*
 * Builds a two-button message window on the stack, runs it modally and turns its result into a
 * bool.
 */
#include "gui/widgets/YAskQuestion.h"

#include "framework/core/YTranslation.h"
#include "gui/control/YWindowsCore.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YMessageDialogWindow.h"

bool AskQuestion(const YContent& message, YControl* owner, bool yesIsDefault, const YString& title)
{
    // Declared before the dialog, so it is destroyed after it and covers the dialog's whole life.
    YForcedCursorSuspension cursor;
    YMessageDialogWindow dialog(owner, title.IsEmpty() ? YTranslate("Question") : title, message,
                                MakeStdBitmapContent(YStdBitmap::Question), 2, yesIsDefault ? 0 : 1);
    YButton& yes = dialog.GetButton(0);
    yes.SetContent(MakeIconLabel("ok", YTranslate("Yes")));
    yes.SetModalResult(int32_t(YModalValue::Yes));
    YButton& no = dialog.GetButton(1);
    no.SetContent(MakeIconLabel("cancel", YTranslate("No")));
    no.SetModalResult(int32_t(YModalValue::No));
    dialog.Flags().closeOnEscape = false;
    // Anything but Yes gives false, however the window was closed.
    return dialog.ShowModal(YControl::CurrentOwner()) == int32_t(YModalValue::Yes);
}
