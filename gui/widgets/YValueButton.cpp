/*
 * Sets up a small value field over the vertical-dragging control: the constructor picks the look,
 * bar strength and layout, while the binding moves on to the base class, which also supplies the
 * gestures.
 */
#include "gui/widgets/YValueButton.h"

#include "gui/widgets/YWidgetHelp.h"

YValueButton::YValueButton(YControl* parent, const YString& identifier, YValueBinding value, bool buttonLook)
    : YControlValueVerticalDragging(parent, identifier, std::move(value))
{
    SetControlType(buttonLook ? YControlType::Button : YControlType::Edit);
    SetBarAlpha(kBarAlpha);
    EditFlags().pressedLook = true;
    // Only the vertical ratio is cleared; the horizontal one stays as the base constructor left
    // it.
    SetLayoutRatio(YPoint{GetLayoutRatio().x, 0});
    SetDefaultSizeByStyle();
}

void YValueButton::CollectHelpInfo(YXMLItem& element)
{
    YControlValueVerticalDragging::CollectHelpInfo(element);
    SetWidgetHelp(element, "Value button",
                  "Value button is an alternative to the tracker and its main advantage is that it is very small. In "
                  "some cases the button simply serves as a clickable item and a menu is shown when clicked. However "
                  "mouse wheel and other controls still do work.");
}
