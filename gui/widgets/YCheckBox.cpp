/*
 * Keeps a box's state as a byte, own or linked, and changes it on a left press or Return. Both
 * inputs go through Toggle, which picks the next state, hands it to SetValueLink for the repaint
 * and the group's selection, and then fires the change notification. Restoring saved state writes
 * the byte directly and skips all three. The style's painting asks the state-content methods
 * whether a given content replaces the mark.
 */
#include "gui/widgets/YCheckBox.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/widgets/YCheckBoxGroup.h"

namespace
{
uint8_t LimitState(int32_t state) noexcept
{
    // Clamped while still an int32_t: -1 gives 0 and 7 gives 2.
    return uint8_t(std::clamp(state, 0, 2));
}
} // namespace

YCheckBox::YCheckBox(YControl* parent, const YString& identifier, const YContent& caption, const YByteLink& link)
    : YControlContent(parent, identifier, caption)
{
    state_.Apply(link);
    // The byte read as a signed one: a negative state is off.
    const uint8_t state = LimitState(int8_t(state_.Get()));
    // A linked byte of 200 reads as -56, so it is limited to 0 and written back to its storage.
    if (state != state_.Get())
        state_.Set(state);
    defaultState_ = state;
    SetControlType(YControlType::CheckBox);
    EditFlags().pressedLook = true;
    SetLayoutRatio(YPoint{GetLayoutRatio().x, 0});
    SetDefaultSizeByStyle();
}

void YCheckBox::SetValueLink(const YByteLink& link)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!state_.Apply(link))
        return;
    Invalidate();
    if (group_)
        SelectCheckBoxInGroup(*group_, *this);
}

void YCheckBox::Toggle()
{
    {
        // This lock ends with the inner scope, before the notification; a left press still holds
        // the one taken in ProcessMessage.
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        const uint8_t state = state_.Get();
        // Three states run 0, 1, 2, 0; with two, 0 becomes 1 and both 1 and 2 become 0.
        const uint8_t next = threeState_ ? uint8_t((state + 1) % 3) : uint8_t(state == 0 ? 1 : 0);
        SetValueLink(YByteLink::Value(next));
    }
    ExecuteOnChange();
}

void YCheckBox::SetStateImage(uint8_t state, const YContent& content)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // A state above 2 is ignored here, whereas GetStateImage throws for it.
    if (state <= kMaxState)
        images_[state] = content;
    Invalidate();
}

std::optional<YContent> YCheckBox::GetStateImage(int32_t state)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (state < 0 || state > kMaxState)
        YThrowTranslated("Invalid checkbox state to get image to.");
    return images_[state];
}

bool YCheckBox::HasStateContent() const
{
    const uint8_t state = state_.Get();
    // The range test comes first because the byte may be linked or set quietly to any value; the
    // callers index images_ only after this check.
    return state <= kMaxState && images_[state].has_value();
}

int32_t YCheckBox::GetStateContentWidth(YDrawer& drawer)
{
    YStyledDrawer* styled = drawer.GetStyledDrawer();
    if (!styled || !HasStateContent())
        return 0;
    YContent& content = *images_[state_.Get()];
    int32_t width = 0;
    int32_t height = 0;
    YContentData::Of(content).GetSize(content, *styled, width, height);
    return width;
}

void YCheckBox::PaintStateContent(YDrawer& drawer, const YRect& rect)
{
    if (HasStateContent())
        PaintContent(drawer, *images_[state_.Get()], rect);
}

void YCheckBox::LoadFromXML(YXMLItem& element)
{
    YControlContent::LoadFromXML(element);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    int32_t value = 0;
    // Only exactly 1 turns the option on; 2 turns it off, and a missing attribute leaves it alone.
    if (ReadXmlInteger(element, "threestate", INT32_MIN, INT32_MAX, value))
        threeState_ = value == 1;
    if (ReadXmlInteger(element, "default", 0, kMaxState, value))
        defaultState_ = uint8_t(value);
    if (ReadXmlInteger(element, "check", 0, kMaxState, value))
        SetValueLink(YByteLink::Value(uint8_t(value)));
    if (ReadXmlInteger(element, "radiobutton", INT32_MIN, INT32_MAX, value))
        radio_ = value == 1;
}

int32_t YCheckBox::ProcessMessage(const YControlMessage& message)
{
    switch (message.kind)
    {
    case YMessageKind::KeyDown:
        if (message.key != YKeyCode::Return)
            break;
        Toggle();
        return 1;
    case YMessageKind::KeyUp:
        if (message.key != YKeyCode::Return)
            break;
        // The press already toggled the box, so the release is only swallowed.
        return 1;
    case YMessageKind::LeftDown:
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        if (ContainsPoint(YPoint{message.x, message.y}))
            Toggle();
        return 1;
    }
    default:
        break;
    }
    return YControlContent::ProcessMessage(message);
}

YStdCursor YCheckBox::GetCursorAt(YPoint /*point*/, YCursor*& /*cursor*/)
{
    return YStdCursor::Link;
}

bool YCheckBox::SaveState(YXMLItem& element)
{
    YControlContent::SaveState(element);
    YWindowLockGuard lock(*this, YERWLock::kRead);
    SetAttributeInteger(element, "check", state_.Get());
    return true;
}

void YCheckBox::LoadState(YXMLItem& element)
{
    YControlContent::LoadState(element);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // A saved state is outside input: it is limited like the constructor's.
    if (element.HasAttribute("check"))
        state_.Set(uint8_t(ParseXmlInteger(element.GetAttribute(), 0, kMaxState)));
    else
        state_.Set(defaultState_);
}

void YCheckBox::OnNoSavedState()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Same fallback as LoadState without its attribute.
    state_.Set(defaultState_);
}
