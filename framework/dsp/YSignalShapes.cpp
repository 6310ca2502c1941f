/*
 * Fills the shared wave and step shape tables from formulas and gives the shapes their display
 * names. ComputeTables fills the waves, then the step shapes, then registers GetShapeMorphName
 * with the value types; GetSignalShapeTables runs it once and keeps the result. The name functions
 * read only the name list, so they also work before the tables exist. Table rows and list entries
 * are tied by position alone and must be changed together.
 */
#include "framework/dsp/YSignalShapes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "framework/core/YMessage.h"
#include "framework/core/YRandomState.h"
#include "framework/dsp/YDspMath.h"
#include "framework/values/YValueServices.h"

namespace
{
using Tables = YSignalShapeTables;
constexpr int32_t kLength = Tables::kWaveLength;
constexpr int32_t kQuarter = kLength / 4;
constexpr int32_t kHalfLength = kLength / 2;
constexpr int32_t kSteps = Tables::kStepShapeLength;
constexpr double kPi = std::numbers::pi;

// Entry i names wave i and entry 16 + t names step shape t. Some names occur more than once, such
// as "Saw" and "Wobble 1", so a name does not identify a shape.
constexpr const char* kShapeNames[Tables::kNameCount] = {
    // waves
    "Exponential", "Triangle", "Sine power 8", "Sine power 4", "Sine square", "Sine", "Harmonics", "More harmonics",
    "Disharmonics", "Sine square root", "Sine 4-root", "Rectangle", "Rect-saw", "Saw", "Noise", "Mess",
    // step shapes
    "Default", "Linear up", "Linear down", "Sqr up", "Sqr down", "4th up", "4th down", "SqrRoot up", "SqrRoot down",
    "1/4th up", "1/4th down", "Sine up", "Sine down", "Step left smooth", "Step right smooth", "Step left",
    "Step right", "Saw", "Saw down", "Sine saw", "Sine saw down", "Wobble 1", "Wobble 2", "Wobble 3", "Wobble 4",
    "Wobble 1", "Wobble 2", "Wobble 3", "Wobble 4", "Wobble 1 mirror", "Wobble 2 mirror", "Wobble 3 mirror",
    "Wobble 4 mirror", "Wobble 1 mirror", "Wobble 2 mirror", "Wobble 3 mirror", "Wobble 4 mirror"};

// An odd-symmetric cycle from a quarter wave q on 0..1.
template <class Quarter>
void FillFromQuarter(float* t, Quarter q)
{
    t[0] = 0.0f;
    t[kHalfLength] = 0.0f;
    // Each m sets four mirrored points, which together with the two zeros complete the cycle. For
    // m = 1024, q gets 0.5 and the points are 1024, 3072, 5120 and 7168, the last two negated.
    for (int32_t m = 1; m <= kQuarter; ++m)
    {
        const float v = float(q(double(m) / kQuarter));
        t[m] = v;
        t[kHalfLength - m] = v;
        t[kHalfLength + m] = -v;
        t[kLength - m] = -v;
    }
}

template <class Formula>
void FillByAngle(float* t, Formula f)
{
    for (int32_t k = 0; k < kLength; ++k)
        t[k] = float(f(2.0 * kPi * k / kLength));
}

double HarmonicsWave(double theta)
{
    // The weights add up to 0.9, so the wave stays within -1..1 even with the 0.07 that wave 7
    // adds.
    return 0.5 * std::sin(theta) + 0.3 * std::sin(2.0 * theta) + 0.1 * std::sin(4.0 * theta);
}

double SinePower(double u, double power)
{
    return std::pow(std::sin(kPi * u / 2.0), power);
}

void FillWaves(Tables& tables)
{
    float(&w)[Tables::kWaveCount][kLength] = tables.waves;
    FillFromQuarter(w[0], [](double u) { return u * u * u * u; });
    FillFromQuarter(w[1], [](double u) { return u; });
    FillFromQuarter(w[2], [](double u) { return SinePower(u, 8.0); });
    FillFromQuarter(w[3], [](double u) { return SinePower(u, 4.0); });
    FillFromQuarter(w[4], [](double u) { return SinePower(u, 2.0); });
    FillFromQuarter(w[5], [](double u) { return std::sin(kPi * u / 2.0); });
    FillByAngle(w[6], HarmonicsWave);
    FillByAngle(w[7], [](double theta)
                { return HarmonicsWave(theta) + 0.05 * std::sin(8.0 * theta) + 0.02 * std::sin(16.0 * theta); });
    FillByAngle(w[8],
                [](double theta)
                {
                    return 0.3 * std::sin(theta) + 0.2 * std::sin(1.1 * theta) + 0.2 * std::sin(1.2 * theta) +
                           0.2 * std::sin(1.3 * theta) + 0.1 * std::sin(1.4 * theta);
                });
    // The factors 1.1 to 1.4 do not fit whole cycles into the table, so without the fade its end
    // would not meet its start when repeated.
    for (int32_t j = 0; j < 1024; ++j) // fades the disharmonic ends to 0
    {
        const float fade = float(j / 1023.0);
        w[8][j] *= fade;
        w[8][kLength - 1 - j] *= fade;
    }
    FillFromQuarter(w[9], [](double u) { return std::sqrt(std::sin(kPi * u / 2.0)); });
    FillFromQuarter(w[10], [](double u) { return SinePower(u, 0.2); });

    for (int32_t k = 0; k < kLength; ++k)
        tables.hardSquare[k] = k < kHalfLength ? 1.0f : -1.0f;
    std::copy(tables.hardSquare, tables.hardSquare + kLength, w[11]);
    // Replaces the jumps at the start, middle and end with 16-point ramps. hardSquare keeps its
    // sharp edges, since only the copy is changed.
    for (int32_t i = 0; i < 16; ++i)
    {
        const float ramp = float(i / 15.0);
        w[11][i] = ramp;
        w[11][kHalfLength - 1 - i] = ramp;
        w[11][kHalfLength + i] = -ramp;
        w[11][kLength - 1 - i] = -ramp;
    }

    for (int32_t k = 0; k < kLength; ++k)
    {
        // Stays at 1 up to point 2048, falls through 0 at point 4096 to -1 at 6144, and stays
        // there.
        w[12][k] = float(std::clamp(2.0 - k / 2048.0, -1.0, 1.0));
        w[13][k] = float(1.0 - k / 4096.0);
    }

    uint32_t x = 0; // the same noise in every run
    for (int32_t k = 0; k < kLength; ++k)
    {
        x = YRandomState32::Step(x);
        w[14][k] = float(YRandomState32::Bits15(x) * 2.0 / 32767.0 - 1.0);
        // Depends on k alone, not on a running state like the noise above; the remainder 0..999999
        // is scaled to -1..0.999998.
        const uint32_t u = uint32_t(k) * 0x4246859Au;
        w[15][k] = float(((u ^ 0xCCDD1122u) % 1000000u) * 2e-6 - 1.0);
    }
}

// w(v): the fractional part above 1, v itself up to 1.
double WobbleWrap(double v)
{
    // Exactly 1 is kept, so a rise can reach its top; 1.25 gives 0.25 and 2 gives 0.
    return v > 1.0 ? v - std::trunc(v) : v;
}

void FillStepShapes(Tables& tables)
{
    float(&s)[Tables::kStepShapeCount][kSteps] = tables.stepShapes;
    const auto fill = [&](int32_t type, auto formula)
    {
        for (int32_t j = 0; j < kSteps; ++j)
            s[type][j] = float(formula(j / 1023.0, j));
    };
    const auto reverse = [&](int32_t target, int32_t source)
    {
        for (int32_t j = 0; j < kSteps; ++j)
            s[target][j] = s[source][kSteps - 1 - j];
    };

    fill(0, [](double, int32_t) { return 1.0; });
    fill(1, [](double t, int32_t) { return t; });
    fill(3, [](double t, int32_t) { return t * t; });
    fill(5, [](double t, int32_t) { return t * t * t * t; });
    fill(7, [](double t, int32_t) { return std::sqrt(t); });
    fill(9, [](double t, int32_t) { return std::pow(t, 0.25); });
    fill(11, [](double t, int32_t) { return 0.5 - 0.5 * std::cos(kPi * t); });
    fill(13, [](double t, int32_t) { return std::pow(0.5 + 0.5 * std::sin(kPi * t), 8.0); });
    fill(15, [](double, int32_t j) { return j <= 511 ? 0.0 : 1.0; });
    // Each even type mirrors the odd type before it, so the odd ones must be filled already.
    for (int32_t type = 2; type <= 16; type += 2)
        reverse(type, type - 1);
    fill(17, [](double t, int32_t) { return 1.0 - std::fabs(2.0 * t - 1.0); });
    fill(18, [](double t, int32_t) { return std::fabs(2.0 * t - 1.0); });
    fill(19, [](double t, int32_t) { return 0.5 - 0.5 * std::cos(2.0 * kPi * t); });
    fill(20, [](double t, int32_t) { return 0.5 + 0.5 * std::cos(2.0 * kPi * t); });
    for (int32_t n = 1; n <= 4; ++n)
        for (const double exponent : {1.6, 0.625})
        {
            const int32_t type = (exponent > 1.0 ? 20 : 24) + n;
            // For n above 1 the curve restarts n - 1 times under a gain rising from 0.8 to 1. With
            // n = 2, exponent 1.6 and t about 0.75, the wrap gives 0.5, the gain is 0.95 and the
            // result is about 0.31.
            fill(type, [&](double t, int32_t)
                 { return n == 1 ? std::pow(t, exponent) : (0.8 + 0.2 * t) * std::pow(WobbleWrap(n * t), exponent); });
            reverse(type + 8, type);
        }
}

std::unique_ptr<Tables> ComputeTables()
{
    auto tables = std::make_unique<Tables>();
    FillWaves(*tables);
    FillStepShapes(*tables);
    // GetShapeMorphName does not call GetSignalShapeTables, so registering it while the tables are
    // still being built cannot re-enter their initialisation.
    SetShapeMorphNameFunction(GetShapeMorphName); // the value types show shapes by name from now on
    return tables;
}
} // namespace

const YSignalShapeTables& GetSignalShapeTables()
{
    // A function-local static: threads that arrive during the first call wait until the tables are
    // complete.
    static const std::unique_ptr<Tables> tables = ComputeTables();
    return *tables;
}

void InitSignalShapeTables()
{
    GetSignalShapeTables();
}

const char* GetSignalShapeName(int32_t index) noexcept
{
    return index >= 0 && index < Tables::kNameCount ? kShapeNames[index] : "";
}

const char* GetStepShapeName(int32_t type) noexcept
{
    return type >= 0 && type < Tables::kStepShapeCount ? kShapeNames[Tables::kWaveCount + type] : "";
}

YString GetShapeMorphName(double x)
{
    if (!(x >= 0.0)) // also not a number
        x = 0.0;
    x = std::min(x, 15.0);
    // Held at 14 so that i + 1 is still a wave: x = 15 gives i = 14 and p = 100, which names wave
    // 15. With x = 5.25 the result is "75% Sine, 25% Harmonics"; 5.997 rounds to 100 and gives
    // plain "Harmonics".
    const int32_t i = std::min(int32_t(x), 14);
    const int32_t p = int32_t(RoundHalfUp((x - i) * 100.0));
    if (p == 0)
        return YString(kShapeNames[i]);
    if (p == 100)
        return YString(kShapeNames[i + 1]);
    return YFormat("{0}% {1}, {2}% {3}", 100 - p, kShapeNames[i], p, kShapeNames[i + 1]);
}
