#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "plugin/core/YPluginParameterInfo.h"

// The widener's 18 parameter records: their order, their declaration, and
// how processing reads them. Declaration runs in the effect's constructor;
// the readers run under the effect's lock.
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
void Declare(YPluginParameterInfo* records, uint8_t* spectralEnable, uint8_t* combEnable, const YString& wideningHelp);

// The value processing uses: the override value while the plug-in ramps the
// record, else the value; a value that is not a number reads as the default,
// and every value is kept within the record's range.
double EffectiveFloat(const YPluginParameterInfo& record) noexcept;
int32_t EffectiveInt(const YPluginParameterInfo& record) noexcept;
bool IsOn(const YPluginParameterInfo& record) noexcept;

// A float record's move over one block of count samples: from the previous
// value to the value. Taking it makes the value the next block's start.
struct Move
{
    double previous;
    double value;

    bool IsMoving() const noexcept;
    // Where the ramp starts: the previous value while moving, else the value.
    double Start() const noexcept { return IsMoving() ? previous : value; }
    // The ramp's per-sample step (0 when steady).
    double Step(int32_t count) const noexcept;
};
Move TakeMove(YPluginParameterInfo& record) noexcept;
} // namespace SolvimbraParameter
