#include "gui/widgets/YMessageBoxes.h"

#include "framework/core/YTranslation.h"
#include "gui/control/YWindowsCore.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YMessageDialogWindow.h"
#include "gui/widgets/YNonBlockingDialog.h"

namespace
{
YString CaptionOr(const YString& caption, const char* fallback)
{
    return caption.IsEmpty() ? YTranslate(fallback) : caption;
}

void SetButton(YMessageDialogWindow& window, int32_t index, const char* icon, const YString& text, YModalValue value)
{
    YButton& button = window.GetButton(index);
    button.SetContent(MakeIconLabel(icon, text));
    button.SetModalResult(int32_t(value));
}
} // namespace

void ShowInformationBox(const YContent& text, YControl* owner, const YString& caption)
{
    YForcedCursorSuspension cursor;
    YMessageDialogWindow window(owner, CaptionOr(caption, "Information"), text,
                                MakeStdBitmapContent(YStdBitmap::Notice), 1, 0);
    window.GetButton(0).SetContent(MakeIconLabel("ok", YString()));
    window.ShowModal(YControl::CurrentOwner());
}

int32_t ShowQuestionBox(const YContent& text, YControl* owner, int32_t defaultAnswer, const YString& caption)
{
    YForcedCursorSuspension cursor;
    // The selector names the buttons in the order No, Yes, Cancel.
    int32_t defaultIndex = defaultAnswer;
    if (defaultAnswer == YQuestionDefault::No)
        defaultIndex = 1;
    else if (defaultAnswer == YQuestionDefault::Yes)
        defaultIndex = 0;
    YMessageDialogWindow window(owner, CaptionOr(caption, "Question"), text, MakeStdBitmapContent(YStdBitmap::Question),
                                3, defaultIndex);
    SetButton(window, 0, "ok", YTranslate("Yes"), YModalValue::Yes);
    SetButton(window, 1, "cancel", YTranslate("No"), YModalValue::No);
    SetButton(window, 2, "cancel", YTranslate("Cancel"), YModalValue::Cancel);
    return window.ShowModal(YControl::CurrentOwner());
}

namespace
{
std::unique_ptr<YMessageDialogWindow> MakeYesNoQuestion(const YContent& message, YControl* owner, bool yesIsDefault,
                                                        const YString& title)
{
    auto dialog =
        std::make_unique<YMessageDialogWindow>(owner, CaptionOr(title, "Question"), message,
                                               MakeStdBitmapContent(YStdBitmap::Question), 2, yesIsDefault ? 0 : 1);
    SetButton(*dialog, 0, "ok", YTranslate("Yes"), YModalValue::Yes);
    SetButton(*dialog, 1, "cancel", YTranslate("No"), YModalValue::No);
    dialog->EditFlags().closeOnEscape = false;
    return dialog;
}
} // namespace

bool AskQuestion(const YContent& message, YControl* owner, bool yesIsDefault, const YString& title)
{
    YForcedCursorSuspension cursor;
    const std::unique_ptr<YMessageDialogWindow> dialog = MakeYesNoQuestion(message, owner, yesIsDefault, title);
    return dialog->ShowModal(YControl::CurrentOwner()) == int32_t(YModalValue::Yes);
}

std::unique_ptr<YNonBlockingDialog> AskQuestionNoWait(const YContent& message, YControl* owner, bool yesIsDefault,
                                                      const YString& title, std::function<void(bool yes)> onAnswer)
{
    return std::make_unique<YNonBlockingDialog>(
        MakeYesNoQuestion(message, owner, yesIsDefault, title), YControl::CurrentOwner(),
        [onAnswer = std::move(onAnswer)](int32_t value) { onAnswer(value == int32_t(YModalValue::Yes)); });
}

void ShowErrorBox(const YContent& text, YControl* owner, const YString& caption)
{
    YForcedCursorSuspension cursor;
    YMessageDialogWindow window(owner, CaptionOr(caption, "Error"), text, MakeStdBitmapContent(YStdBitmap::Exclamation),
                                1, 0);
    SetButton(window, 0, "cancel", YTranslate("Close"), YModalValue::Cancel);
    window.ShowModal(YControl::CurrentOwner());
}
