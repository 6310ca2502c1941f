#include "gui/meters/YMeters.h"

#include <algorithm>
#include <cmath>

#include "framework/core/YSynchronizer.h"
#include "framework/platform/LockGuard.h"
#include "framework/platform/YStoreContext.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/meters/YMeterSource.h"
#include "gui/meters/YMeterTimeGraph.h"
#include "gui/meters/YMeterTimeGraphMarker.h"
#include "gui/meters/YMetersTimeGraphSettings.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSpacer.h"

YMeters::YMeters() : positionMarker_(std::make_unique<TimeGraphPosGraphType>()) {}

YMeters::~YMeters()
{
    settingsWindow_.reset();
    ClosePopup();
    DeleteParts();
}

int32_t YMeters::ComputeSamplesPerPixel(double rate, double secondsPerPixel) noexcept
{
    const double samples = rate * secondsPerPixel;
    if (!(samples < 2147483647.0))
        return samples > 0.0 ? 2147483647 : 1;
    const double whole = std::floor(samples);
    const int32_t nearest = int32_t(whole) + (samples - whole >= 0.5 ? 1 : 0);
    return std::max(1, nearest);
}

void YMeters::SetSecondsPerPixel(double seconds) noexcept
{
    secondsPerPixel_.store(seconds, std::memory_order_relaxed);
    samplesPerPixel_.store(ComputeSamplesPerPixel(sampleRate_, seconds), std::memory_order_relaxed);
}

// --- Set-up -------------------------------------------------------------------------

void YMeters::SetChannelsAndSampleRate(int32_t channels, double rate)
{
    channels_ = std::max(0, channels);
    firstShownChannel_ = std::max(0, std::min(firstShownChannel_, channels_ - kMaxShownChannels));
    shownChannels_ = std::min(channels_, kMaxShownChannels);
    SetSampleRate(rate);
}

void YMeters::SetSampleRate(double rate)
{
    sampleRate_ = rate;
    samplesPerPixel_.store(ComputeSamplesPerPixel(rate, GetSecondsPerPixel()), std::memory_order_relaxed);
    DistributeChannels();
    timeScaleDetector_.SetSampleRate(rate);
    InvalidatePanels();
}

void YMeters::DistributeChannels()
{
    for (const auto& source : sources_)
        source->SetChannelsAndSampleRate(shownChannels_, sampleRate_);
    for (const auto& meter : meters_)
        meter->SetChannelsAndSampleRate(shownChannels_, sampleRate_);
    for (const auto& timeGraph : timeGraphs_)
        timeGraph->SetChannelsAndSampleRate(shownChannels_, sampleRate_);
}

void YMeters::Reset()
{
    for (const auto& source : sources_)
        source->Reset();
    for (const auto& meter : meters_)
        meter->Reset();
    InvalidatePanels();
}

// --- Parts ----------------------------------------------------------------------------

YMeters::YSource& YMeters::AddSource(std::unique_ptr<YSource> source)
{
    source->SetBlock(this);
    sources_.push_back(std::move(source));
    return *sources_.back();
}

YMeters::YMeter& YMeters::AddMeter(std::unique_ptr<YMeter> meter)
{
    meter->SetBlock(this);
    meters_.push_back(std::move(meter));
    YMeter& added = *meters_.back();
    added.SetChannelsAndSampleRate(shownChannels_, sampleRate_);
    if (YControl* container = panel_.GetMetersPage())
        if (YControl* control = added.CreateControl(*container))
        {
            AddMeterColumnControl(*control);
            AddMeterColumnControl(container->Make<YSpacer>("spacer", YSize{0, 0}));
        }
    return added;
}

int32_t YMeters::AddTimeGraph(std::unique_ptr<YTimeGraph> timeGraph)
{
    timeGraph->SetBlock(this);
    timeGraphs_.push_back(std::move(timeGraph));
    return int32_t(timeGraphs_.size()) - 1;
}

YControl* YMeters::GetMetersContainer() const noexcept
{
    return panel_.GetMetersPage();
}

YControl& YMeters::AddMeterColumnControl(YControl& control)
{
    panel_.AddMeterColumn(control);
    return control;
}

void YMeters::DeleteParts() noexcept
{
    meters_.clear();
    timeGraphs_.clear();
    sources_.clear();
}

// --- Feed tests -------------------------------------------------------------------------

bool YMeters::IsActive() const noexcept
{
    return IsPanelCreated() && !IsFrozen() && IsEnabled() &&
           (hostShown_.load(std::memory_order_relaxed) || popup_.IsOpen());
}

bool YMeters::IsViewProcessed(const YMeterBase& meter) const noexcept
{
    if (!IsActive())
        return false;
    if (GetMode() == Mode::TimeGraphView && hasHost_.load(std::memory_order_relaxed))
        return false;
    return meter.IsViewVisible();
}

bool YMeters::IsTimeGraphProcessed(const YMeterBase& timeGraph) const noexcept
{
    if (!IsActive())
        return false;
    if (GetProcessHiddenGraphs())
        return true;
    if (GetMode() == Mode::MeterView && hasHost_.load(std::memory_order_relaxed))
        return false;
    return timeGraph.IsShown() && timeGraph.IsViewVisible();
}

// --- Panel --------------------------------------------------------------------------------

void YMeters::CreatePanel(YControl& host, YSide side)
{
    invalidator_.SetControl(&host);
    host_ = &host;
    hasHost_.store(true, std::memory_order_relaxed);
    panel_.BuildPages(host, side, barDisplay_.horizontal);
    panel_.SwitchPages(host, CreateTimeGraphEditor(host), IsEnabled(), GetMode() == Mode::TimeGraphView);
    GetAxis(0).SetType(YAxisRendererLevelGeneralizedType::Decibels);
    ApplyAxes();
    panel_.BuildButtons(side);
}

void YMeters::FinishPanel()
{
    DistributeChannels();
    panelCreated_.store(true, std::memory_order_release);
    std::stable_sort(timeGraphs_.begin(), timeGraphs_.end(),
                     [](const auto& a, const auto& b) { return a->GetOrder() < b->GetOrder(); });
    if (YGraphEditor* editor = GetTimeGraphEditor())
    {
        positionMarker_->SetEditable(false);
        editor->AddGraph(*positionMarker_, true);
        for (const auto& timeGraph : timeGraphs_)
            timeGraph->AttachToEditor(*editor);
    }
    YXMLItem kept{"Meters"};
    if (settingsKeeper_.TakeKept(kept))
    {
        ExchangeSettings(YStoreContext{false, &kept});
        ApplySettings();
    }
    RefreshParts();
}

void YMeters::DestroyPanel()
{
    // The settings window points at the parts and the "Meters" container.
    settingsWindow_.reset();
    invalidator_.SetControl(nullptr);
    if (IsPanelCreated())
    {
        YXMLItem kept{"Meters"};
        ExchangeSettings(YStoreContext{true, &kept});
        settingsKeeper_.KeepAtPanelEnd(kept);
    }
    LockGuardOptional lock(synchronizer_);
    panelCreated_.store(false, std::memory_order_relaxed);
    hasHost_.store(false, std::memory_order_relaxed);
    ClosePopup();
    // No graph is painted any more: the detection stops.
    timeGraphWidth_.store(0, std::memory_order_relaxed);
    if (YGraphEditor* editor = GetTimeGraphEditor())
        editor->RemoveAllGraphs(false);
    panel_.Forget();
    host_ = nullptr;
    DeleteParts();
}

void YMeters::SetHost(YControl* host)
{
    YControl* current = host_;
    if (!IsPanelCreated() || !host || !current || host == current)
        return;
    if (!popup_.GetWindow())
    {
        current->MoveChildrenTo(host, true);
        invalidator_.SetControl(host);
    }
    host_ = host;
}

void YMeters::ApplySettings()
{
    ApplyMode();
    ApplyAxes();
    samplesPerPixel_.store(ComputeSamplesPerPixel(sampleRate_, GetSecondsPerPixel()), std::memory_order_relaxed);
    RefreshParts();
}

void YMeters::ApplyMode()
{
    const bool enabled = IsEnabled();
    const bool timeGraphView = GetMode() == Mode::TimeGraphView;
    if (enabled && timeGraphView && panel_.HasPageSwitch() && host_ && !GetProcessHiddenGraphs())
    {
        LockGuardOptional lock(synchronizer_);
        SetSourceStaticPositions();
    }
    panel_.ShowMode(enabled, timeGraphView, host_.Get() != nullptr);
    if (YControl* host = host_)
        host->Update();
}

void YMeters::RefreshParts()
{
    if (!panel_.GetMetersPage())
        return;
    for (const auto& meter : meters_)
        meter->UpdateControl();
    for (const auto& timeGraph : timeGraphs_)
        timeGraph->UpdateGraphSettings();
    if (YControl* host = host_)
        host->Update();
}

void YMeters::ProcessUpdate()
{
    if (!IsActive())
        return;
    const bool hasHost = host_.Get() != nullptr;
    const bool newData = newData_.exchange(false, std::memory_order_relaxed);
    bool changed = false;
    if (!hasHost || GetMode() == Mode::MeterView)
        for (const auto& meter : meters_)
            changed |= meter->UpdateDisplay();
    if (!hasHost || GetMode() == Mode::TimeGraphView)
    {
        for (const auto& timeGraph : timeGraphs_)
            timeGraph->Update();
        changed |= newData;
    }
    // Nothing new to show: an idle editor paints nothing.
    if (changed)
        InvalidatePanels();
}

void YMeters::InvalidatePanels()
{
    invalidator_.InvalidateAll();
}

void YMeters::ResetTimeGraphs()
{
    {
        LockGuardOptional lock(synchronizer_);
        for (const auto& source : sources_)
            source->SetStaticPosition(0);
        for (const auto& timeGraph : timeGraphs_)
            timeGraph->ClearHistory();
    }
    InvalidatePanels();
}

void YMeters::OnTimeStep(int32_t step)
{
    double seconds = GetSecondsPerPixel() * std::pow(0.75, step);
    seconds = std::max(1e-6, std::min(1.0, seconds));
    SetSecondsPerPixel(seconds);
}
