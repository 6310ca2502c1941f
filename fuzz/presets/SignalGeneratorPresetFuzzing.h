#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/dsp/YSignalGenerator.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/FuzzExpectations.h"
#include "fuzz/FuzzXML.h"
#include "fuzz/framework/platform/XMLParserFuzzing.h"
#include "presets/instances/YSignalGeneratorWindowPresetManager.h"

// Envelopes keep their points in order with an exchange sort: stay within
// sizes a preset has.
inline constexpr size_t kSignalGeneratorPresetFuzzMaxBytes = size_t(1) << 16;

// The advanced settings and the harmonics generator's settings of a preset
// or clipboard text: loading never fails, the custom sample is finite in
// -1..1 with its depth in 0..1, the analysed harmonics are finite, and what
// is written reads back to the same element.
inline void FuzzSignalGeneratorPreset(const uint8_t* data, size_t size)
{
    YXMLItem root;
    if (!LoadFuzzXML(data, size, kSignalGeneratorPresetFuzzMaxBytes, root))
        return;
    auto generator = std::make_unique<YSignalGenerator>();
    YSignalGeneratorWindowPresetManager::StoreAdvancedSettings(*generator, YStoreContext{false, &root});
    generator->StoreHarmonicsGenerator(YStoreContext{false, &root});
    FuzzCheck(generator->CustomSampleDepth >= 0.0 && generator->CustomSampleDepth <= 1.0, "a depth out of range");
    if (generator->HasCustomSample())
        for (int32_t i = 0; i < YSignalGenerator::kTableSize; ++i)
            FuzzCheck(std::isfinite(generator->GetCustomSample()[i]) &&
                          std::fabs(generator->GetCustomSample()[i]) <= 1.0f,
                      "a custom sample value out of range");
    for (int32_t i = 0; i < YSignalGenerator::kMaxHarmonics; ++i)
        FuzzCheck(std::isfinite(generator->SampleHarmonics.Magnitudes()[i]) &&
                      std::isfinite(generator->SampleHarmonics.Phases()[i]),
                  "an analysed harmonic not finite");

    YXMLItem first("preset");
    YSignalGeneratorWindowPresetManager::StoreAdvancedSettings(*generator, YStoreContext{true, &first});
    generator->StoreHarmonicsGenerator(YStoreContext{true, &first});
    auto reloaded = std::make_unique<YSignalGenerator>();
    YSignalGeneratorWindowPresetManager::StoreAdvancedSettings(*reloaded, YStoreContext{false, &first});
    reloaded->StoreHarmonicsGenerator(YStoreContext{false, &first});
    FuzzCheck(reloaded->HasCustomSample() == generator->HasCustomSample(), "the custom sample did not read back");
    YXMLItem second("preset");
    YSignalGeneratorWindowPresetManager::StoreAdvancedSettings(*reloaded, YStoreContext{true, &second});
    reloaded->StoreHarmonicsGenerator(YStoreContext{true, &second});
    FuzzCheck(SameTrees(first, second), "written settings read back differently");
}
