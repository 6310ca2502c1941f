#pragma once

#include "gui/meters/YMeterCrestAndIntervalBars.h"
#include "gui/meters/YMeterCrestSource.h"
#include "gui/meters/YMeterLoudnessRangeSource.h"
#include "gui/meters/YMeterLoudnessSource.h"
#include "gui/meters/YMeterPeakSources.h"
#include "gui/meters/YMeterTimeGraphInterval.h"
#include "gui/meters/YMeterView.h"
#include "gui/meters/YMeterWaveformSource.h"

class YMenu;

// The views of the level and loudness meters: sample and true peak,
// waveform, loudness, loudness range and crest.
// GUI thread, except ProcessInput (audio thread, as every view).

// The help the meters panel gets for a loudness view: the module's
// documentation of loudness, then that of its modes.
YString GetLoudnessHelpText();
// The help the meters panel gets for a loudness-range view.
YString GetLoudnessRangeHelpText();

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
    void AddMenuItems(YMenu& menu) const override { AppendLoudnessMenuRows(menu, this->GetSource()); }
};

// The rows of the loudness menu for the source's state (all off without one).
void AppendLoudnessMenuRows(YMenu& menu, const YMeters::YSourceLoudnessEBU* source);

using YMeterViewLoudnessEBU = YMeterViewLoudnessMenu<YMeterViewLoudnessTarget<
    YMeterViewMT<YMeters::YSourceLoudnessEBU, YMeters::YMeterClassic, YMeters::YTimeGraphSingle>>>;

// The loudness range as a bar and a band: no menu.
using YMeterViewLoudnessRangeEBU = YMeterViewLoudnessTarget<
    YMeterViewMT<YMeters::YSourceLoudnessRangeEBU, YMeters::YMeterInterval, YMeters::YTimeGraphInterval>>;

// The true peak, meter only.
using YMeterViewTruePeak = YMeterViewM<YMeters::YSourceTransformLog1<YMeters::YSourceTruePeak>, YMeters::YMeterClassic>;

// The sample peak, bar and curve.
using YMeterViewSamplePeak = YMeterViewMT<YMeters::YSourceTransformLog1<YMeters::YSourcePeak>, YMeters::YMeterClassic,
                                          YMeters::YTimeGraphSingle>;

// The outline of the waveform, a band in the time graphs only.
class YMeterViewWaveform : public YMeterViewT<YMeters::YSourceWaveform, YMeters::YTimeGraphInterval>
{
protected:
    void ConfigureParts(Source& source, Meter& meter, TimeGraph& timeGraph) override;
};

// The crest factor with its RMS-window and pre-filter menu; its curve is a
// thinner line.
class YMeterViewCrest : public YMeterViewMT<YMeters::YSourceTransformLog2<YMeters::YSourceCrest>, YMeters::YMeterCrest,
                                            YMeters::YTimeGraphSingle>
{
public:
    static constexpr int32_t kWindowCommand = 100; // + log10 of the window in ms
    static constexpr int32_t kPrefilteringCommand = 110;

    bool OnMenuCommand(int32_t id) override;
    void AddMenuItems(YMenu& menu) const override;
    // Re-runs the source's set-up for its RMS length under the processing lock.
    void ApplyRMSLength();

protected:
    void ConfigureParts(Source& source, Meter& meter, TimeGraph& timeGraph) override;
};
