/*
 * Converts between rows, item levels and pixels for the tree template, and holds the show-root
 * option. Rows are counted from the top of the client area, so the template must add which item
 * stands in row 0. Along x, GetContentX is the base: the line centre, the check box and both hit
 * areas are derived from it, so a change there moves them together.
 */
#include "gui/lists/YTreeControlCore.h"

#include <algorithm>

#include "framework/core/YTranslation.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/layout/YLayoutMath.h"
#include "gui/control/xml/YXmlIntegers.h"

YTreeControlCore::YTreeControlCore(YControl* parent, const YString& identifier)
    : YListBoxBase(parent, identifier, true), checkBoxSize_(GetStyle().GetMetric(YStdSize::TreeItemCheckBoxSize))
{
    EditFlags().upperCase = false;
    SetControlType(YControlType::TreeControl);
    SetDefaultSizeByStyle();
}

YTreeControlCore::~YTreeControlCore() = default;

void YTreeControlCore::LoadFromXML(YXMLItem& element)
{
    YListBoxBase::LoadFromXML(element);
    int32_t value = 0;
    // Any nonzero value shows the root; when no value is read, the present setting stays.
    if (ReadXmlInteger(element, "showroot", -kMaxGuiXmlMagnitude, kMaxGuiXmlMagnitude, value))
        SetShowRoot(value != 0);
}

void YTreeControlCore::SetShowRoot(bool on)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (showRoot_ == on)
        return;
    showRoot_ = on;
    if (IsWindowRealized())
        Repaint();
}

void YTreeControlCore::GetMinimalSize(int32_t& width, int32_t& height)
{
    YListBoxBase::GetMinimalSize(width, height);
    width = 0;
    height = GetMinimalRowsHeight();
}

void YTreeControlCore::CollectHelpInfo(YXMLItem& element)
{
    YControl::CollectHelpInfo(element);
    element.SetAttribute("controlname", YTranslate("Tree-control"));
    const char* const sentences[] = {
        "<control>Left mouse button</control> selects an item. If you click on a check-box, the item will be "
        "checked/unchecked.",
        "<control>Mouse-wheel</control>, <control>up</control> and <control>down</control> arrow keys, "
        "<control>page-up</control> and <control>page-down</control> move the selection.",
        "<control>Enter</control> opens/closes selected item.",
        "<control>Space</control> checks or unchecks selected item.",
        "<control>Home</control> key selects the topmost item, <control>End</control> selects the last one.",
    };
    for (const char* sentence : sentences)
        element.AddSubItem("controlitem")->SetText(YTranslate(sentence));
}

int32_t YTreeControlCore::GetClientHeight() const noexcept
{
    const YRect& client = GetClientRect();
    // The bottom pixel belongs to the client: top 10 and bottom 29 make 20.
    return client.bottom - client.top + 1;
}

YRect YTreeControlCore::GetRowRect(int32_t row) const
{
    const YRect& client = GetClientRect();
    const int64_t height = GetScaledRowHeight();
    // height is 64-bit so that the product cannot overflow before Saturate32 narrows it. With the
    // client top at 10 and rows of 20, row 3 spans 70 to 89.
    const int64_t top = client.top + row * height;
    return YRect{client.left, Saturate32(top), client.right, Saturate32(top + height - 1)};
}

int32_t YTreeControlCore::GetRowAt(int32_t y) const
{
    const int32_t top = GetClientRect().top;
    // The division truncates towards zero, so without the test a y just above the client would
    // land in row 0 (-5 / 20). There is no upper limit: a y below the page gives a row past it.
    return y < top ? -1 : int32_t((int64_t(y) - top) / GetScaledRowHeight());
}

int32_t YTreeControlCore::GetContentX(int32_t level) const noexcept
{
    // With client left 0, level 2 starts at 2 + 3 * 14 = 44 when the root is shown and at 30 when
    // it is hidden.
    return Saturate32(GetClientRect().left + kLeftMargin + (int64_t(level) + (showRoot_ ? 1 : 0)) * kIndent);
}

int32_t YTreeControlCore::GetCenterX(int32_t level) const noexcept
{
    return Saturate32(int64_t(GetContentX(level)) - kIndent + kLineOffset);
}

YRect YTreeControlCore::GetOpenBoxRect(int32_t centerX, int32_t centerY) noexcept
{
    const int32_t left = centerX - kBoxSize / 2;
    const int32_t top = centerY - kBoxSize / 2;
    return YRect{left, top, left + kBoxSize, top + kBoxSize};
}

YRect YTreeControlCore::GetItemCheckBoxRect(int32_t level, const YRect& row) const
{
    const int32_t left = GetContentX(level);
    const int32_t top = row.top + GetScaledRowHeight() / 2 - checkBoxSize_ / 2;
    return YRect{left, top, left + checkBoxSize_ - 1, top + checkBoxSize_ - 1};
}

bool YTreeControlCore::IsOnCheckBox(int32_t level, int32_t x) const noexcept
{
    const int32_t left = GetContentX(level);
    return x >= left && int64_t(x) <= int64_t(left) + checkBoxSize_;
}

bool YTreeControlCore::IsOnOpenBox(int32_t level, int32_t x) const noexcept
{
    const int32_t left = Saturate32(int64_t(GetContentX(level)) - kIndent);
    // Both ends count: content at 44 gives 30 to 44, and 44 also lies on the check box, which
    // PressAt tests first.
    return x >= left && int64_t(x) <= int64_t(left) + kIndent;
}
