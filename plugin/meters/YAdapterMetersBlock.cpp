#include "plugin/meters/YAdapterMetersBlock.h"

#include <algorithm>

#include "framework/platform/YStoreContext.h"
#include "gui/control/YControl.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YSettingsAccess.h"

namespace
{
// Gain reports of blocks up to this long fit even before set-up says more.
constexpr int32_t kLeastReportLength = 4096;
} // namespace

YAdapterMetersBlock::YAdapterMetersBlock(YAudioPlugin* owner) : owner_(owner)
{
    // The output is always measured, so its pitch can set the time scale.
    block_.SetDetectionAvailable(true);
    SetMaximumBlockSize(kLeastReportLength);
}

YAdapterMetersBlock::~YAdapterMetersBlock()
{
    DestroyPanel();
}

void YAdapterMetersBlock::SizeGainReports(GainReports& reports, size_t length)
{
    for (std::vector<float>& report : reports)
        if (report.size() < length)
            report.assign(length, 1.0f);
}

void YAdapterMetersBlock::SetMaximumBlockSize(int32_t maximumBlock)
{
    const int32_t length = std::max(maximumBlock, kLeastReportLength);
    gainReportLength_.store(length, std::memory_order_relaxed);
    if (GainReports* reports = gainReports_.Get())
        SizeGainReports(*reports, size_t(length));
}

void YAdapterMetersBlock::PrepareGainReports()
{
    if (gainReports_.IsPublished())
        return;
    // A set-up, which sizes them, holds the editor lock: none meets this half-way.
    YSettingsRead editor(owner_);
    auto reports = std::make_unique<GainReports>();
    SizeGainReports(*reports, size_t(gainReportLength_.load(std::memory_order_relaxed)));
    gainReports_.Publish(std::move(reports));
}

void YAdapterMetersBlock::SetChannelsAndSampleRate(int32_t channels, double sampleRate)
{
    if (owner_)
    {
        SetMaximumBlockSize(owner_->GetMaximumBlockSize());
        block_.SetMaximumBlockSize(std::max(owner_->GetMaximumBlockSize(), kLeastReportLength));
    }
    block_.SetChannelsAndSampleRate(channels, sampleRate);
}

void YAdapterMetersBlock::Reset()
{
    block_.Reset();
}

void YAdapterMetersBlock::ResetMeasurement()
{
    block_.RefreshParts();
}

void YAdapterMetersBlock::Refresh()
{
    {
        // A host's save reads these settings under the editor lock, and a
        // host's set-up (a state load's reset) changes the sample rate and
        // channels that applying them reads.
        YSettingsRead editor(owner_);
        block_.ApplyLoadedSettings();
        if (block_.IsPanelCreated() && settingsToApply_.exchange(false, std::memory_order_acq_rel))
            block_.ApplySettings();
    }
    // A hidden panel (a closed tab, a zero-sized host) is not fed.
    if (block_.IsPanelCreated())
        if (const YControl* host = block_.GetHost())
            block_.SetHostShown(host->IsShown());
    block_.ProcessUpdate();
}

void YAdapterMetersBlock::Feed(const float* const* channels, int32_t count)
{
    if (channels && channels[0])
        block_.ProcessDetection(channels[0], count);
}

YMeterFeed* YAdapterMetersBlock::GetView(YMeterView view) noexcept
{
    switch (view)
    {
    case YMeterView::OutputPeak:
        return &outputPeakFeed_;
    case YMeterView::OutputWaveform:
        return &outputWaveformFeed_;
    case YMeterView::TruePeak:
        return &truePeakFeed_;
    case YMeterView::Loudness:
        return &loudnessFeed_;
    case YMeterView::LoudnessRange:
        return &loudnessRangeFeed_;
    case YMeterView::Crest:
        return &crestFeed_;
    case YMeterView::StereoWidth:
        return &stereoFeed_;
    case YMeterView::MidPeak:
        return &midFeed_;
    case YMeterView::SidePeak:
        return &sideFeed_;
    case YMeterView::GainReduction:
        return &gainReductionFeed_;
    case YMeterView::Gain:
        return &gainFeed_;
    case YMeterView::LevelDetector:
        return &levelDetectorFeed_;
    default:
        return nullptr;
    }
}

float* YAdapterMetersBlock::GetGainReportBuffer(int32_t channel) noexcept
{
    GainReports* reports = gainReports_.Get();
    if (!reports || channel < 0 || channel >= YMeters::kMaxShownChannels)
        return nullptr;
    return (*reports)[size_t(channel)].data();
}

int32_t YAdapterMetersBlock::GetGainReportLength() const noexcept
{
    const GainReports* reports = gainReports_.Get();
    return reports ? int32_t(reports->front().size()) : 0;
}

void YAdapterMetersBlock::StoreSettings(const YStoreContext& context)
{
    block_.Store(context);
    if (context.IsLoading())
        settingsToApply_ = true;
}

void YAdapterMetersBlock::Attach(YMeters::YView& view, const char* name, const char* longName, const char* groupPath)
{
    view.CreateParts(name, longName ? YString(longName) : YString());
    view.AttachToMeters(block_);
    view.SetGroupPath(groupPath);
}

void YAdapterMetersBlock::BuildPanel(YControl& host, YSynchronizer* processingLock, const Selection& selection)
{
    DestroyPanel();
    PrepareGainReports();
    block_.SetProcessingSynchronizer(processingLock);
    block_.CreatePanel(host, YSide::Left);
    SetScreenHosts(&host, &host);
    if (selection.outputPeak)
        Attach(outputPeak_, "Out", "Output", "Global,Peak meter");
    if (selection.outputWaveform)
        Attach(outputWaveform_, "Output waveform", nullptr, "Global,Waveform");
    if (selection.truePeak)
        Attach(truePeak_, "True", "True peak", "");
    if (selection.midSide)
    {
        midSide_.CreatePartsAndAttach(block_, "M", "S", "Output Mid", "Output Side");
        midSide_.SetGroupPath("Global,Stereo");
    }
    if (selection.stereoWidth)
        Attach(stereo_, "Width", "Output width", "Global,Stereo");
    if (selection.loudness)
        Attach(loudness_, "LU", "Output loudness", "Global,Loudness");
    if (selection.loudnessRange)
        Attach(loudnessRange_, "LU-R", "Output loudness range", "Global,Loudness");
    if (selection.crest)
        Attach(crest_, "Crest", "Output crest", "Global,Loudness");
    if (selection.gainReduction)
        Attach(gainReduction_, "R", "Gain reduction", "Global,Gain reduction");
    if (selection.gain)
    {
        gain_.SetRange(selection.gainLow, selection.gainHigh);
        Attach(gain_, "G", "Gain", "Global,Gain");
    }
    if (selection.saturation)
        Attach(saturation_, "S", "Saturation", "Global");
    if (selection.levelDetector)
        Attach(levelDetector_, "Level detector ", nullptr, "Global,Level detector");
    AppendLoudnessHelp(host, selection);
    block_.FinishPanel();
}

void YAdapterMetersBlock::AppendLoudnessHelp(YControl& host, const Selection& selection)
{
    YString help = host.GetHelp();
    auto append = [&help](const YString& text)
    {
        if (!help.IsEmpty())
            help.AppendText("<p><p>");
        help.Append(text);
    };
    if (selection.loudness)
        append(GetLoudnessHelpText());
    if (selection.loudnessRange)
        append(GetLoudnessRangeHelpText());
    if (selection.loudness || selection.loudnessRange)
        host.SetHelp(help);
}

std::array<YMeters::YView*, 12> YAdapterMetersBlock::Views() noexcept
{
    return {&outputPeak_,    &outputWaveform_, &truePeak_,      &midSide_, &stereo_,        &loudness_,
            &loudnessRange_, &crest_,          &gainReduction_, &gain_,    &levelDetector_, &saturation_};
}

bool YAdapterMetersBlock::IsPanelShown() const noexcept
{
    const YControl* host = block_.GetHost();
    return block_.IsPanelCreated() && host && host->IsShown();
}

void YAdapterMetersBlock::SetScreenHosts(YControl* editScreen, YControl* easyScreen) noexcept
{
    editScreenHost_ = editScreen;
    easyScreenHost_ = easyScreen;
}

void YAdapterMetersBlock::ShowInEditMode(bool editMode)
{
    block_.SetHost(editMode ? editScreenHost_.Get() : easyScreenHost_.Get());
}

void YAdapterMetersBlock::DestroyPanel()
{
    block_.DestroyPanel();
    for (YMeters::YView* view : Views())
        view->Detach();
}
