/*
 * Presents one group of a signal generator's settings as numbered sub-parameters with values from
 * 0 to 1. The group and the sub-index together select a member or array entry and a mapping, which
 * converts between the stored number and the 0..1 value. Writes, reads and texts all pass through
 * these two choices, so names, members and mappings must keep the same index order. The bulk reads
 * take shortcuts but give the same results as the single ones. Single settings are loaded and
 * stored as relaxed atomics, because other threads may read them during a write.
 */
#include "plugin/adapter/YSignalGeneratorValues.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

#include "framework/core/YRandomState.h"
#include "framework/core/YValueText.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/dsp/YSignalShapes.h"
#include "plugin/core/ParameterMath.h"

namespace
{
using Group = YSignalGeneratorGroup;

constexpr int32_t kShapePositions = 15; // a morph among the first 16 waves
// The highest step type index, which is also the number of steps between the lowest and the
// highest type.
constexpr int32_t kLastStepType = YSignalShapeTables::kStepShapeCount - 1;
constexpr int32_t kGeneratorSettings = 10;
constexpr int32_t kPublishedHarmonics = 64;

const char* const kShapeNames[4] = {"Shape", "Custom morph", "Step sequencer", "Smoothness"};
const char* const kTransformationNames[4] = {"Phase", "Skew", "Full skew", "Halve"};
// The order is that of kGeneratorSettingMembers, and GetMapping picks its signed settings by these
// indices; a new entry has to be placed in all three.
const char* const kGeneratorNames[kGeneratorSettings] = {"Generator - Harmonicity",   "Generator - Slope",
                                                         "Generator - Fullness",      "Generator - Fundamental minimum",
                                                         "Generator - Sample ratio",  "Post-processor - Sharpen",
                                                         "Post-processor - Noise",    "Post-processor - Clean",
                                                         "Post-processor - Compress", "Post-processor - Harmonize"};

// The numbered names ("Value 1", "Harmonics - Phase 64"), made once per
// process and never changed: hosts ask for every name of every instance, and
// a name borrowed from here costs no text of its own.
class NumberedNames
{
public:
    static const NumberedNames& Get()
    {
        static const NumberedNames names; // thread-safe to make
        return names;
    }

    // These getters check no range: the caller has to pass a valid sub, as GetName does through
    // IsValue. The pointers stay good because the strings never change after construction.
    const char* StepValue(int32_t sub) const noexcept { return stepValues_[size_t(sub)].c_str(); }
    const char* StepType(int32_t sub) const noexcept { return stepTypes_[size_t(sub)].c_str(); }
    const char* ShapeHarmonic(int32_t sub) const noexcept { return shapeHarmonics_[size_t(sub)].c_str(); }
    const char* Harmonic(int32_t sub) const noexcept { return harmonics_[size_t(sub)].c_str(); }

private:
    NumberedNames()
    {
        // Indices count from 0 and the shown numbers from 1.
        for (int32_t sub = 0; sub < YSignalGeneratorSettings::kMaxSteps; ++sub)
        {
            stepValues_[size_t(sub)] = Numbered("Value ", sub + 1);
            stepTypes_[size_t(sub)] = Numbered("Shape ", sub + 1);
        }
        for (int32_t sub = 0; sub < 2 * YSignalGeneratorSettings::kAddedHarmonics; ++sub)
            shapeHarmonics_[size_t(sub)] = Numbered(sub % 2 == 0 ? "Level " : "Phase ", sub / 2 + 1);
        // Level and phase alternate: sub 0 is Level 1, sub 1 is Phase 1, sub 127 is Phase 64. The
        // sub here no longer includes the ten generator settings in front.
        for (int32_t sub = 0; sub < 2 * kPublishedHarmonics; ++sub)
            harmonics_[size_t(sub)] = Numbered(sub % 2 == 0 ? "Harmonics - Level " : "Harmonics - Phase ", sub / 2 + 1);
    }

    static std::string Numbered(const char* word, int32_t number)
    {
        // An int32_t needs at most 11 characters, so the conversion cannot run out of room.
        // to_chars writes no terminating zero, hence the length taken from end.ptr.
        char digits[16];
        const std::to_chars_result end = std::to_chars(std::begin(digits), std::end(digits), number);
        return std::string(word) + std::string(digits, end.ptr);
    }

    std::array<std::string, YSignalGeneratorSettings::kMaxSteps> stepValues_;
    std::array<std::string, YSignalGeneratorSettings::kMaxSteps> stepTypes_;
    std::array<std::string, 2 * YSignalGeneratorSettings::kAddedHarmonics> shapeHarmonics_;
    std::array<std::string, 2 * kPublishedHarmonics> harmonics_;
};

// The 0..1 value of a stored setting, by mapping (see ValueFromStored):
// inline, for the reads of whole groups.
constexpr double PositionValue(double stored) noexcept
{
    // Sixteen waves have fifteen gaps between them: the stored position 7.5, halfway from first to
    // last, gives 0.5.
    return stored / kShapePositions;
}

constexpr double SignedValue(double stored) noexcept
{
    // Maps -1..1 onto 0..1: -1 gives 0, 0 gives 0.5 and 1 gives 1.
    return (stored + 1.0) / 2.0;
}

constexpr double StepTypeValue(double stored) noexcept
{
    return stored / kLastStepType;
}

int32_t ClampStepType(double type) noexcept
{
    // Written as a negation because every comparison with a NaN is false. Converting a NaN or a
    // number too large for int32_t would be undefined, so both ends are settled before the cast.
    if (!(type > 0.0)) // also not a number
        return 0;
    return type >= kLastStepType ? kLastStepType : int32_t(type);
}

// The generator's setting behind a sub-parameter: one of its doubles, floats
// or step-type bytes; all null outside the group.
struct Setting
{
    // At most one pointer is set, and its type tells how the setting is stored. LoadStored and
    // SetValue test them in turn.
    double* real = nullptr;
    float* single = nullptr;
    uint8_t* byte = nullptr;
};

// The single settings of the groups that have them, as members: a value
// read builds nothing.
using Member = double YSignalGenerator::*;
// The index is the sub-parameter, in the order of kShapeNames.
constexpr Member kShapeSettings[4] = {&YSignalGenerator::Shape, &YSignalGenerator::EnvelopeDepth,
                                      &YSignalGenerator::StepDepth, &YSignalGenerator::Smoothness};
constexpr Member kTransformationSettings[4] = {&YSignalGenerator::Phase, &YSignalGenerator::Skew,
                                               &YSignalGenerator::FullSkew, &YSignalGenerator::Halve};
constexpr Member kGeneratorSettingMembers[kGeneratorSettings] = {
    &YSignalGenerator::Harmonicity, &YSignalGenerator::Slope,
    &YSignalGenerator::Fullness,    &YSignalGenerator::FundamentalMinimum,
    &YSignalGenerator::SampleRatio, &YSignalGenerator::Sharpen,
    &YSignalGenerator::Noise,       &YSignalGenerator::Clean,
    &YSignalGenerator::Compress,    &YSignalGenerator::Harmonize};

// Finds the storage behind a sub-parameter for reads and writes alike. It checks no range, so sub
// has to be valid for the group before the call; otherwise the tables and arrays are read past
// their ends.
Setting SettingOf(YSignalGenerator& g, Group group, int32_t sub) noexcept
{
    switch (group)
    {
    case Group::Shape:
        return {&(g.*kShapeSettings[sub])};
    case Group::StepValues:
        return {nullptr, &g.StepValues[sub]};
    case Group::StepTypes:
        return {nullptr, nullptr, &g.StepTypes[sub]};
    case Group::Transformations:
        return {&(g.*kTransformationSettings[sub])};
    case Group::ShapeHarmonics:
        // Even subs are levels and odd ones phases, two per harmonic: sub 5 is the phase at index
        // 2.
        return {sub % 2 == 0 ? &g.AddedHarmonic[sub / 2] : &g.AddedHarmonicPhase[sub / 2]};
    case Group::Harmonics:
        if (sub < kGeneratorSettings)
            return {&(g.*kGeneratorSettingMembers[sub])};
        // The harmonics follow the ten generator settings: sub 10 becomes 0 and means
        // Magnitudes[0], sub 13 becomes 3 and means Phases[1].
        sub -= kGeneratorSettings;
        return {nullptr, sub % 2 == 0 ? &g.Magnitudes[sub / 2] : &g.Phases[sub / 2]};
    }
    return {};
}
} // namespace

int32_t YSignalGeneratorValues::GetCount() const noexcept
{
    switch (group_)
    {
    case Group::Shape:
    case Group::Transformations:
        return 4;
    case Group::StepValues:
    case Group::StepTypes:
        return YSignalGeneratorSettings::kMaxSteps;
    case Group::ShapeHarmonics:
        return 2 * YSignalGeneratorSettings::kAddedHarmonics;
    case Group::Harmonics:
        // Ten generator settings and 64 pairs of level and phase make 138.
        return kGeneratorSettings + 2 * kPublishedHarmonics;
    }
    return 0;
}

YString YSignalGeneratorValues::GetName(int32_t sub) const
{
    // The check has to come first, since the name tables below are indexed without one.
    if (!IsValue(sub))
        return YString();
    switch (group_)
    {
    case Group::Shape:
        return YString(kShapeNames[sub]);
    case Group::StepValues:
        return YString(NumberedNames::Get().StepValue(sub));
    case Group::StepTypes:
        return YString(NumberedNames::Get().StepType(sub));
    case Group::Transformations:
        return YString(kTransformationNames[sub]);
    case Group::ShapeHarmonics:
        return YString(NumberedNames::Get().ShapeHarmonic(sub));
    case Group::Harmonics:
        if (sub < kGeneratorSettings)
            return YString(kGeneratorNames[sub]);
        return YString(NumberedNames::Get().Harmonic(sub - kGeneratorSettings));
    }
    return YString();
}

const char* YSignalGeneratorValues::GetFullNameSuffix() const noexcept
{
    switch (group_)
    {
    case Group::StepValues:
    case Group::StepTypes:
        return "Step sequencer";
    case Group::Transformations:
        return "Transformations";
    case Group::ShapeHarmonics:
        return "Shape harmonics";
    // The names of the harmonics group already carry their section, as in "Generator - Slope", so
    // it needs no suffix; the shape group has none either.
    default:
        return "";
    }
}

int32_t YSignalGeneratorValues::GetStepCount(int32_t sub) const noexcept
{
    // Counts the steps between values, one less than the number of step shapes; 0 marks a
    // continuous value.
    return GetMapping(sub) == Mapping::StepType ? kLastStepType : 0;
}

YSignalGeneratorValues::Mapping YSignalGeneratorValues::GetMapping(int32_t sub) const noexcept
{
    if (!IsValue(sub))
        return Mapping::None;
    switch (group_)
    {
    case Group::Shape:
        // Only the first setting is a position among the waves; the other three are stored as 0..1
        // already.
        return sub == 0 ? Mapping::Position : Mapping::Unit;
    case Group::StepValues:
    case Group::Transformations:
        return Mapping::Signed;
    case Group::StepTypes:
        return Mapping::StepType;
    case Group::ShapeHarmonics:
        return sub % 2 == 0 ? Mapping::Signed : Mapping::Unit;
    // The indices follow kGeneratorNames. All the levels and phases from sub 10 on are stored as
    // 0..1.
    case Group::Harmonics:
        // Harmonicity, slope and sharpen run -1..1.
        return sub == 0 || sub == 1 || sub == 5 ? Mapping::Signed : Mapping::Unit;
    }
    return Mapping::None;
}

// The inverse of ValueFromStored, apart from rounding: x = 0.5 gives the position 7.5 or the
// signed value 0. Only step types are clamped; for the others an x outside 0..1 gives a stored
// value outside its range.
double YSignalGeneratorValues::ToStored(int32_t sub, double x) const noexcept
{
    double stored = x;
    switch (GetMapping(sub))
    {
    case Mapping::Position:
        stored = kShapePositions * x;
        break;
    case Mapping::Signed:
        stored = 2.0 * x - 1.0;
        break;
    case Mapping::StepType:
        // Rounds to the nearest whole type, then clamps, so the result always fits the byte that
        // SetValue writes.
        stored = ClampStepType(RoundHalfUp(kLastStepType * x));
        break;
    default:
        break;
    }
    // The shape harmonics are kept at single precision.
    if (group_ == Group::ShapeHarmonics)
        stored = double(float(stored));
    return stored;
}

namespace
{
// A block writes a setting through its value while other threads read it
// under the editor lock only: these single settings cross atomically.
double LoadStored(const Setting& setting) noexcept
{
    // Relaxed order makes each value whole but promises nothing about the order in which changes
    // to several settings become visible. A setting without a pointer reads as 0.
    if (setting.real)
        return std::atomic_ref<double>(*setting.real).load(std::memory_order_relaxed);
    if (setting.single)
        return std::atomic_ref<float>(*setting.single).load(std::memory_order_relaxed);
    return setting.byte ? double(std::atomic_ref<uint8_t>(*setting.byte).load(std::memory_order_relaxed)) : 0.0;
}
} // namespace

// Takes the mapping as an argument, so a caller holding a stored number can convert it without
// reading the generator again. No mapping gives 0.
double YSignalGeneratorValues::ValueFromStored(Mapping mapping, double stored) noexcept
{
    switch (mapping)
    {
    case Mapping::Position:
        return PositionValue(stored);
    case Mapping::Signed:
        return SignedValue(stored);
    case Mapping::StepType:
        return StepTypeValue(stored);
    case Mapping::Unit:
        return stored;
    default:
        return 0.0;
    }
}

double YSignalGeneratorValues::GetStored(const YSignalGenerator& generator, int32_t sub) const noexcept
{
    if (!IsValue(sub))
        return 0.0;
    // SettingOf hands out pointers that can be written, as SetValue needs them; here they are only
    // loaded from, so the constness dropped by the cast is kept in effect.
    return LoadStored(SettingOf(const_cast<YSignalGenerator&>(generator), group_, sub));
}

double YSignalGeneratorValues::GetValue(const YSignalGenerator& generator, int32_t sub) const noexcept
{
    // For an invalid sub the stored value is 0 and the mapping is None, so the result is 0 and not
    // the middle of some range.
    return ValueFromStored(GetMapping(sub), GetStored(generator, sub));
}

namespace
{
// The reads of whole groups below: one plain loop per group, each load as
// GetStored's; the step arrays' loops four values a turn.
const Member* SingleSettingsOf(Group group) noexcept
{
    // Null for groups whose settings are not single members. GetStoredValues asks only for the two
    // groups that have a table.
    return group == Group::Shape ? kShapeSettings : group == Group::Transformations ? kTransformationSettings : nullptr;
}

double LoadMember(YSignalGenerator& g, Member member) noexcept
{
    return std::atomic_ref<double>(g.*member).load(std::memory_order_relaxed);
}

double LoadStepValue(YSignalGenerator& g, int32_t sub) noexcept
{
    return double(std::atomic_ref<float>(g.StepValues[sub]).load(std::memory_order_relaxed));
}

double LoadStepType(YSignalGenerator& g, int32_t sub) noexcept
{
    return double(std::atomic_ref<uint8_t>(g.StepTypes[sub]).load(std::memory_order_relaxed));
}
} // namespace

void YSignalGeneratorValues::GetValues(const YSignalGenerator& generator, int32_t first, int32_t count,
                                       double* values) const noexcept
{
    // The groups a modulator's shape shows, read on every state load, straight
    // from their members and arrays; the same sums as GetValue's.
    auto& g = const_cast<YSignalGenerator&>(generator);
    // A range that leaves the group is read value by value, so each index gets its own check and
    // invalid ones give 0. The direct loops below check nothing and rely on this test. A negative
    // count writes nothing.
    if (first < 0 || count < 0 || first + count > GetCount())
    {
        for (int32_t k = 0; k < count; ++k)
            values[k] = GetValue(generator, first + k);
        return;
    }
    switch (group_)
    {
    case Group::Shape:
        for (int32_t k = 0; k < count; ++k)
            values[k] = ValueFromStored(GetMapping(first + k), LoadMember(g, kShapeSettings[first + k]));
        return;
    case Group::Transformations:
        // All four transformations are signed, so the mapping need not be looked up for each
        // value.
        for (int32_t k = 0; k < count; ++k)
            values[k] = SignedValue(LoadMember(g, kTransformationSettings[first + k]));
        return;
    case Group::StepValues:
#pragma GCC unroll 4
        for (int32_t k = 0; k < count; ++k)
            values[k] = SignedValue(LoadStepValue(g, first + k));
        return;
    case Group::StepTypes:
#pragma GCC unroll 4
        for (int32_t k = 0; k < count; ++k)
            values[k] = StepTypeValue(LoadStepType(g, first + k));
        return;
    default:
        // Every index is a value: no check per value.
        for (int32_t k = 0; k < count; ++k)
            values[k] = ValueFromStored(GetMapping(first + k), LoadStored(SettingOf(g, group_, first + k)));
        return;
    }
}

void YSignalGeneratorValues::GetStoredValues(const YSignalGenerator& generator, int32_t first, int32_t count,
                                             double* stored) const noexcept
{
    // The groups a modulator's shape shows, read on every state save and
    // load, straight from their members and arrays; the loads of GetStored's.
    auto& g = const_cast<YSignalGenerator&>(generator);
    // Only a range wholly inside the group may use the unchecked loads.
    if (first >= 0 && count >= 0 && first + count <= GetCount())
        switch (group_)
        {
        case Group::Shape:
        case Group::Transformations:
        {
            // Never null here, because both cases leading to this line have a table.
            const Member* members = SingleSettingsOf(group_);
            for (int32_t k = 0; k < count; ++k)
                stored[k] = LoadMember(g, members[first + k]);
            return;
        }
        case Group::StepValues:
#pragma GCC unroll 4
            for (int32_t k = 0; k < count; ++k)
                stored[k] = LoadStepValue(g, first + k);
            return;
        case Group::StepTypes:
#pragma GCC unroll 4
            for (int32_t k = 0; k < count; ++k)
                stored[k] = LoadStepType(g, first + k);
            return;
        default:
            break;
        }
    // Serves the two groups of harmonics, which leave the switch by break, and any range that is
    // partly outside the group.
    for (int32_t k = 0; k < count; ++k)
        stored[k] = GetStored(generator, first + k);
}

// Stores the value and tells the caller what has to happen to the harmonics; nothing is
// regenerated here. An invalid sub changes nothing.
YSignalGeneratorValues::HarmonicsRequest YSignalGeneratorValues::SetValue(YSignalGenerator& generator, int32_t sub,
                                                                          double x) const noexcept
{
    if (!IsValue(sub))
        return HarmonicsRequest::Keep;
    const double stored = ToStored(sub, x);
    const Setting setting = SettingOf(generator, group_, sub);
    // The setting's own type decides the store: step values and the levels and phases of the
    // harmonics group are narrowed to float. The cast to a byte cannot overflow, since ToStored
    // has clamped the step type.
    if (setting.real)
        std::atomic_ref<double>(*setting.real).store(stored, std::memory_order_relaxed);
    else if (setting.single)
        std::atomic_ref<float>(*setting.single).store(float(stored), std::memory_order_relaxed);
    else if (setting.byte)
        std::atomic_ref<uint8_t>(*setting.byte).store(uint8_t(stored), std::memory_order_relaxed);
    if (group_ != Group::Harmonics)
        return HarmonicsRequest::Keep;
    // A changed generator setting, subs 0 to 9, asks for new harmonics. A level or phase written
    // directly, from sub 10 on, asks for a cancel instead, as generated harmonics would replace
    // it.
    return sub < kGeneratorSettings ? HarmonicsRequest::Regenerate : HarmonicsRequest::Cancel;
}

YString YSignalGeneratorValues::TextOf(int32_t sub, double stored) const
{
    // Works on stored numbers, so a signed setting at x = 0.25 is formatted from -0.5 and not from
    // 0.25.
    switch (GetMapping(sub))
    {
    case Mapping::Position:
        return GetShapeMorphName(stored);
    case Mapping::StepType:
        return YString(GetStepShapeName(ClampStepType(stored)));
    case Mapping::None:
        return YString();
    default:
        return FormatPercent(stored);
    }
}

YString YSignalGeneratorValues::GetText(const YSignalGenerator& generator, int32_t sub) const
{
    return TextOf(sub, GetStored(generator, sub));
}

YString YSignalGeneratorValues::GetTextAt(int32_t sub, double x) const
{
    // Going through ToStored gives the text of the value that would be kept: between two step
    // types it names the one that x rounds to.
    return TextOf(sub, ToStored(sub, x));
}

// Turns typed text into a 0..1 value without touching a generator. Percentages lose their factor
// of 100 first: "-50" for a signed setting gives (-0.5 + 1) / 2 = 0.25, and "25" for a unit
// setting gives 0.25.
double YSignalGeneratorValues::Parse(int32_t sub, const YString& text) const
{
    switch (GetMapping(sub))
    {
    case Mapping::Position:
        // The text is read as a number on the 0..15 scale: "7.5" gives 0.5.
        return YString::ToDouble(text) / kShapePositions;
    case Mapping::Signed:
        return (YString::ToDouble(text) / 100.0 + 1.0) / 2.0;
    case Mapping::Unit:
        return YString::ToDouble(text) / 100.0;
    case Mapping::StepType:
        // The number is the type's index, counted from 0. This is the only mapping whose result is
        // clamped here.
        return ClampPosition(double(YString::ToInteger(text)) / kLastStepType);
    default:
        return 0.0;
    }
}

// Varies the group's settings by the amount and returns whether the group is one it handles. It
// writes the members directly, not through SetValue, so no harmonics request comes back.
bool YSignalGeneratorValues::Randomize(YSignalGenerator& g, double amount) const
{
    switch (group_)
    {
    case Group::Shape:
    {
        // The factor v is the full width of the random move: amount 0.5 gives v = 1, so the
        // shape's 0..1 value moves by at most 0.5, or 7.5 positions, before it is clamped.
        const double v = 2.0 * amount;
        double r = g_RandomState32.NextFraction();
        g.Shape = kShapePositions * ClampPosition(g.Shape / kShapePositions + (r - 0.5) * v);
        // Removing this draw would shift the random sequence and change the two values drawn after
        // it.
        g_RandomState32.Next(); // drawn and not used
        // Drawn anew over its whole range, whatever the amount.
        g.EnvelopeDepth = g_RandomState32.NextFraction();
        // Below the full amount the mix moves by at most v / 8: amount 0.5 gives 0.125 either way.
        // At the full amount it is replaced by the 20th power, which favours values near 0: a draw
        // of 0.9 gives about 0.12.
        r = g_RandomState32.NextFraction();
        // A mix outside 0..1 would be an unusable weight: small moves stay in it.
        if (v < 2.0)
            g.StepDepth = ClampPosition(g.StepDepth + (r - 0.5) * v * 0.25);
        else
            g.StepDepth = std::pow(r, 20.0);
        // Comes after the last setting has changed, so the table is updated once and with all the
        // new values.
        g.UpdateTable();
        return true;
    }
    case Group::Transformations:
        g.UpdateTable();
        return true;
    case Group::Harmonics:
        g.RandomizeHarmonicsGenerator(amount);
        // The order counts: the generator's settings are randomized first, the harmonics are
        // generated next, and the table is updated last.
        g.GenerateHarmonics();
        g.UpdateTable();
        return true;
    default:
        // Step values, step types and shape harmonics are left as they are.
        return false;
    }
}
