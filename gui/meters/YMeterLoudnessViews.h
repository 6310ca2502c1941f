#pragma once

#include "gui/meters/YMeterCrestAndIntervalBars.h"
#include "gui/meters/YMeterCrestSource.h"
#include "gui/meters/YMeterLoudnessRangeSource.h"
#include "gui/meters/YMeterLoudnessSource.h"
#include "gui/meters/YMeterPeakSources.h"
#include "gui/meters/YMeterView.h"

class YMenu;

// The views of the loudness, loudness-range, crest and true-peak meters.
// They stand on the meter-only view; the loudness, range and crest views
// gain their time graph by taking the meter-and-time-graph view as base
// (ViewBase), which leaves their bars and menus as they are.
// GUI thread, except ProcessInput (audio thread, as every view).

// Three-colour bars marking the band from −1 LU to +1 LU around the target.
template <class ViewBase>
class YMeterViewLoudnessTarget : public ViewBase
{
public:
    using typename ViewBase::Meter;
    using typename ViewBase::Source;
    using typename ViewBase::TimeGraph;

    static void SetTargetBand(Meter& meter)
    {
        meter.bandBound1 = BandPosition(-1.0);
        meter.bandBound2 = BandPosition(1.0);
    }

protected:
    void ConfigureParts(Source& /*source*/, Meter& meter, TimeGraph& /*timeGraph*/) override
    {
        meter.twoColorRanges = false;
        meter.threeColorRanges = true;
        SetTargetBand(meter);
    }

private:
    static double BandPosition(double loudness)
    {
        const double position = Source::ToPosition(loudness);
        return position < 0.0 ? 0.0 : position > 1.0 ? 1.0 : position;
    }
};

// The EBU loudness view's menu: the mode, the pre-filter and the maximum.
template <class ViewBase>
class YMeterViewLoudnessMenu : public ViewBase
{
public:
    using Mode = YMeters::YSourceLoudnessEBU::Mode;
    static constexpr int32_t kModeCommand = 100; // + mode
    static constexpr int32_t kPrefilteringCommand = 110;
    static constexpr int32_t kDetectMaximumCommand = 111;

    bool OnMenuCommand(int32_t id) override
    {
        if (id < kModeCommand)
            return false;
        YMeters::YSourceLoudnessEBU* source = this->GetSource();
        if (!source)
            return true;
        if (id == kPrefilteringCommand)
            source->SetPrefiltering(!source->GetPrefiltering());
        else if (id == kDetectMaximumCommand)
            source->SetDetectMaximum(!source->GetDetectMaximum());
        else if (id - kModeCommand <= int32_t(Mode::Integrated))
            source->SetMode(Mode(id - kModeCommand));
        return true;
    }
    void AddMenuItems(YMenu& menu) const { AppendLoudnessMenuRows(menu, this->GetSource()); }
};

// The rows of the loudness menu for the source's state (all off without one).
void AppendLoudnessMenuRows(YMenu& menu, const YMeters::YSourceLoudnessEBU* source);

using YMeterViewLoudnessEBU =
    YMeterViewLoudnessMenu<YMeterViewLoudnessTarget<YMeterViewM<YMeters::YSourceLoudnessEBU, YMeters::YMeterClassic>>>;

// The loudness range: no menu.
using YMeterViewLoudnessRangeEBU =
    YMeterViewLoudnessTarget<YMeterViewM<YMeters::YSourceLoudnessRangeEBU, YMeters::YMeterInterval>>;

// The true peak, meter only.
using YMeterViewTruePeak = YMeterViewM<YMeters::YSourceTransformLog1<YMeters::YSourceTruePeak>, YMeters::YMeterClassic>;

// The crest factor with its RMS-window and pre-filter menu.
class YMeterViewCrest : public YMeterViewM<YMeters::YSourceTransformLog2<YMeters::YSourceCrest>, YMeters::YMeterCrest>
{
public:
    static constexpr int32_t kWindowCommand = 100; // + log10 of the window in ms
    static constexpr int32_t kPrefilteringCommand = 110;

    bool OnMenuCommand(int32_t id) override;
    void AddMenuItems(YMenu& menu) const;
    // Re-runs the source's set-up for its RMS length under the processing lock.
    void ApplyRMSLength();

protected:
    void ConfigureParts(Source& source, Meter& meter, TimeGraph& timeGraph) override;
};
