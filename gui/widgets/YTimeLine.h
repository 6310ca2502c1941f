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
    // A YStdFont index for the current page's caption; -1: the control's font.
    int32_t GetCurrentPageFont() const noexcept { return currentPageFont_; }
    void SetCurrentPageFont(int32_t font) noexcept { currentPageFont_ = font; }

    // n times the widest caption; the tallest caption (at least the height
    // handed in) plus the room of the line and its dots. Nothing without pages.
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    void Paint(YDrawer& drawer) override;

private:
    int32_t PageCount() const noexcept { return pages_ ? int32_t(pages_->size()) : 0; }

    std::vector<YContent>* pages_;
    int32_t currentPage_ = 0;
    int32_t currentPageFont_ = -1;
};
