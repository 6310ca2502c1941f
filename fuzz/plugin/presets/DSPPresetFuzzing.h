#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/dsp/YADSR.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/FuzzExpectations.h"
#include "fuzz/FuzzXML.h"
#include "plugin/presets/YDSPPresetManager.h"

inline constexpr size_t kDSPPresetFuzzMaxBytes = size_t(1) << 16;

// Loaded ADSR settings lie inside the ranges of its editors.
inline void CheckFuzzedADSR(const YADSR& adsr)
{
    for (double time : {adsr.Delay, adsr.Attack, adsr.Hold, adsr.Decay, adsr.Release, adsr.TremoloFadeIn})
        FuzzCheck(time >= 0.0 && time <= 10.0, "time outside 0..10 s");
    for (double level : {adsr.Sustain, adsr.HoldLevel, adsr.Smoothing, adsr.Tremolo})
        FuzzCheck(level >= 0.0 && level <= 1.0, "level outside 0..1");
    for (double shape : {adsr.AttackShape, adsr.DecayShape, adsr.ReleaseShape})
        FuzzCheck(shape >= -1.0 && shape <= 1.0, "shape outside -1..1");
    FuzzCheck(adsr.TremoloRate >= -2.0 && adsr.TremoloRate <= 2.0, "tremolo rate outside its range");
}

// A preset element (plain or compressed) of the ADSR and signal-generator
// stores, applied through their managers: a load never fails other than by
// refusing, the settings stay in their ranges, the tables finite, and the
// current preset comes from the preset's own texts.
inline void FuzzDSPPreset(const uint8_t* data, size_t size)
{
    YXMLItem preset;
    if (!LoadFuzzXML(data, size, kDSPPresetFuzzMaxBytes, preset))
        return;

    auto adsr = std::make_unique<YADSR>();
    adsr->sampleRate = 48000.0;
    adsr->GetTremoloShape().PrepareBuffers();
    YADSRPresetManager::Of(*adsr).GetPresets().ApplyPreset(preset, nullptr);
    CheckFuzzedADSR(*adsr);
    YADSR::Voice voice;
    adsr->PrepareVoice(voice);
    adsr->StartVoice(voice, 0);
    for (int round = 0; round < 8; ++round)
        FuzzCheck(std::isfinite(adsr->AdvanceVoice(voice, 4096)), "envelope not finite");

    auto generator = std::make_unique<YSignalGenerator>();
    generator->PrepareBuffers();
    YSignalGeneratorPresetManager::Of(*generator).GetPresets().ApplyPreset(preset, nullptr);
    for (const YSignalGenerator* shape : {generator.get(), &adsr->GetTremoloShape()})
        for (int32_t k = 0; k < YSignalGenerator::kTableSize + 2; ++k)
            FuzzCheck(std::isfinite(shape->GetTable()[k]), "table value not finite");
}
