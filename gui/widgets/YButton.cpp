/*
 * Turns mouse and Return-key messages into presses and paints the resulting state. ProcessMessage
 * and ProcessDefaultMessage keep the two held flags, then run the press hooks, which lead to
 * Press: it switches the state, posts the press event and closes the window, in that order. The
 * checked state lives either in an integer shared with other buttons or, without one, in the
 * button's own switched variable; IsChecked and SetSwitched choose between them. Drawing derives
 * its pressed look from that state and the held flags.
 */
#include "gui/widgets/YButton.h"

#include <algorithm>

#include "framework/core/YTranslation.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "framework/platform/LockGuard.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/content/YContrastColors.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/drawing/YDrawer.h"

namespace
{
struct StandardButton
{
    const char* caption;
    const char* icon;
    YModalValue modalValue;
};

// Indexed by the YStdButton value, so the rows must keep the enum's order: value 2 is Close, which
// shares Cancel's icon and modal value.
constexpr StandardButton kStandardButtons[] = {
    {"Ok", "ok", YModalValue::Ok},
    {"Cancel", "cancel", YModalValue::Cancel},
    {"Close", "cancel", YModalValue::Cancel},
    {"Yes", "ok", YModalValue::Yes},
    {"No", "cancel", YModalValue::No},
    {"Process", "process", YModalValue::None},
};

constexpr int32_t kStandardMinimalHeight = 24;

YContent StandardContent(YStdButton kind)
{
    YContent content(std::make_unique<YContentData>());
    const auto index = size_t(kind);
    // The cast to size_t makes a negative kind huge, so this one comparison rejects values on both
    // sides of the table and leaves the content empty.
    if (index < std::size(kStandardButtons))
    {
        YContentData& data = YContentData::ForChange(content);
        data.SetText(YTranslate(kStandardButtons[index].caption));
        data.SetStdIcon(ParseStdIconName(kStandardButtons[index].icon));
    }
    return content;
}

// A non-zero integer attribute, as the descriptions write flags.
bool ReadXmlFlag(YXMLItem& element, const char* name, bool& flag)
{
    int32_t value = 0;
    // On failure the flag keeps its value, so a missing attribute does not reset a member.
    if (!ReadXmlInteger(element, name, INT32_MIN, INT32_MAX, value))
        return false;
    // Only the low byte counts: 1 and -1 give true, 0 and 256 give false.
    flag = (value & 0xff) != 0;
    return true;
}
} // namespace

YButton::YButton(YControl* parent, const YString& identifier, YStdButton kind)
    : YControlContent(parent, identifier, YContent())
{
    InitButton();
    const auto index = size_t(kind);
    if (index < std::size(kStandardButtons))
        modalValue_ = kStandardButtons[index].modalValue;
    const YSize minimal = GetMinimalClientSize();
    // Raises the height only: 18 becomes 24, while 30 stays 30.
    SetMinimalClientSize(YSize{minimal.width, std::max(minimal.height, kStandardMinimalHeight)});
    SetContent(StandardContent(kind));
}

YButton::YButton(YControl* parent, const YString& identifier, const YContent& content)
    : YControlContent(parent, identifier, content)
{
    InitButton();
    // While the base constructor ran, a virtual call could not yet reach this class's override, so
    // the centring is done here explicitly.
    OnContentChanged(*GetContentPtr());
}

void YButton::InitButton()
{
    SetControlType(YControlType::Button);
    EditFlags().hotLook = true;
    SetDefaultSizeByStyle();
}

void YButton::OnContentChanged(YContent& content)
{
    YContentData::ForChange(content).alignment = YPlacement::CenterCenter;
}

void YButton::SetDefault()
{
    default_ = true;
    SetFont(YStdFont::Bold);
    AddDefaultMessageReceiver(this);
}

bool YButton::IsChecked() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (groupValue_)
        return *groupValue_ == switchedValue_;
    return switched_.Get();
}

bool YButton::IsPressedLook() const
{
    return IsChecked() || mousePressed_ || keyPressed_;
}

void YButton::SetSwitched(bool state)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (groupValue_)
    {
        // With switched value 2 and unswitched value -1, a shared 0 becomes 2; a second call makes
        // it -1 if the button is unswitchable, and otherwise returns without a repaint.
        if (*groupValue_ != switchedValue_)
            *groupValue_ = switchedValue_;
        else if (unswitchable_)
            *groupValue_ = unswitchedValue_;
        else
            return;
        Invalidate();
        return;
    }
    if (switched_.Get() != state)
    {
        switched_.Set(state);
        Invalidate();
    }
}

void YButton::SetSwitchedValue(int32_t value)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    switchedValue_ = value;
    Invalidate();
}

void YButton::SetUnswitchedValue(int32_t value)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    unswitchedValue_ = value;
    Invalidate();
}

void YButton::SetGroupValueLink(int32_t* groupValue)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    groupValue_ = groupValue;
    Invalidate();
}

void YButton::SetSwitchedLink(const YBoolLink& link)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (switched_.Apply(link))
        Invalidate();
}

void YButton::SetSwitchedContent(const YContent& content)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    {
        // The content lock nests inside the window lock, as in GetContent and Paint; the reverse
        // order in one place could deadlock.
        LockGuard guard(GetContentLock());
        switchedContent_ = content;
        OnContentChanged(switchedContent_);
        hasSwitchedContent_ = true;
    }
    Invalidate();
}

void YButton::ClearSwitchedContent()
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // Only the flag is cleared; the old content stays stored but GetContent no longer returns it.
    hasSwitchedContent_ = false;
    Invalidate();
}

void YButton::SetShowBackground(bool show)
{
    SetControlType(show ? YControlType::Button : YControlType::NoBackground);
    SetDefaultSizeByStyle();
}

YContent YButton::GetContent()
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    LockGuard guard(GetContentLock());
    if (hasSwitchedContent_ && switched_.Get())
        return switchedContent_;
    return *GetContentPtr();
}

void YButton::Press(YPoint windowPoint)
{
    if (switchable_)
    {
        // A radio member ignores this argument, and the notification fires even when its selection
        // did not change.
        SetSwitched(!IsChecked());
        FireNotify();
    }
    if (YControlEvents* events = GetEventsIfMade())
        events->press.Post(GetGlobalEventProcessor(), MakeClickParams(this, windowPoint));
    // Closing comes last, after the state has changed and the press event has been posted.
    if (modalValue_ != YModalValue::None)
        CloseWindow(modalValue_);
}

void YButton::OnPressEnd(YPoint windowPoint)
{
    // Releasing outside drops the press, so the user can still back out by dragging away.
    if (ContainsPoint(windowPoint))
        Press(windowPoint);
}

void YButton::LoadFromXML(YXMLItem& element)
{
    YControlContent::LoadFromXML(element);
    // The setters below lock the same window again, so this relies on the lock being re-entrant.
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    ReadXmlFlag(element, "switchable", switchable_);
    ReadXmlFlag(element, "unswitchable", unswitchable_);
    bool switched = false;
    if (ReadXmlFlag(element, "switched", switched))
        SetSwitched(switched);
    int32_t value = 0;
    if (ReadXmlInteger(element, "switchedvalue", INT32_MIN, INT32_MAX, value))
        SetSwitchedValue(value);
    if (ReadXmlInteger(element, "unswitchedvalue", INT32_MIN, INT32_MAX, value))
        SetUnswitchedValue(value);
    // GetAttribute takes no name and reads what HasAttribute has just found, so the two calls must
    // stay together.
    if (element.HasAttribute("modalvalue"))
        modalValue_ = ParseModalValueName(element.GetAttribute());
    bool background = false;
    if (ReadXmlFlag(element, "showbackground", background))
        SetShowBackground(background);
}

uint8_t YButton::GetDrawState()
{
    // The base's Clicked bit is dropped so that IsPressedLook alone decides it; a checked button
    // thus draws as pressed.
    const uint8_t state = uint8_t(YControlContent::GetDrawState() & ~YDrawState::Clicked);
    return IsPressedLook() ? uint8_t(state | YDrawState::Clicked) : state;
}

bool YButton::PaintBackground(YDrawer& drawer)
{
    if (GetControlType() != YControlType::NoBackground)
        return YControlContent::PaintBackground(drawer);
    const uint8_t state = GetDrawState();
    YColor color = GetStyle().GetStdColor(highlightColor_, this, state);
    uint32_t weight = 0;
    // Clicked is tested first, so a button both clicked and highlighted gets weight 230, not 30.
    if (state & YDrawState::Clicked)
    {
        color = NormalizeColorBrightness(color);
        weight = 230;
    }
    else if (state & YDrawState::Highlighted)
        weight = 30;
    if (weight != 0)
    {
        // The + 1 lets full alpha reach the whole weight: 255 gives (256 * 230) >> 8 = 230, where
        // 255 alone would give 229.
        color.a = uint8_t(((uint32_t(color.a) + 1) * weight) >> 8);
        const YSize size = GetDisplayedSize();
        drawer.FillRectangle(YRect{0, 0, size.width - 1, size.height - 1}, color, YColorOp::Alphablend);
    }
    return true;
}

void YButton::Paint(YDrawer& drawer)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YContent content = GetContent();
    LockGuard guard(GetContentLock());
    PaintContent(drawer, content, GetContentRect());
}

int32_t YButton::ProcessReturnKey(const YControlMessage& message)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const YPoint point{message.x, message.y};
    if (message.kind == YMessageKind::KeyDown)
    {
        // Key repeat only sets the flag again; the press itself happens on release.
        keyPressed_ = true;
        Invalidate();
        OnAltPressStart(point);
        return 1;
    }
    if (keyPressed_)
    {
        // Cleared before OnAltPressEnd, because that may close the window.
        keyPressed_ = false;
        Invalidate();
    }
    OnAltPressEnd(point);
    return 1;
}

int32_t YButton::ProcessMessage(const YControlMessage& message)
{
    const YPoint point{message.x, message.y};
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        mousePressed_ = true;
        Invalidate();
        OnPressStart(point);
        return 1;
    }
    case YMessageKind::LeftUp:
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        mousePressed_ = false;
        Invalidate();
        OnPressEnd(point);
        return 1;
    }
    case YMessageKind::KeyDown:
    case YMessageKind::KeyUp:
        if (message.key == YKeyCode::Return)
            return ProcessReturnKey(message);
        break;
    default:
        break;
    }
    return YControlContent::ProcessMessage(message);
}

int32_t YButton::ProcessDefaultMessage(const YControlMessage& message)
{
    const bool returnKey = (message.kind == YMessageKind::KeyDown || message.kind == YMessageKind::KeyUp) &&
                           message.key == YKeyCode::Return;
    if (!returnKey || !IsEnabledInTree())
        return YControlContent::ProcessDefaultMessage(message);
    // A release without the press (it went to another control) presses nothing.
    if (message.kind == YMessageKind::KeyUp && !keyPressed_)
        return 0;
    return ProcessReturnKey(message);
}

YStdCursor YButton::GetCursorAt(YPoint /*point*/, YCursor*& /*cursor*/)
{
    return YStdCursor::Link;
}

void YButton::PrepareGenerateDoc()
{
    YControlContent::PrepareGenerateDoc();
    // The item keeps its default here; handlers identify the button by the data word.
    YOnItemParams<YDocumentationContext*> params;
    params.data = reinterpret_cast<intptr_t>(this);
    prepareDocEvent.CallHandlers(params);
}

void YButton::GenerateDoc(YDocumentationContext& context)
{
    YOnItemParams<YDocumentationContext*> params;
    params.item = &context;
    params.data = reinterpret_cast<intptr_t>(this);
    generateDocEvent.CallHandlers(params);
}

bool YButton::SaveState(YXMLItem& element)
{
    const bool saved = YControlContent::SaveState(element);
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // A plain push button has no state of its own to add, so the base's answer stands.
    if (!groupValue_ && !switchable_)
        return saved;
    SetAttributeInteger(element, "switched", IsChecked() ? 1 : 0);
    return true;
}

void YButton::LoadState(YXMLItem& element)
{
    YControlContent::LoadState(element);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (groupValue_)
    {
        // Only a non-zero value acts: for members saved as 0, 1, 0 just the second selects itself,
        // since SetSwitched would select the others as well.
        if (element.HasAttribute("switched") && ParseXmlInteger(element.GetAttribute(), INT32_MIN, INT32_MAX) != 0)
            SetSwitched(true);
    }
    else if (switchable_)
    {
        bool state = IsChecked();
        // Without the attribute the current state is kept.
        if (element.HasAttribute("switched"))
            state = ParseXmlInteger(element.GetAttribute(), INT32_MIN, INT32_MAX) != 0;
        SetSwitched(state);
    }
}
