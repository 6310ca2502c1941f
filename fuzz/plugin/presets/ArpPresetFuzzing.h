#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/FuzzExpectations.h"
#include "fuzz/FuzzXML.h"
#include "fuzz/framework/platform/XMLParserFuzzing.h"
#include "plugin/modulation/YArp.h"
#include "plugin/presets/YArpPresetManager.h"

inline constexpr size_t kArpPresetFuzzMaxBytes = size_t(1) << 16;

// An arpeggiator preset or clipboard text through the manager's load hook:
// loading never fails and never switches the arpeggiator, its settings lie
// in their ranges, and what is written reads back to the same element.
inline void FuzzArpPreset(const uint8_t* data, size_t size)
{
    YXMLItem root;
    if (!LoadFuzzXML(data, size, kArpPresetFuzzMaxBytes, root))
        return;
    YArp arp;
    YArpPresetManager presets(arp, nullptr);
    FuzzCheck(presets.LoadPreset(root, nullptr), "an arpeggiator preset was refused");
    FuzzCheck(!arp.IsOn(), "a preset switched the arpeggiator");
    FuzzCheck(arp.steps.GetIntValue() >= 1 && arp.steps.GetIntValue() <= YArp::kSteps, "steps out of range");
    FuzzCheck(arp.rate.GetIntValue() >= 0 && arp.rate.GetIntValue() <= 9, "rate out of range");
    FuzzCheck(arp.octaves.GetIntValue() >= 1 && arp.octaves.GetIntValue() <= 5, "octaves out of range");
    FuzzCheck(arp.sequenceLength.GetIntValue() >= 1 && arp.sequenceLength.GetIntValue() <= YArp::kSteps,
              "sequence length out of range");

    YXMLItem first("preset");
    presets.SavePreset(first, 0, nullptr, true);
    YArp reloaded;
    YArpPresetManager reloadedPresets(reloaded, nullptr);
    reloadedPresets.LoadPreset(first, nullptr);
    YXMLItem second("preset");
    reloadedPresets.SavePreset(second, 0, nullptr, true);
    FuzzCheck(SameTrees(first, second), "written settings read back differently");
}
