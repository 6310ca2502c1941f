/*
 * Converts between a 0..1 position and its text, either in a plug-in parameter's own wording or as
 * a percentage. The two free functions check the target and then ask the plug-in. The parameter
 * value calls its field source on each format or parse, so one control follows whichever entry is
 * selected at that moment.
 */
#include "plugin/editors/YControllerParameterValue.h"

#include <cmath>

#include "framework/core/YValueText.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YPluginParameterInfo.h"

namespace
{
bool IsTarget(YAudioPlugin& plugin, int32_t target)
{
    return target >= 0 && target < plugin.GetParameterCount();
}
} // namespace

YString ControllerTargetValueText(YAudioPlugin& plugin, int32_t target, double position)
{
    if (!IsTarget(plugin, target))
        return YString::FromDouble(position, 3);
    return plugin.GetParameterValueNameFrom01(target, position);
}

bool ParseControllerTargetValue(YAudioPlugin& plugin, int32_t target, const YString& text, double& position)
{
    if (!IsTarget(plugin, target))
        return false;
    const double parsed = plugin.ParseParameterValueName(target, text);
    if (std::isnan(parsed))
        return false;
    // A parsed 1.2 becomes 1.0 and -0.3 becomes 0.0. NaN has to be caught earlier: both
    // comparisons are false for it, so it would pass through.
    position = parsed < 0.0 ? 0.0 : (parsed > 1.0 ? 1.0 : parsed);
    return true;
}

YControllerParameterValue::YControllerParameterValue(double& variable, YAudioPlugin& plugin, FieldSource field)
    : YValueDouble(YValueLink<double>::Over(variable), 0.0, 1.0), plugin_(plugin), field_(std::move(field))
{
}

YString YControllerParameterValue::FormatText() const
{
    return ControllerTargetValueText(plugin_, field_().target, GetValue());
}

bool YControllerParameterValue::ParseText(const YString& text)
{
    const Field field = field_();
    double position = 0.0;
    if (!ParseControllerTargetValue(plugin_, field.target, text, position))
        return false;
    Assign(position, Yield::BeforeValidation);
    // With no record, the typed position still reaches the linked variable and the parse counts as
    // successful.
    if (field.record)
    {
        field.record->SetFloatValue(position);
        field.record->SetPreviousValue(position);
    }
    return true;
}

YControllerDepthValue::YControllerDepthValue(double& variable)
    : YValueDouble(YValueLink<double>::Over(variable), 0.0, 1.0)
{
}

YString YControllerDepthValue::FormatText() const
{
    return FormatPercent(GetValue());
}

bool YControllerDepthValue::ParseText(const YString& text)
{
    const double percent = YString::ToDouble(text);
    if (std::isnan(percent))
        return false;
    // A typed 35 is assigned as 0.35.
    Assign(percent * 0.01, Yield::BeforeValidation);
    return true;
}
