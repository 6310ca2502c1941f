// The edit's on-screen keyboard: its button, and the keyboard window that
// edits a copy of the text.
#include <algorithm>

#include "framework/core/YTranslation.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YKeyboardControl.h"
#include "gui/widgets/YTextEntryImages.h"

void YEdit::CreateKeyboardButton()
{
    // The image must be loaded before the button's content is made from it.
    LoadKeyboardButtonImage(keyImage_);
    auto* button = YButton::ConstructWithContent(this, "Key", MakeMaskContent(YString(), keyImage_), this,
                                                 &YEdit::OnKeyboardButton);
    button->SetShowBackground(false);
    // Tab skips the button, so the focus goes from the edit straight to the next control.
    button->EditFlags().tabStop = false;
    MakeLayout<YLayoutRight>().Add(*button);
    keyboardButton_ = button;
}

// Unlike ShowKeyboard, this works on the edit itself, without a copy or a window; the parent's
// control tree holds the keyboard.
YKeyboardControl* YEdit::CreateKeyboard(YControl* parent)
{
    auto* keyboard = &parent->Make<YKeyboardControl>("Keyboard", filter_, multiLine_);
    keyboard->SetTargetEdit(this);
    return keyboard;
}

void YEdit::OnKeyboardButton(const YOnClickParams& /*params*/)
{
    ShowKeyboard();
}

void YEdit::ShowKeyboard()
{
    keyboardWindow_.reset();
    // The copy lived inside the window just destroyed, so the pointer to it must go as well.
    keyboardEdit_ = nullptr;
    auto keyboard = std::make_unique<YKeyboardControl>(nullptr, "Keyboard", filter_, multiLine_);
    keyboard->SetControlType(YControlType::Window);
    // The copy gets no keyboard button of its own, so no second keyboard can be opened from it.
    auto* copy = &keyboard->Make<YEdit>("Edit", text_, false);
    copy->SetFont(YStdFont::Large1);
    CopySettings(*this, *copy);
    keyboard->GetTopLayout()->Add(*copy);
    keyboard->SetTargetEdit(copy);
    auto* close = &keyboard->Make<YButton>("Close", YStdButton::Close);
    close->EditFlags().tabStop = false;
    keyboard->GetBottomLayout()->Add(*close);

    keyboard->SetCaptionType(YCaptionType::Small);
    keyboard->CreateWindow(this, YTranslate("Keyboard"), 0, YPoint{0, 0}, YSize{1, 1}, false);
    keyboard->SetCaptionType(YCaptionType::None);
    YControlFlags& flags = keyboard->EditFlags();
    flags.closeWhenInactive = true;
    flags.moveToScreenCenter = false;
    flags.enableSaveState = false;
    // The window was created with size 1 by 1; only this layout gives it the size that the
    // placement below reads.
    keyboard->PerformLayout();
    flags.autoDetectMinimalSize = false;

    // Over the edit, centred on it, inside the work area of its screen.
    const YSize size = keyboard->GetSize();
    const YPoint at = GetScreenPosition();
    const YSize own = GetSize();
    const YRect area = GetScreenArea(this);
    int32_t left = at.x + own.width / 2 - size.width / 2;
    int32_t top = at.y;
    // The right edge is checked before the left, so a window wider than the area keeps its left
    // side in view. An edit at 100, 200 wide, with a window of 500 gives left = -50, which becomes
    // 0 if the area starts there. Bottom and top follow the same order.
    if (left + size.width > area.right)
        left = area.right - size.width;
    if (left < area.left)
        left = area.left;
    if (top + size.height > area.bottom)
        top = area.bottom - size.height;
    if (top < area.top)
        top = area.top;
    keyboard->SetRect(MakeRect(left, top, size));

    keyboard->GetCloseEvent().AddHandler(this, &YEdit::OnKeyboardClosed);
    keyboardEdit_ = copy;
    // The local pointer is empty from here on. The member keeps the window alive, as
    // ShowModalNoWait returns while it is still open and the text comes back through
    // OnKeyboardClosed.
    keyboardWindow_ = std::move(keyboard);
    copy->SetFocus();
    keyboardWindow_->ShowModalNoWait(this);
}

void YEdit::OnKeyboardClosed(const YOnNotifyParams& /*params*/)
{
    if (!keyboardEdit_)
        return;
    // Brings back caret, selection and the other copied settings along with the text; listeners
    // hear of all the typing in one notification.
    CopySettings(*keyboardEdit_, *this);
    FireNotify();
}
