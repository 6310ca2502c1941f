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
    // Closing it now answers nobody: the window and its pending close go first.
    onAnswer_ = nullptr;
    window_->HideWindow();
    window_.reset();
}

void YNonBlockingDialog::OnWindowClosed(const YOnNotifyParams& /*params*/)
{
    if (!onAnswer_)
        return;
    AnswerHandler handler = std::move(onAnswer_);
    onAnswer_ = nullptr;
    handler(window_->GetModalResult());
}
