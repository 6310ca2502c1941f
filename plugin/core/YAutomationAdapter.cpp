/*
 * Gives parameter objects their shared behaviour: changing values only when needed, randomising
 * them and sending them to the host. Values are read and written through the virtual GetValue and
 * SetValue, so a derived class's own storage is used. Sends go through SendingPlugin and add
 * firstIndex_ to the value index, so they rely on the plug-in having numbered its adapters.
 */
#include "plugin/core/YAutomationAdapter.h"

#include <cmath>

#include "framework/core/YException.h"
#include "framework/core/YRandomState.h"
#include "plugin/core/ParameterMath.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YPluginParameterFlags.h"

namespace
{
// How far the first value of a forced change lies from the value itself.
constexpr double kChangeNudge = 1e-10;
} // namespace

void YAutomationAdapter::SetValueIfChanged(int32_t v, bool quiet, double value)
{
    if (!IsValueIndex(v))
        return;
    // A NaN on either side fails this comparison and is passed on to SetValue.
    if (std::fabs(GetValue(v) - value) < kParameterEpsilon)
        return;
    SetValue(v, quiet, value);
}

void YAutomationAdapter::SetFullName(const YString& name)
{
    // An existing block is overwritten in place; an empty name frees it, which ends the references
    // GetOwnFullName handed out.
    if (name.IsEmpty())
        fullName_.reset();
    else if (fullName_)
        *fullName_ = name;
    else
        fullName_ = std::make_unique<YString>(name);
}

const YString& YAutomationAdapter::GetOwnFullName() const noexcept
{
    static const YString empty;
    return fullName_ ? *fullName_ : empty;
}

int32_t YAutomationAdapter::GetType(int32_t /*v*/)
{
    return YPluginParameterType::Float;
}

void YAutomationAdapter::Randomize(double amount)
{
    YGuardedVoid("YAudioPlugin::AutomationAdapter::Randomize",
                 [&]
                 {
                     if (!IsRandomizable())
                         return;
                     for (int32_t v = 0; v < valueCount_; ++v)
                     {
                         // A skipped value takes no draw, so which number a later value gets
                         // depends on the values skipped before it.
                         if (!IsValueRandomizable(v))
                             continue;
                         const double draw = g_RandomState32.NextFraction();
                         // The draw becomes a signed offset: with amount 0.1, a value of 0.95 and
                         // a draw of 0.9, the offset is 0.08 and the sum 1.03 is clamped to 1.
                         const double value =
                             amount < 1.0 ? ClampPosition(GetValue(v) + (draw - 0.5) * 2.0 * amount) : draw;
                         SetValue(v, true, value);
                     }
                 });
}

YAudioPlugin* YAutomationAdapter::SendingPlugin() const noexcept
{
    return plugin_ && !plugin_->IsAutomationSuspended() ? plugin_ : nullptr;
}

void YAutomationAdapter::SendAutomation(int32_t v)
{
    YGuardedVoid("YAudioPlugin::AutomationAdapter::SendAutomation",
                 [&]
                 {
                     YAudioPlugin* plugin = SendingPlugin();
                     if (!plugin || !IsValueIndex(v))
                         return;
                     // With a first index of 12, value 2 is the plug-in's parameter 14.
                     const int32_t index = firstIndex_ + v;
                     plugin->SendAutomation(index, plugin->GetParameter(index));
                 });
}

void YAutomationAdapter::SendAutomationValue(int32_t v, double value)
{
    YGuardedVoid("YAudioPlugin::AutomationAdapter::SendAutomationValue",
                 [&]
                 {
                     YAudioPlugin* plugin = SendingPlugin();
                     if (plugin && IsValueIndex(v))
                         plugin->SendAutomation(firstIndex_ + v, value);
                 });
}

void YAutomationAdapter::SendAutomationValueWithChange(int32_t v, double value)
{
    YGuardedVoid("YAudioPlugin::AutomationAdapter::SendAutomationValueWithChange",
                 [&]
                 {
                     if (!SendingPlugin() || !IsValueIndex(v))
                         return;
                     // Stepping down, or up when the value is near zero, keeps the first value
                     // within 0..1: 1 is preceded by 0.9999999999 and 0 by 1e-10.
                     SendAutomationValue(v, value > kChangeNudge ? value - kChangeNudge : value + kChangeNudge);
                     SendAutomationValue(v, value);
                 });
}

void YAutomationAdapter::SendAllAutomation()
{
    YGuardedVoid("YAudioPlugin::AutomationAdapter::SendAllAutomation",
                 [&]
                 {
                     YAudioPlugin* plugin = SendingPlugin();
                     if (!plugin)
                         return;
                     // One guard surrounds the whole loop, so an exception skips the values that
                     // remain.
                     for (int32_t v = 0; v < valueCount_; ++v)
                     {
                         const int32_t index = firstIndex_ + v;
                         plugin->SendAutomation(index, plugin->GetParameter(index));
                     }
                 });
}
