/*
 * Routes colours from XML and from saved state through SetColor, which takes the write lock and
 * repaints only if Apply reports a change, while Paint and SaveState read the colour afresh under
 * the lock.
 */
#include "gui/widgets/YColorButton.h"

#include "framework/platform/YXMLItem.h"
#include "gui/drawing/YDrawer.h"

YColorButton::YColorButton(YControl* parent, const YString& identifier, const YColorLink& link)
    : YButton(parent, identifier, YContent::FromText(YString()))
{
    color_.Apply(link);
}

void YColorButton::SetColor(const YColorLink& link)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (color_.Apply(link))
        Invalidate();
}

void YColorButton::LoadFromXML(YXMLItem& element)
{
    YButton::LoadFromXML(element);
    if (element.HasAttribute("color"))
        SetColor(YColorLink::Value(ColorFromHexText(element.GetAttribute())));
}

void YColorButton::GetMinimalSize(int32_t& width, int32_t& height)
{
    width = GetStyle().ScaleX(32);
    height = GetStyle().ScaleY(16);
}

void YColorButton::Paint(YDrawer& drawer)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const YRect r = GetContentRect();
    const YColor frame = GetStyleColor(YStdColor::Shape);
    // The frame sits 4 pixels inside the content rectangle and the fill 5, so a one-pixel border
    // stays visible around the colour.
    drawer.Rectangle(YRect{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4}, frame, YColorOp::Alphablend);
    YColor fill = color_.Get();
    fill.a = frame.a;
    drawer.FillRectangle(YRect{r.left + 5, r.top + 5, r.right - 5, r.bottom - 5}, fill, YColorOp::Alphablend);
}

bool YColorButton::SaveState(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl::SaveState(element);
    element.SetAttribute("color", ColorToHexText(color_.Get()));
    return true;
}

void YColorButton::LoadState(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl::LoadState(element);
    // The current colour, written as text, stands in for a missing attribute, so the one parse
    // below serves both cases.
    const YString text = element.GetAttributeWithDefault("color", ColorToHexText(color_.Get()));
    SetColor(YColorLink::Value(ColorFromHexText(text)));
}
