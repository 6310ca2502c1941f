#pragma once

#include <cstdint>

#include "framework/core/YString.h"

class YSignalGenerator;

// The groups of a signal generator's settings that hosts see, one parameter
// object each.
enum class YSignalGeneratorGroup : int32_t
{
    Shape,           // 4: morph position, custom morph, step-sequencer mix, smoothness
    StepValues,      // 32
    StepTypes,       // 32
    Transformations, // 4: phase, skew, full skew, halve
    ShapeHarmonics,  // 14: level and phase of harmonics 2-8
    Harmonics,       // 138: the harmonics generator's 10 settings, levels and phases of 64 harmonics
};

// How the settings of one group appear to a host: each a value 0..1 with a
// name, a text and a parser. Indices outside the group read 0, have empty
// names and texts, parse to 0 and take no writes. The caller holds the lock
// that guards the generator's settings.
class YSignalGeneratorValues
{
public:
    // What a write asks of the generator's harmonics besides a new table.
    enum class HarmonicsRequest
    {
        Keep,       // leave a pending regeneration as it is
        Regenerate, // a harmonics-generator setting changed
        Cancel,     // a harmonic itself was edited: it wins over a pending regeneration
    };

    explicit constexpr YSignalGeneratorValues(YSignalGeneratorGroup group) noexcept : group_(group) {}

    int32_t GetCount() const noexcept;
    bool IsValue(int32_t sub) const noexcept { return sub >= 0 && sub < GetCount(); }
    // The steps of a value with discrete settings (the step types); 0 for
    // the continuous ones.
    int32_t GetStepCount(int32_t sub) const noexcept;
    YString GetName(int32_t sub) const;
    // What follows the name in a full name ("Step sequencer"); empty for the
    // shape and the harmonics.
    const char* GetFullNameSuffix() const noexcept;

    double GetValue(const YSignalGenerator& generator, int32_t sub) const noexcept;
    // values[k] = GetValue(generator, first + k) for k < count.
    void GetValues(const YSignalGenerator& generator, int32_t first, int32_t count, double* values) const noexcept;
    // stored[k] = the setting value first + k is read from, for k < count:
    // each value is a fixed function of its own setting.
    void GetStoredValues(const YSignalGenerator& generator, int32_t first, int32_t count,
                         double* stored) const noexcept;
    HarmonicsRequest SetValue(YSignalGenerator& generator, int32_t sub, double x) const noexcept;
    YString GetText(const YSignalGenerator& generator, int32_t sub) const;
    // The text of the setting a write of x would store.
    YString GetTextAt(int32_t sub, double x) const;
    double Parse(int32_t sub, const YString& text) const;

    // New random settings of the group, then a new table; false when the
    // group takes no random changes (nothing changed, nothing to announce).
    bool Randomize(YSignalGenerator& generator, double amount) const;

private:
    enum class Mapping
    {
        None,
        Position, // 15 x
        Unit,     // x
        Signed,   // 2x - 1
        StepType, // the nearest of 0..36 to 36 x
    };

    Mapping GetMapping(int32_t sub) const noexcept;
    double ToStored(int32_t sub, double x) const noexcept;
    double GetStored(const YSignalGenerator& generator, int32_t sub) const noexcept;
    // The 0..1 value of a stored setting.
    static double ValueFromStored(Mapping mapping, double stored) noexcept;
    YString TextOf(int32_t sub, double stored) const;

    YSignalGeneratorGroup group_;
};
