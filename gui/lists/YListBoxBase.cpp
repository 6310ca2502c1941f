/*
 * Keeps the row height setting and the font's lower bound, from which the row height in pixels and
 * the least height of all rows are computed. The bound is stored, not looked up on each call:
 * GetScaledRowHeight uses what RefreshMinItemHeight last found, or 0 before its first run. Changed
 * heights and check box options reach the screen through the virtual Repaint, once the window is
 * realized.
 */
#include "gui/lists/YListBoxBase.h"

#include <algorithm>

#include "framework/module/YGlobalEventProcessor.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/widgets/YScrollBar.h"

YListBoxBase::YListBoxBase(YControl* parent, const YString& identifier, bool isTree)
    : YControl(parent, identifier),
      itemHeight_(GetStyle().GetMetric(isTree ? YStdSize::DefaultTreeItemHeight : YStdSize::DefaultListBoxItemHeight))
{
    vScrollBar_ = &Make<YScrollBar>("VScrollBar", YOrientation::Vertical, 0, 100, 0, 10, 1);
    auto* side = &MakeLayout<YLayoutRight>();
    side->SetLayoutSpace(0);
    side->Add(*vScrollBar_);
}

YListBoxBase::~YListBoxBase() = default;

void YListBoxBase::LoadFromXML(YXMLItem& element)
{
    YControl::LoadFromXML(element);
    int32_t value = 0;
    if (ReadXmlInteger(element, "itemchecks", -kMaxGuiXmlMagnitude, kMaxGuiXmlMagnitude, value))
        itemChecks_ = value != 0;
    ReadXmlInteger(element, "itemheight", -kMaxGuiXmlMagnitude, kMaxGuiXmlMagnitude, itemHeight_);
    ReadXmlInteger(element, "minvisiblerows", -kMaxGuiXmlMagnitude, kMaxGuiXmlMagnitude, minVisibleRows_);
}

void YListBoxBase::GetMinimalSize(int32_t& /*width*/, int32_t& /*height*/)
{
    RefreshMinItemHeight();
}

void YListBoxBase::RefreshMinItemHeight()
{
    // Rows as high as their contents need no bound; the last one found stays stored.
    if (itemHeight_ <= 0)
        return;
    const YFont* font = GetStyleFont();
    minItemHeight_ = font ? FontLineHeight(*font) : 0;
}

void YListBoxBase::Repaint()
{
    Invalidate();
}

void YListBoxBase::SetItemHeight(int32_t height)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (height == itemHeight_)
        return;
    itemHeight_ = height;
    if (IsWindowRealized())
        Repaint();
}

int32_t YListBoxBase::GetScaledRowHeight() const
{
    // The largest of the three wins: a fixed setting of 12 with a font line of 15 gives 15.
    const int32_t height = fixedItemHeight_ ? itemHeight_ : GetStyle().ScaleY(itemHeight_);
    // Rows divide the client height: never 0, whatever the style scales to.
    return std::max({height, minItemHeight_, 1});
}

int32_t YListBoxBase::GetMinimalRowsHeight() const
{
    // The product is formed in 64 bits so that it cannot overflow before the cap is applied. A
    // negative row count counts as 0.
    return int32_t(
        std::min<int64_t>(int64_t(GetScaledRowHeight()) * std::max(GetMinVisibleRows(), 0), kMaxGuiXmlMagnitude));
}

void YListBoxBase::SetMinVisibleRows(int32_t rows)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    minVisibleRows_ = rows;
}

void YListBoxBase::SetItemChecks(bool on)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (itemChecks_ == on)
        return;
    itemChecks_ = on;
    if (IsWindowRealized())
        Repaint();
}

bool YListBoxBase::PostNotify(YControlNotifyEvent& event)
{
    // The derived classes post through here, so the sender is the control itself.
    return event.Post(GetGlobalEventProcessor(), MakeNotifyParams(this));
}
