/*
 * Sets up, once at construction, a control that holds a gap open.
 */
#include "gui/widgets/YSpacer.h"

YSpacer::YSpacer(YControl* parent, const YString& identifier, YSize size) : YControl(parent, identifier)
{
    SetControlType(YControlType::Empty);
    SetMinimalClientSize(size);
    SetLayoutRatio(YPoint{0, 0});
}
