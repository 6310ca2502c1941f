/*
 * Saves a switchable caption button's state as an XML attribute and restores it from there.
 */
#include "gui/control/YCaptionButton.h"

#include "framework/platform/YXMLItem.h"

bool YCaptionButton::SaveState(YXMLItem& element) const
{
    if (!(flags & kSwitchable))
        return false;
    SetAttributeInteger(element, identifier_, GetValue() ? 1 : 0);
    return true;
}

void YCaptionButton::LoadState(YXMLItem& element)
{
    if (!(flags & kSwitchable))
        return;
    if (element.HasAttribute(identifier_))
    {
        const uint8_t state = uint8_t(YString::ToInteger(element.GetAttribute(), 10));
        // An equal value skips SetValue, so IsValueSet keeps its earlier answer.
        if (state != GetValue())
            SetValue(state);
    }
    loadedFromStateFile_ = true;
}
