#pragma once

#include <cstdint>
#include <vector>

#include "framework/values/YContent.h"
#include "gui/control/YControl.h"

// The row of a wizard's page captions along a line with a dot under each;
// the current page has a larger dot, full opacity and, optionally, a font of
// its own. The owner keeps the caption list (and may change it) and sets the
// current page, then repaints. Painting sets the captions' opacities (a
// shared caption is copied first).
//
// Threads: GUI thread only.
class YTimeLine : public YControl
{
public:
    // The pages are not owned and must outlive the time line (null: none).
    YTimeLine(YControl* parent, const YString& identifier, std::vector<YContent>* pages);

    int32_t GetCurrentPage() const noexcept { return currentPage_; }
    void SetCurrentPage(int32_t page) noexcept { currentPage_ = page; }
    // The current page's caption font; ControlFont: the control's own.
    YStdFont GetCurrentPageFont() const noexcept { return currentPageFont_; }
    void SetCurrentPageFont(YStdFont font) noexcept { currentPageFont_ = font; }

    // n times the widest caption; the tallest caption (at least the height
    // handed in) plus the room of the line and its dots. Nothing without pages.
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    void Paint(YDrawer& drawer) override;

private:
    int32_t PageCount() const noexcept { return pages_ ? int32_t(pages_->size()) : 0; }

    std::vector<YContent>* pages_;
    int32_t currentPage_ = 0;
    YStdFont currentPageFont_ = YStdFont::ControlFont;
};
