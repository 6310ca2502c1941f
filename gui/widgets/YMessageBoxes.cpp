/*
 * Builds the information, question and error boxes and shows them in one of two ways. A Make
 * function creates the window with its caption, picture and buttons but does not show it;
 * ShowBlocking or ShowNoWait then takes over. Each button carries a modal value, and that value is
 * the answer: the blocking form returns it or drops it, the other form hands it to a callable. The
 * public functions only join a builder with a way of showing.
 */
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

// Replaces the blank content and the Ok result that the window's constructor gave the button. The
// index must be below the button count the window was made with.
void SetButton(YMessageDialogWindow& window, int32_t index, const char* icon, const YString& text, YModalValue value)
{
    YButton& button = window.GetButton(index);
    button.SetContent(MakeIconLabel(icon, text));
    button.SetModalResult(value);
}

// The suspension object must live until ShowModal has returned, as its destructor brings the
// cursor back. The box stays the caller's.
YModalValue ShowBlocking(YMessageDialogWindow& box)
{
    YForcedCursorSuspension cursor;
    return box.ShowModal(YControl::CurrentOwner());
}

std::unique_ptr<YNonBlockingDialog> ShowNoWait(std::unique_ptr<YMessageDialogWindow> box,
                                               YNonBlockingDialog::AnswerHandler onAnswer)
{
    // The dialog takes over the box, so the returned pointer is what keeps the box on the screen:
    // a caller that drops it closes the box.
    return std::make_unique<YNonBlockingDialog>(std::move(box), YControl::CurrentOwner(), std::move(onAnswer));
}

YNonBlockingDialog::AnswerHandler IgnoringTheAnswer(std::function<void()> onClosed)
{
    return [onClosed = std::move(onClosed)](YModalValue /*answer*/)
    {
        // Callers may pass no callable, and calling an empty std::function throws
        // std::bad_function_call.
        if (onClosed)
            onClosed();
    };
}

std::unique_ptr<YMessageDialogWindow> MakeInformationBox(const YContent& text, YControl* owner, const YString& caption)
{
    auto box = std::make_unique<YMessageDialogWindow>(owner, CaptionOr(caption, "Information"), text,
                                                      MakeStdBitmapContent(YStdBitmap::Notice), 1, 0);
    // The empty text makes this an icon without a caption. The button's result stays Ok, as set by
    // the window's constructor.
    box->GetButton(0).SetContent(MakeIconLabel("ok", YString()));
    return box;
}

std::unique_ptr<YMessageDialogWindow> MakeQuestionBox(const YContent& text, YControl* owner, int32_t defaultAnswer,
                                                      const YString& caption)
{
    // The selector names the buttons in the order No, Yes, Cancel.
    int32_t defaultIndex = defaultAnswer;
    if (defaultAnswer == YQuestionDefault::No)
        defaultIndex = 1;
    else if (defaultAnswer == YQuestionDefault::Yes)
        defaultIndex = 0;
    auto box = std::make_unique<YMessageDialogWindow>(owner, CaptionOr(caption, "Question"), text,
                                                      MakeStdBitmapContent(YStdBitmap::Question), 3, defaultIndex);
    SetButton(*box, 0, "ok", YTranslate("Yes"), YModalValue::Yes);
    SetButton(*box, 1, "cancel", YTranslate("No"), YModalValue::No);
    SetButton(*box, 2, "cancel", YTranslate("Cancel"), YModalValue::Cancel);
    return box;
}

std::unique_ptr<YMessageDialogWindow> MakeYesNoQuestion(const YContent& message, YControl* owner, bool yesIsDefault,
                                                        const YString& title)
{
    auto box =
        std::make_unique<YMessageDialogWindow>(owner, CaptionOr(title, "Question"), message,
                                               MakeStdBitmapContent(YStdBitmap::Question), 2, yesIsDefault ? 0 : 1);
    SetButton(*box, 0, "ok", YTranslate("Yes"), YModalValue::Yes);
    SetButton(*box, 1, "cancel", YTranslate("No"), YModalValue::No);
    // There is no Cancel button here, so Escape has no answer to stand for.
    box->EditFlags().closeOnEscape = false;
    return box;
}

std::unique_ptr<YMessageDialogWindow> MakeErrorBox(const YContent& text, YControl* owner, const YString& caption)
{
    auto box = std::make_unique<YMessageDialogWindow>(owner, CaptionOr(caption, "Error"), text,
                                                      MakeStdBitmapContent(YStdBitmap::Exclamation), 1, 0);
    // The single button reports Cancel rather than Ok; both ways of showing the error box ignore
    // the value.
    SetButton(*box, 0, "cancel", YTranslate("Close"), YModalValue::Cancel);
    return box;
}
} // namespace

void ShowInformationBox(const YContent& text, YControl* owner, const YString& caption)
{
    // The temporary pointer lives to the end of the full expression, so the box outlasts the modal
    // loop and is destroyed right after it.
    ShowBlocking(*MakeInformationBox(text, owner, caption));
}

std::unique_ptr<YNonBlockingDialog> ShowInformationBoxNoWait(const YContent& text, YControl* owner,
                                                             const YString& caption, std::function<void()> onClosed)
{
    return ShowNoWait(MakeInformationBox(text, owner, caption), IgnoringTheAnswer(std::move(onClosed)));
}

YModalValue ShowQuestionBox(const YContent& text, YControl* owner, int32_t defaultAnswer, const YString& caption)
{
    return ShowBlocking(*MakeQuestionBox(text, owner, defaultAnswer, caption));
}

std::unique_ptr<YNonBlockingDialog> ShowQuestionBoxNoWait(const YContent& text, YControl* owner, int32_t defaultAnswer,
                                                          const YString& caption,
                                                          std::function<void(YModalValue answer)> onAnswer)
{
    // The handler goes in without a wrapper and so can tell Yes, No and Cancel apart.
    return ShowNoWait(MakeQuestionBox(text, owner, defaultAnswer, caption), std::move(onAnswer));
}

std::unique_ptr<YNonBlockingDialog> AskQuestionNoWait(const YContent& message, YControl* owner, bool yesIsDefault,
                                                      const YString& title, std::function<void(bool yes)> onAnswer)
{
    return ShowNoWait(MakeYesNoQuestion(message, owner, yesIsDefault, title),
                      [onAnswer = std::move(onAnswer)](YModalValue answer) { onAnswer(answer == YModalValue::Yes); });
}

void ShowErrorBox(const YContent& text, YControl* owner, const YString& caption)
{
    ShowBlocking(*MakeErrorBox(text, owner, caption));
}

std::unique_ptr<YNonBlockingDialog> ShowErrorBoxNoWait(const YContent& text, YControl* owner, const YString& caption,
                                                       std::function<void()> onClosed)
{
    return ShowNoWait(MakeErrorBox(text, owner, caption), IgnoringTheAnswer(std::move(onClosed)));
}
