/*
 * Sets both gradient colours as explicit ones, whose non-zero alpha makes the base class's Paint
 * pass over the style's colours, and writes white text and the optional borders into the content's
 * data.
 */
#include "gui/widgets/YPanelGradientBlack.h"

#include "gui/control/content/YContentData.h"

namespace
{
constexpr int16_t kContentBorder = 8;
} // namespace

YPanelGradientBlack::YPanelGradientBlack(YControl* parent, const YString& identifier, const YContent& content,
                                         bool bordered)
    : YPanelGradient(parent, identifier, content)
{
    SetTopColor(YColor(64, 64, 64, 255));
    SetBottomColor(YColor(0, 0, 0, 255));
    YContentData& data = YContentData::ForChange(ContentForChange());
    data.textColorIndex = YContentData::kOwnTextColor;
    data.textColor = YColor(255, 255, 255, 255);
    if (bordered)
        data.SetBorders(YPoint{kContentBorder, kContentBorder});
}
