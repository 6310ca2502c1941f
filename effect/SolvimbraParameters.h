#pragma once

#include <cmath>
#include <cstdint>

#include "framework/core/YString.h"
#include "framework/dsp/YLinearRamp.h"
#include "plugin/core/ParameterMath.h"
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
// default, and every value is kept within the record's range. Inline: the
// audio thread reads several records on every call.
inline double ValidFloat(double value, const YPluginParameterInfo& record) noexcept
{
    const YPluginParameterInfo::FloatArea& area = record.asFloat;
    if (!std::isfinite(value))
        value = area.defaultValue;
    return ClampToRange(value, area.minimum, area.maximum);
}

inline double EffectiveFloat(const YPluginParameterInfo& record) noexcept
{
    return ValidFloat(record.GetEffectiveFloat(), record);
}

inline int32_t EffectiveInt(const YPluginParameterInfo& record) noexcept
{
    const YPluginParameterInfo::IntArea& area = record.asInt;
    return ClampToRange(record.GetEffectiveInt(), area.minimum, area.maximum);
}

inline bool IsOn(const YPluginParameterInfo& record) noexcept
{
    return record.GetBoolValue() != 0;
}

inline bool IsGroupOn(const YPluginParameterInfo& header) noexcept
{
    return header.GetGroupEnable() != 0;
}

// A float record's move over one block, read like its effective value (the
// override value while the plug-in ramps the record) and kept valid in the
// same way. Taking it makes the value the next block's start.
inline YParameterMove TakeMove(YPluginParameterInfo& record) noexcept
{
    const YParameterMove move = record.TakeFloatMove();
    return {ValidFloat(move.previous, record), ValidFloat(move.value, record)};
}

// The move as the generators ramp it over count samples (single precision);
// inverting swaps the channels' roles.
inline YLinearRamp<float> TakeRamp(YPluginParameterInfo& record, int32_t count, bool invert = false) noexcept
{
    const YLinearRamp<float> ramp = TakeMove(record).RampOver(count).As<float>();
    return invert ? ramp.Negated() : ramp;
}
} // namespace SolvimbraParameter
