/*
 * Turns markup into content and passes it to a static control, then sets the layout properties
 * that centre it in its page.
 */
#include "gui/styleconfig/YStaticInfoPanel.h"

#include <memory>

#include "gui/control/content/YContentData.h"

namespace
{
// A free function, because the content must be complete before the base class is constructed.
YContent MarkupContent(const YString& markup)
{
    YContent content(std::make_unique<YContentData>());
    YContentData::ForChange(content).SetSTMLText(markup);
    return content;
}
} // namespace

YStaticInfoPanel::YStaticInfoPanel(YControl* parent, const YString& identifier, const YString& markup)
    : YStatic(parent, identifier, MarkupContent(markup), false)
{
    SetLayoutRatio(YPoint{100, 100});
    EditFlags().plasticAdaptSize = true;
    SetLayoutPlacement(YPlacement::CenterCenter);
    EditFlags().autoDetectMinimalSize = false;
    SetLayoutBorder(YPoint{32, 32});
}
