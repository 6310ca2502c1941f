/*
 * Builds one description per published parameter in a single pass: identifiers come straight from
 * the plug-in, step counts and defaults from the adapters under one settings read.
 */
#include "plugin/core/YParameterDescriptions.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YSettingsAccess.h"

std::vector<YParameterDescription> DescribeParameters(YAudioPlugin& plugin)
{
    // A negative count is taken as none, since the cast to size_t would turn it into a huge size.
    const int32_t count = std::max(plugin.GetParameterCount(), 0);
    std::vector<YParameterDescription> descriptions(static_cast<size_t>(count));
    // The identifiers come from the plug-in's cache, built on first use.
    for (int32_t i = 0; i < count; ++i)
        descriptions[size_t(i)].identifier = plugin.GetParameterID(i);
    YGuardedVoid("DescribeParameters",
                 [&]
                 {
                     YSettingsRead access(&plugin);
                     plugin.VisitAutomationValues(
                         count,
                         [&](int32_t i, YAutomationAdapter* adapter, int32_t v)
                         {
                             // The description keeps the values it was constructed with.
                             if (!adapter)
                                 return;
                             YParameterDescription& description = descriptions[size_t(i)];
                             // Each adapter call has its own guard and fallback, so a step count
                             // that fails still lets the default be read and the visit go on.
                             description.stepCount =
                                 YGuarded("DescribeParameters", 0, [&] { return adapter->GetStepCount(v); });
                             description.defaultValue =
                                 YGuarded("DescribeParameters", 0.5, [&] { return adapter->GetDefaultValue(v); });
                         });
                 });
    return descriptions;
}
