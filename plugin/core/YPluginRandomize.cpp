// Randomising an effect's parameter records and special parameters with the
// program-wide generator.
#include <cmath>

#include "framework/core/YRandomState.h"
#include "plugin/core/ParameterMath.h"
#include "plugin/core/YPlugin.h"
#include "plugin/core/YPluginParameterInfo.h"
#include "plugin/core/YPluginSpecialParameter.h"

namespace
{
// A draw in 0..1 from bits 16 to 30 of the generator's next state.
double Draw() noexcept
{
    return g_RandomState32.NextFraction();
}

// Bit 16 of the generator's next state.
uint8_t DrawBit() noexcept
{
    return uint8_t((g_RandomState32.Next() >> 16) & 1);
}

// Works in normalized position along the curve, not in value. A full step draws a new position; a
// partial one moves the current position by up to amount either way.
void RandomizeFloat(YPluginParameterInfo& record, bool full, double amount)
{
    const YPluginParameterInfo::FloatArea& area = record.asFloat;
    const double range = area.maximum - area.minimum;
    double position;
    if (full)
        position = Draw();
    else
    {
        // A range below the epsilon counts as position 0, which avoids dividing by zero.
        const double n = std::fabs(range) >= kParameterEpsilon
                             ? ClampPosition((record.GetFloatValue() - area.minimum) / range)
                             : 0.0;
        const double start = NormalizedFromFraction(n, record.curve);
        // With start 0.5, amount 0.1 and a draw of 0.75 this gives 0.5 + 0.15 - 0.1 = 0.55.
        position = ClampPosition(start + Draw() * 2.0 * amount - amount);
    }
    double value = area.minimum + range * FractionFromNormalized(position, record.curve);
    if (record.flagsB & YParameterFlagsB::RoundAfterRandomize)
        value = RoundHalfUp(value);
    // The clamp follows the rounding, which can leave the range: with a maximum of 2.5, the value
    // 2.5 rounds to 3 and comes back to 2.5.
    value = ClampToRange(value, area.minimum, area.maximum);
    record.SetFloatValue(value);
    // The change is not ramped.
    record.SetPreviousValue(value);
}

void RandomizeInt(YPluginParameterInfo& record, bool full, double amount)
{
    const YPluginParameterInfo::IntArea& area = record.asInt;
    const double minimum = area.minimum;
    const double maximum = area.maximum;
    double value;
    if (full)
        value = RoundHalfUp(minimum + Draw() * (maximum - minimum));
    else
    {
        // Over 0 to 10 with amount 0.1, half is 1; a draw of 0.9 gives 0.8, which rounds to a step
        // of 1.
        const double half = (maximum - minimum) * amount;
        value = record.GetIntValue() + RoundHalfUp(Draw() * 2.0 * half - half);
    }
    record.SetIntValue(int32_t(ClampToRange(value, minimum, maximum)));
}

// Flooring gives the indices equal shares in a full step: with 4 entries, a draw of 0.6 gives
// index 2. A result of 4 would be clamped to 3, and an empty enumeration gets 0.
void RandomizeEnumeration(YPluginParameterInfo& record, bool full, double amount)
{
    const double count = record.asEnum.count;
    double index;
    if (full)
        index = std::floor(count * Draw());
    else
    {
        const double half = count * amount;
        index = record.GetEnumIndex() + RoundHalfUp(Draw() * 2.0 * half - half);
    }
    record.SetEnumIndex(int32_t(ClampToRange(index, 0.0, count > 0 ? count - 1.0 : 0.0)));
}
} // namespace

void YPlugin::RandomizeParameter(YPluginParameterInfo& record, bool forced, double amount)
{
    if (!forced && !record.HasFlagA(YParameterFlagsA::Randomizable))
        return;
    // A NaN or infinite amount would carry into the positions and integer conversions.
    if (!std::isfinite(amount))
        return;
    const bool full = std::fabs(amount - 1.0) < kParameterEpsilon;
    // Switches have no small step: from amount 0.5 up they take a fresh random bit, which may
    // equal the old one; below that they stay.
    const bool flipsSwitches = amount + kParameterEpsilon >= 0.5;
    switch (record.type)
    {
    case YPluginParameterType::Float:
        RandomizeFloat(record, full, amount);
        break;
    case YPluginParameterType::Int:
        RandomizeInt(record, full, amount);
        break;
    case YPluginParameterType::Enumeration:
        RandomizeEnumeration(record, full, amount);
        break;
    case YPluginParameterType::Bool:
        if (flipsSwitches)
            record.SetBoolValue(DrawBit());
        break;
    case YPluginParameterType::GroupHeader:
        if (flipsSwitches && record.asGroup.enable)
            record.SetGroupEnable(DrawBit());
        break;
    default:
        break;
    }
}

int32_t YPlugin::Randomize(double amount)
{
    for (int32_t i = 0; i < RecordCount(); ++i)
        RandomizeParameter(Records()[i], false, amount);
    // Special parameters load whole presets, so they take part only in a full step.
    if (std::fabs(amount - 1.0) < kParameterEpsilon)
        RandomizeSpecialParameters();
    Update();
    return 0;
}

void YPlugin::RandomizeSpecialParameters()
{
    if (!info_.specialParameters)
        return;
    for (int32_t i = 0; i < info_.specialParameterCount; ++i)
    {
        const YPluginSpecialParameter& entry = info_.specialParameters[i];
        const uint32_t state = g_RandomState32.Next();
        // Odds of 0 or less count as 1, so the modulo never divides by zero and the entry passes.
        // With odds of 4, upper bits of 8 pass and 9 do not.
        const uint32_t odds = entry.randomOdds > 1 ? uint32_t(entry.randomOdds) : 1;
        if ((state >> 16) % odds != 0)
            continue;
        if (!YPluginSpecialParameter::IsRandomized(entry.kind) || !entry.object)
            continue;
        YPluginPresetManager* manager = entry.object->GetPresetManager();
        if (!manager)
            continue;
        if (entry.randomFromWholeStore)
            manager->LoadRandomPreset(editorWindow_);
        else
            manager->RandomizeFromPresetTree();
    }
}

void YPlugin::RandomizeGroupsFromPresets()
{
    // A record qualifies by having a group preset manager; its type and its Randomizable flag are
    // not consulted.
    for (int32_t i = 0; i < RecordCount(); ++i)
        if (YPluginPresetManager* manager = Records()[i].GetExtras().groupPresetManager.get())
            manager->RandomizeFromPresetTree();
}
