#include "gui/widgets/YNonBlockingDialog.h"

#include <utility>

#include "gui/control/YControl.h"

YNonBlockingDialog::YNonBlockingDialog(std::unique_ptr<YControl> window, YControl* owner, AnswerHandler onAnswer)
    : onAnswer_(std::move(onAnswer)), window_(std::move(window))
{
    window_->GetCloseEvent().AddHandler(this, &YNonBlockingDialog::OnWindowClosed);
    window_->ShowModalNoWait(owner);
}

YNonBlockingDialog::~YNonBlockingDialog()
{
    // Closing it now answers nobody: the window and its pending close go
    // first, then the callable and what it holds (a dialog's file types).
    window_->HideWindow();
    window_.reset();
}

void YNonBlockingDialog::OnWindowClosed(const YOnNotifyParams& /*params*/)
{
    if (answered_)
        return;
    answered_ = true;
    answering_ = true;
    struct AnsweredAtLast
    {
        bool& answering;
        ~AnsweredAtLast() { answering = false; }
    } answered{answering_};
    if (onAnswer_)
        onAnswer_(window_->GetModalResult());
}
