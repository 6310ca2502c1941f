/*
 * Turns a widget's help into XML: the title and description become attributes of the element, and
 * each usage line becomes a sub-item of its own. Texts are translated here, so callers pass the
 * untranslated string.
 */
#include "gui/widgets/YWidgetHelp.h"

#include "framework/core/YTranslation.h"
#include "framework/platform/YXMLItem.h"

void SetWidgetHelp(YXMLItem& element, const char* name, const char* description)
{
    element.SetAttribute("controlname", YTranslate(name));
    element.SetAttribute("control", YTranslate(description));
}

void AddWidgetHelpItem(YXMLItem& element, const char* text)
{
    element.AddSubItem("controlitem")->SetText(YTranslate(text));
}

void AddDraggedValueHelpItems(YXMLItem& element)
{
    AddWidgetHelpItem(element, "<control>Click/drag using left mouse button</control> to change the value.");
    AddWidgetHelpItem(element, "<control>Right mouse button</control> selects default value.");
    // The adjacent literals join into one string before YTranslate sees it, so the whole sentence
    // is what gets looked up. Changing a word or a space in any fragment changes that key.
    AddWidgetHelpItem(element, "<control>Mouse wheel</control>, <control>arrow keys</control> and vertical drag using "
                               "<control>middle mouse button</control> or using <control>left mouse button while "
                               "holding Ctrl</control> modifies the value more accurately.");
    AddWidgetHelpItem(element, "<control>Home key</control> configures minimal possible value, conversely "
                               "<control>end key</control> setups a maximal one.");
    AddWidgetHelpItem(element, "<control>Esc or Backspace keys</control> restore the original value when hit during "
                               "dragging.");
}
