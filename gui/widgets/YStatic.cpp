#include "gui/widgets/YStatic.h"

YStatic::YStatic(YControl* parent, const YString& identifier, const YContent& content, bool stretch)
    : YControlContent(parent, identifier, content)
{
    SetControlType(YControlType::Static);
    if (!stretch)
        SetLayoutRatio(YPoint{0, GetLayoutRatio().y});
    Flags().staticLook = true;
    Flags().tabStop = false;
}
