/*
 * Copies one parameter record onto another, member by member. The flags, texts, callback and
 * values are written in every case; the extras, which hold the name parts, enumeration names,
 * panel layout and text value, are touched only when at least one of the two records has them.
 */
#include "plugin/adapter/CopyParameterInfo.h"

void CopyParameterInfo(YPluginParameterInfo& destination, const YPluginParameterInfo& source)
{
    destination.SetFlagsA(source.GetFlagsA());
    destination.flagsB = source.flagsB;
    destination.flagsC = source.flagsC;
    destination.flagsD = source.flagsD;
    destination.type = source.type;
    destination.name = source.name;
    destination.id = source.id;
    destination.help = source.help;
    destination.textCallback = source.textCallback;
    destination.textOwner = source.textOwner;
    destination.format = source.format;
    destination.hostIndex = source.hostIndex;
    destination.SetLocked(source.GetLocked());
    destination.asFloat = source.asFloat; // the float area spans every type's structure
    destination.SetFloatValue(source.GetFloatValue());
    destination.SetFloatOverride(source.GetFloatOverride());
    destination.SetPreviousValue(source.GetPreviousValue());
    destination.SetIntValue(source.GetIntValue());
    destination.SetIntOverride(source.GetIntOverride());
    destination.SetEnumIndex(source.GetEnumIndex());
    destination.SetBoolValue(source.GetBoolValue());
    destination.curve = source.curve;
    // The extras but the destination's own preset manager.
    if (source.HasExtras() || destination.HasExtras())
    {
        // A destination that has extras comes here even when the source has none; otherwise it
        // would keep the names and text of the parameter it held before.
        const YPluginParameterInfo::Extras& from = source.GetExtras();
        YPluginParameterInfo::Extras& to = destination.EditExtras();
        to.secondNamePart = from.secondNamePart;
        to.firstNamePart = from.firstNamePart;
        // Emptied first because the loop appends: a destination filled with 3 names and then with
        // 2 must end with 2, not 5.
        to.enumNames.Clear();
        for (int32_t i = 0; i < from.enumNames.Count(); ++i)
            to.enumNames.Add(from.enumNames[i]);
        for (int32_t i = 0; i < 3; ++i)
        {
            to.panelLayoutA[i] = from.panelLayoutA[i];
            to.panelLayoutB[i] = from.panelLayoutB[i];
        }
        to.textValue = from.textValue;
    }
}
