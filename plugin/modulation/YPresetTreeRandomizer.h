#pragma once

#include <cstdint>
#include <functional>

#include "framework/core/YString.h"

class YXMLItem;

// The random preset operation of the modulator's and the arpeggiator's
// preset managers: the store's randomizer mix (YPresetRandomizer) handed to
// the owner, then the owner's final step when the chosen folder allows it.
// Main thread; draws from the program-wide generator.
struct YPresetTreeRandomizer
{
    // The weight attribute is "Probability" followed by this suffix.
    YString attributeSuffix;
    // Loads the drawn settings into the owner; a YException other than out of
    // memory is ignored.
    std::function<void(YXMLItem& settings)> load;
    // The owner's final random step, when the chosen folder allows it.
    std::function<void()> postProcess;

    // Returns the number of presets found in the chosen folder (squared in
    // multi mode). A missing tree loads nothing; the final step may still run.
    int32_t Run(YXMLItem* tree) const;
};
