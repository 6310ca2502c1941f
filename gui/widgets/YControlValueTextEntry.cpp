// A value control's text prompt: shown without blocking, its confirmed text
// parsed into the value or the maximum.
#include "framework/core/YTranslation.h"
#include "framework/values/YValue.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YWindowsCore.h"
#include "gui/widgets/YControlValue.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YEditTextDialog.h"
#include "gui/widgets/YFrequencyTextEditorPiano.h"

// Opens the prompt and returns at once; the answer is handled in OnEditDialogClosed. Without an
// object for the request, or for any request but the value or the maximum, nothing opens.
void YControlValue::EnterValue(int32_t which)
{
    YValue* object = ValueObject(which);
    if (!object || (which != kValue && which != kMaximum))
        return;
    YForcedCursorSuspension cursor;
    const char* prompt = which == kValue ? "Enter new value" : "Enter new maximum value";
    auto dialog = std::make_unique<YEditTextDialog>(this, YContent::FromText(YTranslate(prompt)), object->GetText(),
                                                    true, YString(), &object->GetCharFilter(), false);
    // Frequencies offer a piano to pick a note from.
    if (which == kValue)
        AddFrequencyTextEditor(*dialog, *object);
    dialog->GetCloseEvent().AddHandler(this, &YControlValue::OnEditDialogClosed);
    // Remembered because the prompt doesn't block: the close handler needs it to tell which of the
    // two the text is meant for.
    editing_ = which;
    editDialog_ = std::move(dialog);
    editDialog_->ShowModalNoWait(this);
}

void YControlValue::OnEditDialogClosed(const YOnNotifyParams& params)
{
    auto* dialog = dynamic_cast<YEditTextDialog*>(editDialog_.get());
    // Reacts only to the prompt currently held, not to a notification from another sender.
    if (!dialog || GetNotifySender(params) != dialog)
        return;
    // Started for every result, a cancelled prompt included, so that the native window is
    // destroyed in a later tick and not during the dialog's own close event.
    promptRelease_.Start(0);
    if (dialog->GetModalResult() != YModalValue::Ok)
        return;
    const YString text = dialog->GetEditor().GetText();
    if (editing_ == kValue)
        OnValueText(text);
    else
        OnMaximumText(text);
}

void YControlValue::OnPromptReleaseTick(const YOnNotifyParams& /*params*/)
{
    // A prompt that is visible again by the time of the tick keeps its window.
    if (editDialog_ && !editDialog_->Flags().visible)
        editDialog_->DestroyNativeWindow();
}
