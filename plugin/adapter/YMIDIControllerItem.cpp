/*
 * Gives new MIDI mappings their default settings and answers, for a controller mapping, which
 * messages reach it and what target value a control position yields. Both kinds start switched off
 * and covering the full 0 to 1 interval.
 */
#include "plugin/adapter/YMIDIControllerItem.h"

#include "framework/values/YParameterTextCallbacks.h"
#include "plugin/adapter/YRangeMode.h"

namespace
{
void SetupPercent(YPluginParameterInfo& record, const char* name, double defaultValue)
{
    record.SetupFloat(name, name, YString(), YString(), ParameterTextPercent<YPluginParameterInfo>, 0.0, 1.0,
                      defaultValue);
}

void SetupSwitch(YPluginParameterInfo& record, const char* name)
{
    record.SetupBool(name, name, YString(), false, 0);
}
} // namespace

YMIDIControllerItem::YMIDIControllerItem()
{
    SetupSwitch(enabled, "Enabled");
    SetupPercent(value, "Value", 0.0);
    SetupPercent(maxValue, "MaxValue", 1.0);
    SetupPercent(range, "Range", 1.0);
    SetupSwitch(invert, "Invert");
}

bool YMIDIControllerItem::Listens(int32_t c, int32_t source) const noexcept
{
    // A mapping on channel 0 with controller 1 takes source 1 from channel 5; one on channel 3
    // does not.
    return IsEnabled() && (channel == 0 || channel == c) && controller == source;
}

double YMIDIControllerItem::Map(double x) const noexcept
{
    // The settings are read anew on each call, so an edit counts from the next one.
    return MapThroughRange(value.GetFloatValue(), maxValue.GetFloatValue(), range.GetFloatValue(), rangeMode,
                           invert.GetBoolValue() != 0, x);
}

YMIDINoteControllerItem::YMIDINoteControllerItem()
{
    SetupSwitch(enabled, "Enabled");
    SetupPercent(value, "Value", 0.0);
    SetupPercent(maxValue, "MaxValue", 1.0);
}
