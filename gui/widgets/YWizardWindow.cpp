/*
 * Runs a multi-page dialog around one page index. Titles are collected first, BuildPages makes one
 * container per title, and from then on a button press changes the index through MoveTo, while
 * Refresh derives the button states, the Next label, the time line and the visible page from it.
 */
#include "gui/widgets/YWizardWindow.h"

#include "framework/core/YTranslation.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/control/layout/YLayoutSwitch.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YTimeLine.h"

namespace
{
YButton* AddButton(YControl& window, YLayout& row, const char* identifier, const YString& label)
{
    auto* button = &window.Make<YButton>(identifier, YContent::FromText(label));
    button->SetFont(YStdFont::Large2);
    row.Add(*button);
    return button;
}
} // namespace

YWizardWindow::YWizardWindow(YControl* owner, const YString& identifier, const YString& caption)
    : YWindow(owner, identifier, caption, 0)
{
}

YWizardWindow::~YWizardWindow() = default;

void YWizardWindow::AddPage(const YContent& title)
{
    YContent own(title);
    YContentData::ForChange(own).alignment = YPlacement::CenterCenter;
    titles_.push_back(own);
}

void YWizardWindow::BuildPages(bool withCancel)
{
    pagesContainer_ = &Make<YContainer>("Pages");
    SetClientControl(pagesContainer_);
    switch_ = &pagesContainer_->MakeLayout<YLayoutSwitch>();

    buttonRow_ = &MakeLayout<YLayoutBottom>();
    previous_ = AddButton(*this, *buttonRow_, "Previous", YTranslate("Previous"));
    previous_->GetPressEvent().AddHandler(this, &YWizardWindow::OnPrevious);
    // The label starts empty because the Refresh at the end of the build sets it to "Next" or
    // "Finish".
    next_ = AddButton(*this, *buttonRow_, "Next", YString());
    next_->GetPressEvent().AddHandler(this, &YWizardWindow::OnNext);
    if (withCancel)
    {
        cancel_ = AddButton(*this, *buttonRow_, "Cancel", YTranslate("Cancel"));
        // Cancel has no press handler here; its modal value closes the window, so the CanLeavePage
        // hooks are not asked.
        cancel_->SetModalResult(YModalValue::Cancel);
    }

    for (size_t i = 0; i < titles_.size(); ++i)
    {
        auto* page = &pagesContainer_->Make<YContainer>(YString::Printf("Page%d", int(i)));
        switch_->Add(*page);
        pages_.push_back(page);
    }
    // The time line is given the address of titles_, not of a local list, so that vector must stay
    // in place as long as the time line uses it.
    timeLine_ = &Make<YTimeLine>("TimeLine", &titles_);
    MakeLayout<YLayoutBottom>().Add(*timeLine_);
    Refresh();
}

void YWizardWindow::Refresh()
{
    // Until BuildPages has run, the buttons, time line and switch are null, and UpdatePosition may
    // already call this.
    if (pages_.empty())
        return;
    Invalidate();
    // With three pages last is 2: pages 0 and 1 show "Next", page 2 shows "Finish", and Previous
    // is disabled on page 0.
    const int32_t last = GetPageCount() - 1;
    previous_->SetEnabled(current_ > 0);
    next_->SetContent(YContent::FromText(YTranslate(current_ < last ? "Next" : "Finish")));
    timeLine_->SetCurrentPage(current_);
    timeLine_->Invalidate();
    switch_->Select(pages_[size_t(current_)], false);
}

void YWizardWindow::UpdatePosition()
{
    Refresh();
    YWindow::UpdatePosition();
}

bool YWizardWindow::CanLeavePageForward(int32_t /*page*/)
{
    return true;
}

bool YWizardWindow::CanLeavePageBackward(int32_t /*page*/)
{
    return true;
}

void YWizardWindow::MoveTo(int32_t page)
{
    // The index is not checked here; OnPrevious and OnNext keep it within the pages.
    current_ = page;
    Refresh();
    Update();
}

void YWizardWindow::OnPrevious(const YOnClickParams& /*params*/)
{
    if (pages_.empty() || !CanLeavePageBackward(current_) || current_ <= 0)
        return;
    MoveTo(current_ - 1);
}

void YWizardWindow::OnNext(const YOnClickParams& /*params*/)
{
    // The hook is asked on the last page too, so returning false there also keeps the window from
    // finishing with Ok.
    if (pages_.empty() || !CanLeavePageForward(current_))
        return;
    if (current_ >= GetPageCount() - 1)
        CloseWindow(YModalValue::Ok);
    else
        MoveTo(current_ + 1);
}
