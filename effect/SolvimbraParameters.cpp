/*
 * Fills the widener's parameter table: records get their name, id and help, then flags and panel
 * layout where these differ from what set-up leaves. Small helpers fix what records of a kind
 * share, such as the text callback or the log scale of frequencies, and Declare applies them in
 * table order. Records whose change must reach the generators keep NeedsUpdate as set-up left it,
 * while levels, mixes and inversions clear it.
 */
#include "effect/SolvimbraParameters.h"

#include <cmath>

#include "effect/SolvimbraHelpTexts.h"
#include "framework/values/YParameterTextCallbacks.h"
#include "plugin/core/ParameterMath.h"

namespace SolvimbraParameter
{
namespace
{
using Record = YPluginParameterInfo;

constexpr uint8_t kBoolStyle = 1;

// Takes the array by reference with its length, so a layout of another size than three does not
// compile.
void SetLayout(int32_t (&layout)[3], int32_t a, int32_t b, int32_t c) noexcept
{
    layout[0] = a;
    layout[1] = b;
    layout[2] = c;
}

// A change of these only alters how much of a generated signal is used, not
// the generators themselves.
void NoUpdate(Record& record) noexcept
{
    record.SetFlagA(YParameterFlagsA::NeedsUpdate, false);
}

// Bounds and default are plain fractions, such as 0.0 to 4.0 for the delay-based Spread; the
// percentage is left to the text callback.
void DeclarePercent(Record& record, const char* name, const char* id, const char* help, double minimum, double maximum,
                    double defaultValue)
{
    record.SetupFloat(name, id, help, YString(), ParameterTextPercent<Record>, minimum, maximum, defaultValue);
}

// The bounds are exponents: 1.301 stands for 10^1.301 = 20 Hz, and the middle of 20 Hz to 20 kHz
// is 2.801, about 632 Hz. A limit given in Hz would be taken as a power of ten.
void DeclareFrequency(Record& record, const char* name, const char* id, const char* help, double minimumLog,
                      double maximumLog, double defaultLog)
{
    record.SetupFloat(name, id, help, YString(), ParameterTextFrequencyLog<Record>, minimumLog, maximumLog, defaultLog);
}

void DeclareInvert(Record& record, const char* id, const char* help)
{
    record.SetupBool("Invert", id, help, false, kBoolStyle);
    NoUpdate(record);
}
} // namespace

// Records are reached by Index, so the table must hold Count entries, and both enable bytes must
// outlive it.
void Declare(YPluginParameterInfo* records, std::atomic<uint8_t>* spectralEnable, std::atomic<uint8_t>* combEnable,
             const YString& wideningHelp)
{
    Record& gain = records[Gain];
    gain.SetupFloat("Gain", "Gain", SolvimbraHelp::Gain, "{+0.2} dB", nullptr, -24.0, 24.0, 0.0);
    gain.SetFlagA(YParameterFlagsA::NeedsUpdate | YParameterFlagsA::Randomizable, false);
    // Sets one bit and keeps the others; the cast undoes the widening to int.
    gain.flagsC = uint8_t(gain.flagsC | YParameterFlagsC::GainParameter);
    SetLayout(gain.EditExtras().panelLayoutA, 1, 3, 1);

    Record& widening = records[Widening];
    widening.SetupFloat("Widening", "widening", wideningHelp, YString(), ParameterTextPercentOrMono<Record>, -1.0, 2.0,
                        0.0);
    // Unlike Gain and Panorama, Randomizable is not cleared here.
    NoUpdate(widening);

    Record& panorama = records[Panorama];
    panorama.SetupFloat("Panorama", "panorama", SolvimbraHelp::Panorama, YString(), ParameterTextPan<Record>, -1.0, 1.0,
                        0.0);
    panorama.SetFlagA(YParameterFlagsA::NeedsUpdate | YParameterFlagsA::Randomizable, false);

    Record& spectral = records[SpectralEnabled];
    spectral.SetupGroupHeader("Spectral generator", SolvimbraHelp::SpectralGenerator, false, "SpectralEnabled",
                              spectralEnable);
    SetLayout(spectral.EditExtras().panelLayoutA, 1, 2, 1);

    Record& spectralSpread = records[SpectralSpread];
    DeclarePercent(spectralSpread, "Spread", "SpectralSpread", SolvimbraHelp::SpectralSpread, 0.0, 1.0, 0.5);
    NoUpdate(spectralSpread);
    spectralSpread.SetFlagA(YParameterFlagsA::Marked, true);
    SetLayout(spectralSpread.EditExtras().panelLayoutB, 1, 2, 1);

    Record& bands = records[SpectralBands];
    // The maximum equals SolvimbraSectionCascade::kMaxSections; raise both together.
    bands.SetupInt("Bands", "SpectralBands", SolvimbraHelp::Bands, 2, 100, 20, YString(), nullptr);
    bands.SetFlagA(YParameterFlagsA::Marked, true);

    DeclarePercent(records[SpectralFocus], "Focus", "SpectralFocus", SolvimbraHelp::Focus, -1.0, 1.0, 0.0);
    DeclareFrequency(records[SpectralMinFreq], "Min frequency", "SpectralMinFreq", SolvimbraHelp::SpectralMinFrequency,
                     kLog20Hz, kLog20000Hz, kLog50Hz);
    DeclarePercent(records[SpectralSaturation], "Saturation", "SpectralSaturation", SolvimbraHelp::Saturation, 0.0, 1.0,
                   0.0);
    NoUpdate(records[SpectralSaturation]);
    DeclareInvert(records[SpectralInvert], "SpectralInvert", SolvimbraHelp::SpectralInvert);

    Record& comb = records[CombEnabled];
    comb.SetupGroupHeader("Delay-based generator", SolvimbraHelp::CombGenerator, false, "CombEnabled", combEnable);
    SetLayout(comb.EditExtras().panelLayoutA, 2, 2, 2);

    DeclarePercent(records[CombSpread], "Spread", "CombSpread", SolvimbraHelp::CombSpread, 0.0, 4.0, 1.0);
    NoUpdate(records[CombSpread]);
    // Frequency ends at 2 kHz but Min frequency reaches 20 kHz, so the minimum can be set above
    // the frequency itself.
    DeclareFrequency(records[CombFreq], "Frequency", "CombFreq", SolvimbraHelp::CombFrequency, kLog20Hz, kLog2000Hz,
                     kLog100Hz);
    DeclareFrequency(records[CombMinFreq], "Min frequency", "CombMinFreq", SolvimbraHelp::CombMinFrequency, kLog20Hz,
                     kLog20000Hz, kLog50Hz);
    // Zero lies within the range, so a reader may not divide by the ratio unchecked.
    records[CombSecondaryRatio].SetupFloat("Secondary ratio", "CombSecondaryRatio", SolvimbraHelp::SecondaryRatio,
                                           "{0.01}x", nullptr, 0.0, 2.0, 1.0);
    DeclarePercent(records[CombSecondaryDepth], "Secondary depth", "CombSecondaryDepth", SolvimbraHelp::SecondaryDepth,
                   0.0, 1.0, 0.0);
    NoUpdate(records[CombSecondaryDepth]);
    DeclarePercent(records[CombSaturation], "Saturation", "CombSaturation", SolvimbraHelp::Saturation, 0.0, 1.0, 0.0);
    NoUpdate(records[CombSaturation]);
    DeclareInvert(records[CombInvert], "CombInvert", SolvimbraHelp::CombInvert);
}
} // namespace SolvimbraParameter
