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
    destination.secondNamePart = source.secondNamePart;
    destination.firstNamePart = source.firstNamePart;
    destination.enumNames.Clear();
    for (int32_t i = 0; i < source.enumNames.Count(); ++i)
        destination.enumNames.Add(source.enumNames[i]);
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
    for (int32_t i = 0; i < 3; ++i)
    {
        destination.panelLayoutA[i] = source.panelLayoutA[i];
        destination.panelLayoutB[i] = source.panelLayoutB[i];
    }
    destination.textValue = source.textValue;
}
