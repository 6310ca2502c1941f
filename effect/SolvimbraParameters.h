#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "framework/dsp/YLinearRamp.h"
#include "plugin/core/YParameterMove.h"
#include "plugin/core/YPluginParameterInfo.h"

// The widener's 18 parameter records: their order, their declaration, and
// how processing reads them. Declaration runs in the effect's constructor;
// the readers run under the effect's lock and read the shared values through
// the record's atomic accessors.
namespace SolvimbraParameter
{
enum Index : int32_t
{
    Gain,
    Widening,
    Panorama,
    SpectralEnabled,
    SpectralSpread,
    SpectralBands,
    SpectralFocus,
    SpectralMinFreq,
    SpectralSaturation,
    SpectralInvert,
    CombEnabled,
    CombSpread,
    CombFreq,
    CombMinFreq,
    CombSecondaryRatio,
    CombSecondaryDepth,
    CombSaturation,
    CombInvert,
    Count
};

// log10 of the frequency limits, in Hz, as the frequency records hold them.
constexpr double kLog20Hz = 1.3010299956639813;
constexpr double kLog50Hz = 1.6989700043360187;
constexpr double kLog100Hz = 2.0;
constexpr double kLog2000Hz = 3.3010299956639813;
constexpr double kLog20000Hz = 4.301029995663981;

// Declares the records in table order; the group headers keep their state in
// the two enable bytes.
void Declare(YPluginParameterInfo* records, std::atomic<uint8_t>* spectralEnable, std::atomic<uint8_t>* combEnable,
             const YString& wideningHelp);

// The value processing uses directly: the override value while the plug-in
// ramps the record, else the value; a value that is not a number reads as the
// default, and every value is kept within the record's range.
double EffectiveFloat(const YPluginParameterInfo& record) noexcept;
int32_t EffectiveInt(const YPluginParameterInfo& record) noexcept;
bool IsOn(const YPluginParameterInfo& record) noexcept;
bool IsGroupOn(const YPluginParameterInfo& header) noexcept;

// A float record's move over one block, read like its effective value (the
// override value while the plug-in ramps the record) and kept valid in the
// same way. Taking it makes the value the next block's start.
YParameterMove TakeMove(YPluginParameterInfo& record) noexcept;
// The move as the generators ramp it over count samples (single precision);
// inverting swaps the channels' roles.
YLinearRamp<float> TakeRamp(YPluginParameterInfo& record, int32_t count, bool invert = false) noexcept;
} // namespace SolvimbraParameter
