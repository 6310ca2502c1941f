#include "gui/widgets/YButton.h"

namespace
{
bool IsPressKey(const YControlMessage& message) noexcept
{
    return message.kind == YMessageKind::KeyDown && message.modifiers == 0 &&
           (message.key == YKeyCode::Return || message.key == YKeyCode::Space);
}
} // namespace

YButton::YButton(YControl* parent, const YString& identifier, const YContent& content)
    : YControlContent(parent, identifier, content)
{
    SetControlType(YControlType::Button);
    Flags().hotLook = true;
}

void YButton::SetDefault()
{
    default_ = true;
    SetFont(YStdFont::Bold);
    AddDefaultMessageReceiver(this);
}

void YButton::Press()
{
    if (modalResult_ != 0)
        CloseWindow(modalResult_);
}

int32_t YButton::ProcessMessage(const YControlMessage& message)
{
    const YPoint point{message.x - GetWindowOrigin().x, message.y - GetWindowOrigin().y};
    if (message.kind == YMessageKind::LeftUp && Flags().leftPressed && RectContainsPoint(GetInnerRect(), point))
    {
        Press();
        return 1;
    }
    if (IsPressKey(message) && IsEnabledInTree())
    {
        Press();
        return 1;
    }
    return YControlContent::ProcessMessage(message);
}

int32_t YButton::ProcessDefaultMessage(const YControlMessage& message)
{
    if (!default_ || message.kind != YMessageKind::KeyDown || message.key != YKeyCode::Return ||
        message.modifiers != 0 || !IsEnabledInTree())
        return 0;
    Press();
    return 1;
}
