#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/YString.h"

class YAudioPlugin;

// What a format tells its host about one published parameter.
struct YParameterDescription
{
    YString identifier;
    int32_t stepCount = 0;
    double defaultValue = 0.5;
};

// Every published parameter's description in index order, read in one pass
// under one read of the settings (see YSettingsAccess), where asking each
// accessor would take the lock and find the adapter again for every value.
// An index that no adapter holds, or whose adapter fails, gets what the
// single accessors give: no identifier, no steps, 0.5. The host's threads,
// outside a block.
std::vector<YParameterDescription> DescribeParameters(YAudioPlugin& plugin);
