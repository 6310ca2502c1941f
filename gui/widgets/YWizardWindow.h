#pragma once

#include <cstdint>
#include <vector>

#include "framework/values/YContent.h"
#include "gui/control/YWindow.h"

class YButton;
class YContainer;
class YLayoutBottom;
class YLayoutSwitch;
class YTimeLine;

// A modal window of several pages shown one at a time: a time line along
// the bottom names the pages and marks the current one; Previous and Next
// move between them, and on the last page Next reads "Finish" and closes
// the window with "ok". A derived class adds its page titles (AddPage),
// builds the pages once (BuildPages) and fills the page containers; it may
// keep the user on a page (CanLeavePageForward, CanLeavePageBackward).
// Shown with ShowModal: 1 when finished, 2 when cancelled or closed.
//
// Threads: GUI thread only.
class YWizardWindow : public YWindow
{
public:
    YWizardWindow(YControl* owner, const YString& identifier, const YString& caption);
    ~YWizardWindow() override;

    // A page title (a copy, centred); call before BuildPages.
    void AddPage(const YContent& title);
    // The page containers "Page0", "Page1", ... in title order, the buttons
    // "Previous", "Next" and, when asked, "Cancel", and the time line.
    void BuildPages(bool withCancel);

    int32_t GetPageCount() const noexcept { return int32_t(pages_.size()); }
    // index: 0 ... GetPageCount() - 1.
    YContainer& GetPage(int32_t index) const noexcept { return *pages_[size_t(index)]; }
    int32_t GetCurrentPage() const noexcept { return current_; }
    YButton& GetPreviousButton() const noexcept { return *previous_; }
    YButton& GetNextButton() const noexcept { return *next_; }
    YButton* GetCancelButton() const noexcept { return cancel_; }
    YTimeLine& GetTimeLine() const noexcept { return *timeLine_; }

    // The buttons' work (their press handlers).
    void OnPrevious(const YOnClickParams& params);
    void OnNext(const YOnClickParams& params);

    // Whether the user may leave a page; true in the base.
    virtual bool CanLeavePageForward(int32_t page);
    virtual bool CanLeavePageBackward(int32_t page);

    // Shows the current page and sets the buttons and the time line.
    void Refresh();
    void UpdatePosition() override;

private:
    void MoveTo(int32_t page);

    std::vector<YContent> titles_;
    YContainer* pagesContainer_ = nullptr; // child
    YLayoutSwitch* switch_ = nullptr;
    YTimeLine* timeLine_ = nullptr; // child
    std::vector<YContainer*> pages_;
    YButton* next_ = nullptr;
    YButton* previous_ = nullptr;
    YButton* cancel_ = nullptr;
    YLayoutBottom* buttonRow_ = nullptr;
    int32_t current_ = 0;
};
