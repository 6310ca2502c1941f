/*
 * Builds a control that takes its style's default size at construction.
 */
#include "gui/widgets/YControlContainer.h"

YControlContainer::YControlContainer(YControl* parent, const YString& identifier) : YControl(parent, identifier)
{
    SetDefaultSizeByStyle();
}
