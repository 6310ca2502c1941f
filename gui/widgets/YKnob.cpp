/*
 * Adds a label to a value control that is turned by vertical dragging, and draws that label above
 * the value text. Measuring and painting both take the label from LabelForDrawing, so the size
 * asked for fits what is drawn. Where both locks are needed, the window lock is taken before the
 * content lock, and code added here must keep that order. The rotator differs from the knob only
 * in its control type and font.
 */
#include "gui/widgets/YKnob.h"

#include <algorithm>

#include "framework/platform/LockGuard.h"
#include "framework/platform/YXMLItem.h"
#include "framework/values/YValue.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/content/YContentData.h"
#include "gui/widgets/YWidgetHelp.h"

namespace
{
constexpr uint8_t kKnobCentredSingleLine = 25;
} // namespace

YKnob::YKnob(YControl* parent, const YString& identifier, YValueBinding value)
    : YControlValueVerticalDragging(parent, identifier, std::move(value)),
      label_(YContent::FromText(YString(), YContentRecord::kPlainTextFormat))
{
    SetControlType(YControlType::Knob);
    EditFlags().pressedLook = true;
    SetLayoutRatio(YPoint{100, 0});
    SetDefaultSizeByStyle();
}

YContent YKnob::GetLabel()
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    LockGuard guard(GetContentLock());
    return label_;
}

void YKnob::SetLabel(const YContent& label)
{
    // The content lock covers only the inner block, so it is released again before Invalidate; the
    // window's write lock is held to the end.
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    {
        LockGuard guard(GetContentLock());
        label_ = label;
        OnContentChanged(label_);
        // The knob's own copy, one centred line: the caller's content keeps its flags.
        YContentData::ForChange(label_).textFlags = kKnobCentredSingleLine;
    }
    Invalidate();
}

bool YKnob::IsInTextArea(YPoint point)
{
    // A press on the dial turns it, wherever the style paints it.
    return point.x > GetDisplayedSize().height && RectContainsPoint(GetContentRect(), point) &&
           !RectContainsPoint(GetStyle().DialRect(*this), point);
}

void YKnob::LoadFromXML(YXMLItem& element)
{
    YControlValueVerticalDragging::LoadFromXML(element);
    // GetAttribute takes no name: it reads the attribute HasAttribute has just found, so no other
    // lookup may come between the two. Without the attribute the label stays as it was.
    if (element.HasAttribute("label"))
        SetLabel(YContent::FromText(element.GetAttribute(), YContentRecord::kPlainTextFormat));
}

YContent YKnob::LabelForDrawing()
{
    // Works on a local copy, so the bold font does not end up in label_ or in what GetLabel
    // returns. Callers hold the content lock.
    YContent label = label_;
    if (GetFont() == YStdFont::Normal)
        YContentData::ForChange(label).font = YStdFont::Bold;
    return label;
}

void YKnob::GetMinimalSize(int32_t& width, int32_t& height)
{
    Repaint();
    int32_t valueWidth = 0;
    int32_t valueHeight = 0;
    YControlValueVerticalDragging::GetMinimalSize(valueWidth, valueHeight);
    LockGuard guard(GetContentLock());
    YContent label = LabelForDrawing();
    YDrawerUsingStyle<YDrawer> measure(*this, GetStyle());
    int32_t labelWidth = 0;
    int32_t labelHeight = 0;
    YContentData::Of(label).GetSize(label, measure, labelWidth, labelHeight);
    width = std::max(valueWidth, labelWidth);
    height = std::max(valueHeight, labelHeight);
}

void YKnob::Paint(YDrawer& drawer)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    LockGuard guard(GetContentLock());
    const YRect r = GetContentRect();
    // With a top of 2 and a bottom of 39 the middle is 20: the label gets 2 to 20 and the value 20
    // to 39.
    const int32_t middle = (r.top + r.bottom) / 2;
    YContent label = LabelForDrawing();
    PaintContent(drawer, label, YRect{r.left, r.top, r.right, middle});
    PaintValueContent(drawer, *GetContentPtr(), YRect{r.left, middle, r.right, r.bottom});
}

void YKnob::CollectHelpInfo(YXMLItem& element)
{
    YControlValueVerticalDragging::CollectHelpInfo(element);
    SetWidgetHelp(element, "Knob", "Knob is an alternative to trackers, which simulates physical knobs.");
}

double YKnob::GetDialPosition()
{
    // A knob without a value reports 0.0, the start of the dial.
    return GetValue() ? GetValue()->GetNormalized() : 0.0;
}

YRotator::YRotator(YControl* parent, const YString& identifier, YValueBinding value)
    : YKnob(parent, identifier, std::move(value))
{
    SetControlType(YControlType::Rotator);
    SetFont(YStdFont::Large2);
    // Sized a second time, because the YKnob constructor did it before the rotator's type and font
    // were set.
    SetDefaultSizeByStyle();
}

YRotator::YRotator(YControl* parent, const YString& identifier, YValueDouble& value)
    : YRotator(parent, identifier, YValueBinding::To(value))
{
}
