#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/core/YString.h"

class YXMLItem;

// The random preset operation of the modulator's and the arpeggiator's
// preset managers over a preset tree: a top-level "Randomizer" folder gives
// single random presets, "Randomizer Multi" mixes several; weighted
// sub-folders choose among alternatives; "Merge", "Iterations",
// "AllowPostProcessing" and "SharedAttribute<n>" steer the result.
// Main thread; draws from the program-wide generator.
struct YPresetTreeRandomizer
{
    // The weight attribute is "Probability" followed by this suffix.
    YString attributeSuffix;
    // Loads the drawn settings into the owner; a YException is ignored.
    std::function<void(YXMLItem& settings)> load;
    // The owner's final random step, when the chosen folder allows it.
    std::function<void()> postProcess;

    // Returns the number of presets found in the chosen folder (squared in
    // multi mode). A missing tree loads nothing; the final step may still run.
    int32_t Run(YXMLItem* tree) const;
};

// The "preset" elements of the folder, then those of its "Directory"
// children in name order; skip leaves out the top-level randomizer folders.
void CollectPresetElements(YXMLItem& folder, std::vector<YXMLItem*>& presets, bool skip);
// The settings of a preset element into the target: its compressed data
// when it has "compressed", else a copy of the element.
void LoadPresetElementXML(const YXMLItem& preset, YXMLItem& target);
// Copies "SharedAttribute0", "SharedAttribute1", … of the source (or of its
// parent when the source lacks one) onto the target, up to the first that
// neither has.
void ApplySharedAttributes(const YXMLItem& source, YXMLItem& target);
