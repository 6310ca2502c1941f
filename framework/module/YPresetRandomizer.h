#pragma once

#include <cstdint>

#include "framework/core/YString.h"

class YXMLItem;

// New settings crossed from stored presets: a base preset picked from the
// store's randomizer folder ("Randomizer", or "Randomizer Multi" for more
// mixing and a squared result), with other presets of it mixed in element by
// element. Folder and preset attributes weigh the picks. Draws come from the
// program-wide 32-bit generator. GUI thread, or the plug-in's random
// settings under its processing lock.
namespace YPresetRandomizer
{
struct Mix
{
    // Presets chosen from (before any was taken out).
    int32_t presetCount = 0;
    // Presets mixed into the base.
    int32_t mixedIn = 0;
    bool multi = false;
    bool postProcessing = true;
    // False with fewer than two presets: the result stays empty.
    bool made = false;

    // What the randomizer reports: the preset count, squared for the
    // multi-mix folder.
    int32_t Result() const noexcept { return multi ? presetCount * presetCount : presetCount; }
};

// Builds the result from the store tree; the weight attributes are
// "Probability" with the suffix. A damaged preset throws before anything is
// returned. The result gets "ActivePreset" "Edit" = "1".
Mix MixFromStore(YXMLItem& root, const YString& weightSuffix, YXMLItem& result);

// An integer attribute as its leading decimal digits (none: 0), or the
// default when the element lacks it.
int64_t LeadingIntegerAttribute(YXMLItem& element, const YString& name, int64_t defaultValue);
} // namespace YPresetRandomizer
