#include "gui/widgets/YControlContent.h"

#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/content/YContentData.h"

YControlContent::YControlContent(YControl* parent, const YString& identifier, const YContent& content)
    : YControl(parent, identifier), content_(content)
{
}

void YControlContent::SetContent(const YContent& content)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    content_ = content;
    Relayout();
}

YContent& YControlContent::ContentForChange()
{
    content_.Detach();
    return content_;
}

void YControlContent::GetMinimalSize(int32_t& width, int32_t& height)
{
    YDrawerUsingStyle<YDrawer> measure(*this, GetStyle());
    YContentData::Of(content_).GetSize(content_, measure, width, height);
}

void YControlContent::Paint(YDrawer& drawer)
{
    if (auto* styled = dynamic_cast<YStyledDrawer*>(&drawer))
        YContentData::Of(content_).Paint(content_, *styled, GetContentRect());
}
