// The setters of a control's visibility, caption, caption type, caption
// buttons and font, the style's font and colour for the control, and group
// operations on lists of controls.
#include <algorithm>

#include "gui/control/YControl.h"
#include "gui/control/YControlGroups.h"

// Stores what a control shows of itself and asks for a repaint or new layout where the change
// needs one. Most setters hold the window's write lock; the style getters take no lock here. The
// setters of the caption type and button set call Update, while those for caption content and
// individual buttons only change the stored parts and request no update themselves. SetVisible
// goes furthest: it carries the change to a linked control and may move the focus.
void YControl::SetVisible(bool visible)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (flags_.visible == visible)
        return;
    // Read before the flag changes, so that NotifyHidden runs only for a control that was shown
    // until now.
    const bool wasShown = IsShown();
    flags_.visible = visible;
    if (linkedControl_)
        linkedControl_->SetVisible(visible);
    if (wasShown && !visible)
        NotifyHidden();
    if (!root_->flags_.realized)
        return;
    if (!visible && ContainsFocus())
        FocusNext();
    if (!parent_)
    {
        Invalidate();
        return;
    }
    if (!parent_->IsShown())
        return;
    if (parent_->clientControl_ == this)
        parent_->Update();
    else
    {
        // Only the area the control covers in its parent is repainted. At (10, 20) with a
        // displayed size of 30 by 5, the inclusive rectangle is 10 to 39 across and 20 to 24 down.
        const YPoint position = GetPositionInParent();
        parent_->InvalidateRect(MakeRect(position.x, position.y, GetDisplayedSize()));
    }
}

void YControl::SetCaptionType(YCaptionType type)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    captionType_ = type;
    Update();
}

void YControl::SetCaptionButtons(uint8_t set)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (set == captionButtonSet_)
        return;
    captionButtonSet_ = set;
    Update();
}

YContent YControl::GetCaptionContent() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (captionParts_ && captionParts_->content)
        return *captionParts_->content;
    return YContent::FromText(caption_, YContentRecord::kPlainTextFormat);
}

void YControl::SetCaptionContent(const YContent& content)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    std::optional<YContent>& caption = CaptionPartsToWrite().content;
    // The assignment fills the optional, which the arrow access below relies on.
    caption = content;
    // The single-line flag goes into the shared record: every handle sees it.
    if (YContentRecord* data = caption->GetData())
        data->textFlags = uint8_t(data->textFlags | 16);
}

YFont* YControl::GetStyleFont()
{
    return GetStyle().GetStdFont(font_, this, GetDrawState());
}

YColor YControl::GetStyleColor(YStdColor color)
{
    return GetStyle().GetStdColor(color, this, GetDrawState());
}

YColor YControl::GetStyleColor(YDrawer& drawer, YStdColor color)
{
    // A colour the drawer supplies for this entry wins over the style's.
    if (const std::optional<YColor> standard = drawer.FindStdColor(color))
        return *standard;
    return GetStyleColor(color);
}

void YControl::InsertCaptionButton(int32_t index, std::unique_ptr<YCaptionButton> button)
{
    if (!button)
        return;
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Set before the move below, which leaves the pointer empty.
    button->SetOwner(this);
    auto& buttons = CaptionPartsToWrite().buttons;
    // An index out of range goes to the nearer end: with 3 buttons, -1 inserts in front and 9
    // appends at 3.
    const int32_t at = std::clamp(index, 0, int32_t(buttons.size()));
    buttons.insert(buttons.begin() + at, std::move(button));
}

void YControl::DeleteCaptionButtons()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (captionParts_)
        captionParts_->buttons.clear();
}

void SetControlsEnabled(std::span<YControl* const> controls, bool enabled)
{
    for (YControl* control : controls)
        control->SetEnabled(enabled);
}

void RepaintControls(std::span<YControl* const> controls)
{
    for (YControl* control : controls)
        control->Invalidate();
}
