/*
 * Supplies the help texts and menus of the loudness views and the drawing set-up of the waveform
 * and crest views. Menu rows are ticked from the source's current state, and the command handlers
 * map the same ids back to its setters. A new RMS window in the crest view also needs the source
 * to be set up again, which ApplyRMSLength does under the processing lock.
 */
#include "gui/meters/YMeterLoudnessViews.h"

#include <cmath>

#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/platform/LockGuard.h"
#include "gui/meters/YMeterViewMenu.h"

namespace
{
YString MetersDocumentation(const char* key)
{
    YModule* module = GetModuleInstance();
    return module ? module->LoadDocumentation(key) : YString();
}
} // namespace

YString GetLoudnessHelpText()
{
    // The separator is added even when one of the two texts is empty.
    YString text = MetersDocumentation("FM_Loudness");
    text.AppendText("<p><p>");
    text.Append(MetersDocumentation("FM_Loudness_Modes"));
    return text;
}

YString GetLoudnessRangeHelpText()
{
    return MetersDocumentation("FM_LoudnessRange");
}

void AppendLoudnessMenuRows(YMenu& menu, const YMeters::YSourceLoudnessEBU* source)
{
    using Mode = YMeters::YSourceLoudnessEBU::Mode;
    const Mode mode = source ? source->GetMode() : Mode::Momentary;
    // The ids must match the command constants of YMeterViewLoudnessMenu: 100 plus the mode, 110
    // for the pre-filter and 111 for the maximum.
    AppendMeterMenuRows(
        menu, {{"Momentary loudness", "Uses 0.4 seconds integration window", 100, source && mode == Mode::Momentary},
               {"Short-term loudness", "Uses 3 seconds integration window", 101, source && mode == Mode::ShortTerm},
               {"Integrated loudness", "Infinite integration with gating", 102, source && mode == Mode::Integrated},
               {},
               {"Loudness prefiltering", "EBU standard prefiltering simulating human loudness perception", 110,
                source && source->GetPrefiltering()},
               {"Detect maximum", "Displays maximum instead of current loudness value", 111,
                source && source->GetDetectMaximum()}});
}

void YMeterViewWaveform::ConfigureParts(Source& /*source*/, Meter& /*meter*/, TimeGraph& timeGraph)
{
    timeGraph.SetDrawingStyle(TimeGraph::kBandDrawingStyle);
}

void YMeterViewCrest::ConfigureParts(Source& /*source*/, Meter& meter, TimeGraph& timeGraph)
{
    timeGraph.SetDrawingStyle(TimeGraph::kThinLineDrawingStyle);
    // The two range flags are switched as a pair, so that only the three-colour display with the
    // bounds below is on.
    meter.twoColorRanges = false;
    meter.threeColorRanges = true;
    meter.bandBound1 = 0.75;
    meter.bandBound2 = 0.85;
}

bool YMeterViewCrest::OnMenuCommand(int32_t id)
{
    Source* source = GetSource();
    if (id == kPrefilteringCommand)
    {
        if (source)
            source->SetPrefiltering(!source->GetPrefiltering());
        // A known id counts as handled even without a source, so the caller does not look further.
        return true;
    }
    if (id < kWindowCommand || id > kWindowCommand + 9)
        return false;
    if (source)
    {
        // Each id is a factor of ten: 102 gives 10² × 0.001 = 0.1 s.
        source->SetRMSLength(std::pow(10.0, id - kWindowCommand) * 0.001);
        ApplyRMSLength();
    }
    return true;
}

void YMeterViewCrest::ApplyRMSLength()
{
    Source* source = GetSource();
    if (!source)
        return;
    YMeters* block = source->GetBlock();
    // Set-up changes state that the audio thread measures with, hence the lock. A source without a
    // block has no synchronizer to offer, and the guard is given null.
    LockGuardOptional lock(block ? block->GetProcessingSynchronizer() : nullptr);
    // The source's own channel count and rate are passed back, so the RMS length is the only input
    // that differs.
    source->SetChannelsAndSampleRate(source->GetChannelCount(), source->GetRate());
}

void YMeterViewCrest::AddMenuItems(YMenu& menu) const
{
    const Source* source = GetSource();
    const double length = source ? source->GetRMSLength() : 0.0;
    // With so small a tolerance this is in effect an exact match: 0.1 ticks the third row, 0.05
    // ticks none. The 0.0 used without a source matches no row either.
    auto windowIs = [length](double seconds) { return std::fabs(length - seconds) <= 1e-20; };
    AppendMeterMenuRows(menu,
                        {{"1ms windows", "Extremely short RMS window", 100, windowIs(0.001)},
                         {"10ms windows", "Short RMS window", 101, windowIs(0.01)},
                         {"100ms windows", "Medium RMS window", 102, windowIs(0.1)},
                         {"1000ms windows", "Long RMS window", 103, windowIs(1.0)},
                         {},
                         {"Loudness prefiltering", "EBU standard prefiltering simulating human loudness perception",
                          110, source && source->GetPrefiltering()}});
}
