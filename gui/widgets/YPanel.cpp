/*
 * Sets up a panel or an invisible group once, in the constructor; the default size comes last,
 * after the type is set.
 */
#include "gui/widgets/YPanel.h"

YPanel::YPanel(YControl* parent, const YString& identifier, bool asPanel) : YControl(parent, identifier)
{
    YControlFlags& flags = EditFlags();
    flags.tabStop = false;
    flags.staticLook = true;
    SetControlType(asPanel ? YControlType::Panel : YControlType::Empty);
    if (!asPanel)
    {
        flags.useParentHelp = true;
        flags.helpPanel = true;
    }
    SetDefaultSizeByStyle();
}
