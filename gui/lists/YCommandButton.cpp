/*
 * Makes a button that the owner keeps, so callers only borrow the returned pointer, for example to
 * add a press handler, and do not delete it.
 */
#include "gui/lists/YCommandButton.h"

#include "gui/control/layout/YLayout.h"
#include "gui/widgets/YButton.h"

YButton* AddCommandButton(YControl& owner, YLayout& layout, const YString& identifier, const YContent& content,
                          bool compact)
{
    auto* button = &owner.Make<YButton>(identifier, content);
    button->SetShowBackground(!compact);
    button->SetDefaultSizeByStyle();
    button->EditFlags().tabStop = false;
    layout.Add(*button);
    return button;
}
