#include "gui/widgets/YColorBox.h"

#include "framework/platform/LockGuard.h"
#include "gui/control/content/YContentData.h"
#include "gui/drawing/YDrawer.h"

YColorBox::YColorBox(YControl* parent, const YString& identifier)
    : YControlContent(parent, identifier, YContent::FromText(YString(), YContentRecord::kPlainTextFormat))
{
    InitColorBox();
    SetDefaultSizeByStyle();
}

YColorBox::YColorBox(YControl* parent, const YString& identifier, const YContent& content, bool keepRatio)
    : YControlContent(parent, identifier, content)
{
    InitColorBox();
    SetDefaultSizeByStyle();
    if (!keepRatio)
        SetLayoutRatio(YPoint{0, GetLayoutRatio().y});
}

void YColorBox::InitColorBox()
{
    EditFlags().tabStop = false;
    EditFlags().staticLook = true;
    SetControlType(YControlType::NoBackground);
}

bool YColorBox::HasContent()
{
    LockGuard guard(GetContentLock());
    YContent& content = *GetContentPtr();
    return !YContentData::Of(content).IsEmpty(content);
}

void YColorBox::GetMinimalSize(int32_t& width, int32_t& height)
{
    if (HasContent())
    {
        YControlContent::GetMinimalSize(width, height);
        return;
    }
    width = 1;
    height = 1;
}

void YColorBox::Paint(YDrawer& drawer)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const YRect content = GetContentRect();
    const YRect rect{content.left + inset_, content.top + inset_, content.right - inset_, content.bottom - inset_};
    const uint8_t state = GetDrawState();
    YColor color = color_;
    if (color.a == 0)
        color = GetStyle().GetStdColor(colorIndex_, this, state);
    const uint32_t shapeAlpha = GetStyle().GetStdColor(YStdColor::Shape, this, state).a;
    color.a = uint8_t((((uint32_t(color.a) + 1) * alpha_) / 256 + 1) * shapeAlpha / 256);
    if (!rect.IsEmpty())
    {
        if (cornerRadius_ != 0)
            drawer.FillRoundRectangle(rect, cornerRadius_, color, YColorOp::Alphablend);
        else
            drawer.FillRectangle(rect, color, YColorOp::Alphablend);
    }
    if (HasContent())
        YControlContent::Paint(drawer);
}
