/*
 * Builds the meters panel, hands rate and channels to its sources, meters and time graphs, and
 * moves their settings in and out of storage. A panel's life runs CreatePanel, then the Add calls,
 * then FinishPanel, which publishes it to the audio thread, and at last DestroyPanel, which saves
 * the settings before the parts go. While it lives, ProcessUpdate pulls new values into the
 * visible page, and ApplyMode selects the page from the enabled flag and the mode. Settings loaded
 * in between wait under keptMutex_ until the panel's own thread takes them.
 */
#include "gui/meters/YMeters.h"

#include <algorithm>
#include <cmath>

#include "framework/core/YSynchronizer.h"
#include "framework/core/YTranslation.h"
#include "framework/dsp/YPitchDetectorFFT.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/LockGuard.h"
#include "framework/platform/YStoreContext.h"
#include "gui/control/YWindow.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/control/layout/YLayoutSwitch.h"
#include "gui/graphs/YAxisRendererLevelGeneralized.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/meters/YMeterSource.h"
#include "gui/meters/YMeterTimeGraph.h"
#include "gui/meters/YMeterTimeGraphMarker.h"
#include "gui/meters/YMetersTimeGraphSettings.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSpacer.h"

namespace
{
// Stands in for a missing SecondsPerPixel entry on load and is left out on save, so changing it
// changes what settings stored without the entry mean. At 48000 Hz it gives 240 samples per pixel.
constexpr double kDefaultSecondsPerPixel = 0.005;

// The child element of a part: the kind letter and the part's key.
YString ChildKey(const char* kind, const YString& name)
{
    // The kind letter keeps a meter and a time graph of the same name apart: "Peak" becomes
    // "MPeak" for the one and "TPeak" for the other.
    YString key(kind);
    key.Append(YMeters::PartKey(name));
    return key;
}

YContent IconContent(const char* icon)
{
    YContent content;
    YContentData::ForChange(content).SetStdIcon(int32_t(ParseStdIconName(icon)));
    return content;
}
} // namespace

// The position marker belongs to the block and not to the parts, so it outlives a panel:
// FinishPanel adds it to the editor and DestroyPanel takes it out again.
YMeters::YMeters() : positionMarker_(std::make_unique<TimeGraphPosGraphType>()) {}

YMeters::~YMeters()
{
    // The window and the popup go before the parts, since both can still refer to what the panel
    // shows.
    settingsWindow_.reset();
    ClosePopup();
    DeleteParts();
}

const YEnumNameTable& YMeters::AxisTypeNames()
{
    return GetEnumNameTable<kAxisRendererLevelGeneralizedTypeNames>();
}

// Rounds to the nearest whole number, halves up: 44100 Hz at 0.005 s gives 220.5 and so 221.
// Results below 1, such as those of a rate of 0 before set-up, become 1, so a pixel covers at
// least one sample.
int32_t YMeters::ComputeSamplesPerPixel(double rate, double secondsPerPixel) noexcept
{
    const double samples = rate * secondsPerPixel;
    // Written as a negated less-than so that NaN enters this branch too. NaN then fails the test
    // against 0 and gives 1, while infinity and other oversized products give the largest int32_t.
    // Without the branch the conversion below would be undefined for them.
    if (!(samples < 2147483647.0))
        return samples > 0.0 ? 2147483647 : 1;
    const double whole = std::floor(samples);
    // Adding the half step after the conversion cannot overflow: the product is below 2147483647,
    // so its floor is at most 2147483646.
    const int32_t nearest = int32_t(whole) + (samples - whole >= 0.5 ? 1 : 0);
    return std::max(1, nearest);
}

void YMeters::SetSecondsPerPixel(double seconds) noexcept
{
    // The two atomics are stored one after the other, so another thread may briefly see the new
    // time scale with the old samples per pixel.
    secondsPerPixel_.store(seconds, std::memory_order_relaxed);
    samplesPerPixel_.store(ComputeSamplesPerPixel(sampleRate_, seconds), std::memory_order_relaxed);
}

// --- Set-up -------------------------------------------------------------------------

void YMeters::SetChannelsAndSampleRate(int32_t channels, double rate)
{
    channels_ = std::max(0, channels);
    // Keeps the window of shown channels inside the available ones. With 12 channels and at most 8
    // shown, the first can be 4 at most; with 2 channels the difference is −6 and the outer
    // maximum makes it 0.
    firstShownChannel_ = std::max(0, std::min(firstShownChannel_, channels_ - kMaxShownChannels));
    shownChannels_ = std::min(channels_, kMaxShownChannels);
    SetSampleRate(rate);
}

void YMeters::SetSampleRate(double rate)
{
    // The rate is stored first because DistributeChannels passes on the member, not the argument.
    sampleRate_ = rate;
    samplesPerPixel_.store(ComputeSamplesPerPixel(rate, GetSecondsPerPixel()), std::memory_order_relaxed);
    DistributeChannels();
    // The detector may not exist, as it is built when detection is first switched on. The acquire
    // load pairs with its publication from another thread, so a non-null pointer leads to a
    // constructed object.
    if (YPitchDetectorFFT* detector = pitchDetector_.load(std::memory_order_acquire))
        ConfigurePitchDetector(*detector, rate);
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
    // A source gets its block here but no channels or rate yet; FinishPanel hands those out
    // through DistributeChannels before the feed starts.
    source->SetBlock(this);
    sources_.push_back(std::move(source));
    return *sources_.back();
}

YMeters::YMeter& YMeters::AddMeter(std::unique_ptr<YMeter> meter)
{
    meter->SetBlock(this);
    meters_.push_back(std::move(meter));
    // Refers to the meter itself and not to the vector's slot, so it stays valid when later
    // additions make the vector grow.
    YMeter& added = *meters_.back();
    // Unlike a source, a meter learns its channels at once, so that they are known when
    // CreateControl runs below.
    added.SetChannelsAndSampleRate(shownChannels_, sampleRate_);
    if (YControl* container = metersPage_)
        if (YControl* control = added.CreateControl(*container))
        {
            // Each bar is followed by a spacer. A meter that creates no control adds neither, so
            // it leaves no empty gap.
            AddMeterColumnControl(*control);
            AddMeterColumnControl(container->Make<YSpacer>("spacer", YSize{0, 0}));
        }
    return added;
}

int32_t YMeters::AddTimeGraph(std::unique_ptr<YTimeGraph> timeGraph)
{
    timeGraph->SetBlock(this);
    timeGraphs_.push_back(std::move(timeGraph));
    // The index holds until FinishPanel, which sorts the time graphs by their order value and may
    // move this one.
    return int32_t(timeGraphs_.size()) - 1;
}

YControl* YMeters::GetMetersContainer() const noexcept
{
    return metersPage_;
}

YControl& YMeters::AddMeterColumnControl(YControl& control)
{
    if (metersLayout_)
        metersLayout_->Add(control);
    return control;
}

void YMeters::DeleteParts() noexcept
{
    // Sources go last, so no meter or time graph outlives them. With a panel alive, the caller
    // must hold the processing lock, as DestroyPanel does.
    meters_.clear();
    timeGraphs_.clear();
    sources_.clear();
}

// --- Feed tests -------------------------------------------------------------------------

bool YMeters::IsActive() const noexcept
{
    // An open popup keeps the feed running when the host is hidden, because the meters are then
    // shown in the popup.
    return IsPanelCreated() && !IsFrozen() && IsEnabled() &&
           (hostShown_.load(std::memory_order_relaxed) || popupOpen_.load(std::memory_order_relaxed));
}

bool YMeters::IsViewProcessed(const YMeterBase& meter) const noexcept
{
    if (!IsActive())
        return false;
    // The page hides the bars only while there is a host; without one, both kinds of view are fed
    // whatever the mode. The atomic hasHost_ is read because host_ itself belongs to the GUI
    // thread.
    if (GetMode() == Mode::TimeGraphView && hasHost_.load(std::memory_order_relaxed))
        return false;
    return meter.IsViewVisible();
}

bool YMeters::IsTimeGraphProcessed(const YMeterBase& timeGraph) const noexcept
{
    if (!IsActive())
        return false;
    // Comes before the mode and visibility tests so that hidden graphs keep gathering history.
    // Disabling or freezing still stops them, through IsActive above.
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
    const bool vertical = side == YSide::Left || side == YSide::Right;
    YContainer& controls = host.Make<YContainer>("Controls");
    host.MakeLayout<YLayoutSide>(side).Add(controls);
    controls_ = &controls;
    // Buttons on the left or right side stack in a column, those on the top or bottom in a row.
    if (vertical)
        buttonLayout_ = &controls.MakeLayout<YLayoutVertical>();
    else
        buttonLayout_ = &controls.MakeLayout<YLayoutHorizontal>();

    YContainer& disabled = host.Make<YContainer>("Disabled");
    YContainer& meters = host.Make<YContainer>("Meters");
    if (horizontal_)
        metersLayout_ = &meters.MakeLayout<YLayoutVertical>();
    else
        metersLayout_ = &meters.MakeLayout<YLayoutHorizontal>();
    disabledPage_ = &disabled;
    metersPage_ = &meters;
    // The editor has to exist before the switch layout, which takes it as one of its three pages.
    CreateTimeGraphEditor(host);
    YGraphEditor& editor = *GetTimeGraphEditor();
    switchLayout_ = &host.MakeLayout<YLayoutSwitch>();
    switchLayout_->Add(meters);
    switchLayout_->Add(editor);
    switchLayout_->Add(disabled);
    const bool timeGraphView = GetMode() == Mode::TimeGraphView;
    // The three conditions exclude one another, so exactly one page starts visible: meters, editor
    // or disabled.
    meters.SetVisible(IsEnabled() && !timeGraphView);
    editor.SetVisible(IsEnabled() && timeGraphView);
    disabled.SetVisible(!IsEnabled());
    // A starting type for the left axis; settings applied later in FinishPanel replace it if they
    // name an Axis1.
    GetAxis(0).SetType(YAxisRendererLevelGeneralizedType::Decibels);
    ApplyAxes();
    CreateButtons(vertical);
}

void YMeters::CreateButtons(bool vertical)
{
    YControl* controls = controls_;
    if (!controls || !buttonLayout_)
        return;
    auto add = [&](const char* name, const char* icon, const char* help) -> YButton&
    {
        YButton& button = controls->Make<YButton>(name, IconContent(icon));
        const YPoint ratio = button.GetLayoutRatio();
        // Zeroes the ratio along the stacking direction, y in a column and x in a row, and keeps
        // the button's own ratio across it.
        button.SetLayoutRatio(vertical ? YPoint{ratio.x, 0} : YPoint{0, ratio.y});
        if (help)
            button.SetHelp(YTranslate(help));
        buttonLayout_->Add(button);
        return button;
    };
    using Action = void (*)(YMeters&);
    // An Action is a plain function pointer, so the lambdas passed in capture nothing and reach
    // the block through their argument.
    auto handle = [this](YButton& button, Action action)
    { button.GetPressEvent().AddHandler(this, [this, action](const YOnClickParams&) { action(*this); }); };
    auto addSwitch = [&](const char* name, const char* icon, const char* help, bool& byte, bool value,
                         Action action) -> YButton&
    {
        YButton& button = add(name, icon, help);
        // The byte takes the current state before the button is linked to it, so the button starts
        // in the right position. The actions then read the same byte as the newly chosen state.
        byte = value;
        button.SetSwitchable(true);
        button.SetSwitchedLink(YBoolLink::To(byte));
        handle(button, action);
        return button;
    };
    auto addPush = [&](const char* name, const char* icon, const char* help, Action action) -> YButton&
    {
        YButton& button = add(name, icon, help);
        handle(button, action);
        return button;
    };
    const bool timeGraphView = GetMode() == Mode::TimeGraphView;
    YButton& timeGraphSwitch = addSwitch("TimeGraphSwitch", "analyse",
                                         "<name><img icon=analyse> button</name> switches between metering view and "
                                         "time graphs.",
                                         modeByte_, timeGraphView,
                                         [](YMeters& meters)
                                         {
                                             // The mode must be set before ApplyMode, which reads
                                             // it back to choose the page. The Enable button keeps
                                             // the same order.
                                             meters.SetMode(meters.modeByte_ ? Mode::TimeGraphView : Mode::MeterView);
                                             meters.ApplyMode();
                                         });
    timeGraphSwitch.SetSwitchedContent(IconContent("signal"));
    timeGraphSwitch_ = &timeGraphSwitch;
    if (timeGraphButtons_)
    {
        timePlus_ = &addPush("TimePlus", "plus", "<name><img icon=plus> button</name> increases time-graph speed.",
                             [](YMeters& meters) { meters.OnTimeStep(1); });
        timeMinus_ = &addPush("TimeMinus", "minus", "<name><img icon=minus> button</name> decreases time-graph speed.",
                              [](YMeters& meters) { meters.OnTimeStep(-1); });
        if (staticModeAvailable_)
            staticModeButton_ = &addSwitch("StaticMode", "rewindright",
                                           "<name><img icon=rewindright> button</name> enables or disables the "
                                           "time-graph static mode.",
                                           staticByte_, IsTimeGraphStatic(),
                                           [](YMeters& meters)
                                           {
                                               meters.SetTimeGraphStatic(meters.staticByte_);
                                               meters.ResetTimeGraphs();
                                           });
        YButton& settings = addPush("TimeGraphSettings", "menu",
                                    "<name><img icon=menu> button</name> displays time graph settings. In this window "
                                    "you can control which graphs are displayed, speed and other relevant "
                                    "parameters.",
                                    [](YMeters& meters) { meters.OpenTimeGraphSettings(); });
        // Set here for the state at creation; ApplyMode repeats it for this and the other
        // time-graph buttons whenever the view or the enabled flag changes.
        settings.SetEnabled(IsEnabled() && timeGraphView);
        settings.generateDocEvent.AddHandler(this, &YMeters::OnTimeGraphSettingsDoc);
        settingsButton_ = &settings;
    }
    if (showFreezeButton_)
        freezeButton_ =
            &addSwitch("Freeze", "pause", "<name><img icon=pause> button</name> pauses the processing.", freezeByte_,
                       IsFrozen(), [](YMeters& meters) { meters.SetFrozen(meters.freezeByte_); });
    if (showPopupButton_)
        popupButton_ = &addPush("MetersPopup", "maximize",
                                "<name><img icon=maximize> button</name> shows a popup window and moves the whole "
                                "metering system into it. You can resize the window to read the meters from a "
                                "distance or to see the time graphs more accurately.",
                                [](YMeters& meters) { meters.TogglePopup(); });
    if (showEnableButton_)
        enableButton_ = &addSwitch("Enable", "enable",
                                   "<name><img icon=enable> button</name> enables or disables the metering system. "
                                   "You can disable it to save system resources.",
                                   enabledByte_, IsEnabled(),
                                   [](YMeters& meters)
                                   {
                                       meters.SetEnabled(meters.enabledByte_);
                                       meters.ApplyMode();
                                   });
    YButton& help = add("Help", "help", nullptr);
    handle(help,
           [](YMeters& meters)
           {
               if (YControl* subject = meters.host_ ? meters.host_.Get() : meters.controls_.Get())
                   subject->ShowHelp(0, subject);
           });
    helpButton_ = &help;
}

void YMeters::FinishPanel()
{
    // Must come before the flag below: the release store makes the channels and rate given to the
    // parts visible to an audio thread that sees the panel as created.
    DistributeChannels();
    panelCreated_.store(true, std::memory_order_release);
    // Stable, so time graphs with equal order values stay in the order they were added. The editor
    // receives them in this sequence, after the position marker.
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
    bool keptPending = false;
    {
        // The mutex covers only the copy and the flag. The exchange and the layout work below run
        // without it, so a thread in Store does not wait for them.
        std::lock_guard<std::mutex> lock(keptMutex_);
        keptPending = settingsPending_;
        settingsPending_ = false;
        if (keptPending)
            kept.Assign(keptSettings_);
    }
    if (keptPending)
    {
        ExchangeSettings(YStoreContext{false, &kept});
        ApplySettings();
    }
    // Needed when no settings were pending, since ApplySettings did not run then and the controls
    // have not yet been brought up to date.
    RefreshParts();
}

void YMeters::DestroyPanel()
{
    // The settings window points at the parts and the "Meters" container.
    settingsWindow_.reset();
    invalidator_.SetControl(nullptr);
    // If FinishPanel never ran, there is nothing to save here, and settings already waiting stay
    // as they are for the next panel.
    if (IsPanelCreated())
    {
        YXMLItem kept{"Meters"};
        ExchangeSettings(YStoreContext{true, &kept});
        std::lock_guard<std::mutex> lock(keptMutex_);
        // A load the panel never took outlives it.
        keptSettings_.Assign(loadedPending_ ? loadedSettings_ : kept);
        loadedPending_ = false;
        // Marks the copy for the next FinishPanel, so a reopened panel comes back as it was left.
        settingsPending_ = true;
    }
    // Held to the end of the function, so no audio block runs while the flags change and the parts
    // are deleted. It is taken after the settings were copied, which keeps the audio thread's wait
    // shorter.
    LockGuardOptional lock(synchronizer_);
    panelCreated_.store(false, std::memory_order_relaxed);
    hasHost_.store(false, std::memory_order_relaxed);
    ClosePopup();
    // No graph is painted any more: the detection stops.
    timeGraphWidth_.store(0, std::memory_order_relaxed);
    // The editor must let go of the graphs before DeleteParts destroys the time graphs they came
    // from.
    if (YGraphEditor* editor = GetTimeGraphEditor())
        editor->RemoveAllGraphs(false);
    timeGraphEditor_ = nullptr;
    timeGraphSwitch_ = nullptr;
    timePlus_ = nullptr;
    timeMinus_ = nullptr;
    staticModeButton_ = nullptr;
    settingsButton_ = nullptr;
    popupButton_ = nullptr;
    host_ = nullptr;
    controls_ = nullptr;
    disabledPage_ = nullptr;
    metersPage_ = nullptr;
    freezeButton_ = nullptr;
    enableButton_ = nullptr;
    helpButton_ = nullptr;
    // ApplyMode, CreateButtons and AddMeterColumnControl take a null layout to mean that there is
    // no panel, so these must not keep pointing at destroyed layouts.
    switchLayout_ = nullptr;
    buttonLayout_ = nullptr;
    metersLayout_ = nullptr;
    DeleteParts();
}

void YMeters::SetHost(YControl* host)
{
    YControl* current = host_;
    // Replaces an existing host only: after DestroyPanel, or for the same host again, the call
    // does nothing.
    if (!IsPanelCreated() || !host || !current || host == current)
        return;
    // While the popup is open the content sits there and not in the old host, so only the link
    // changes.
    if (!popup_)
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
    // A disabled panel shrinks to its "Disabled" page.
    if (switchLayout_)
        switchLayout_->SetMeasureAll(enabled);
    if (switchLayout_ && host_)
    {
        // Starts from the disabled page, which stays selected unless the panel is enabled.
        YControl* page = disabledPage_;
        if (enabled && timeGraphView)
        {
            // Graphs that were not fed while hidden have a gap, so their histories restart as the
            // page opens. With hidden processing on, the histories ran on and are kept.
            if (!GetProcessHiddenGraphs())
            {
                LockGuardOptional lock(synchronizer_);
                SetSourceStaticPositions();
            }
            page = timeGraphEditor_;
        }
        else if (enabled)
            page = metersPage_;
        switchLayout_->Select(page, false);
    }
    if (YControl* freeze = freezeButton_)
        freeze->SetEnabled(enabled);
    if (YControl* toggle = timeGraphSwitch_)
        toggle->SetEnabled(enabled);
    if (host_)
        for (YControl* button : {timePlus_.Get(), timeMinus_.Get(), staticModeButton_.Get(), settingsButton_.Get()})
            if (button)
                button->SetEnabled(enabled && timeGraphView);
    if (YControl* meters = metersPage_)
        meters->Update();
    if (YControl* host = host_)
        host->Update();
}

void YMeters::RefreshParts()
{
    if (!metersPage_)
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
    // Taken before the graphs update, so a block arriving meanwhile sets the mark again for the
    // next round. An inactive panel returns above and leaves the mark standing, while in meter
    // view with a host it is taken and dropped.
    const bool newData = newData_.exchange(false, std::memory_order_relaxed);
    bool changed = false;
    // The compound assignment does not short-circuit, so each meter refreshes its display even
    // after an earlier one has reported a change.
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
        // Positions and histories restart together under the lock, so no block writes between the
        // two loops. The lock ends before the repaint.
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
    // One step up multiplies the time per pixel by 0.75, so the graph runs faster: 0.005 s becomes
    // 0.00375 s, or 180 instead of 240 samples at 48000 Hz. A step down divides by 0.75 and gives
    // 320.
    double seconds = GetSecondsPerPixel() * std::pow(0.75, step);
    // Limits repeated presses to between a microsecond and a second per pixel.
    seconds = std::max(1e-6, std::min(1.0, seconds));
    SetSecondsPerPixel(seconds);
}

// --- Settings ----------------------------------------------------------------------------

YString YMeters::PartKey(const YString& name)
{
    YString key;
    for (int32_t i = 0; i < name.Length(); ++i)
    {
        // Characters outside ASCII letters and digits are dropped, so "Peak L (dB)" gives
        // "PeakLdB". Parts of one kind need names that differ in the kept characters, or they
        // share one settings entry.
        const YChar c = name.CharAt(i);
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            key.Append(YString::FromChar(c));
    }
    return key;
}

void YMeters::Store(const YStoreContext& context)
{
    if (!context.item)
        return;
    if (!IsPanelCreated())
    {
        // Without a panel the settings pass through unread: a save returns the last kept copy, and
        // a load replaces it and waits for FinishPanel.
        std::lock_guard<std::mutex> lock(keptMutex_);
        if (context.IsStoring())
            context.item->Assign(keptSettings_);
        else
        {
            keptSettings_.Assign(*context.item);
            settingsPending_ = true;
        }
        return;
    }
    {
        std::lock_guard<std::mutex> lock(keptMutex_);
        if (context.IsLoading())
        {
            loadedSettings_.Assign(*context.item);
            loadedPending_ = true;
            // Lets ApplyLoadedSettings notice a load that arrives while it is still applying an
            // earlier one.
            ++loadedGeneration_;
            return;
        }
        // A load the panel has not taken yet is what a save must give back.
        if (loadedPending_)
        {
            context.item->Assign(loadedSettings_);
            return;
        }
    }
    // Reached only by a save with no load waiting, so the exchange reads the live values and
    // changes nothing in the panel.
    ExchangeSettings(context);
}

void YMeters::ApplyLoadedSettings()
{
    if (!IsPanelCreated())
        return;
    YXMLItem loaded{"Meters"};
    uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(keptMutex_);
        if (!loadedPending_)
            return;
        loaded.Assign(loadedSettings_);
        // Copied together with the settings under one lock, so the number belongs to exactly this
        // load.
        generation = loadedGeneration_;
    }
    ExchangeSettings(YStoreContext{false, &loaded});
    ApplySettings();
    // Until the parts hold the load, a save gives the loaded settings back;
    // a newer load waits for the next update.
    std::lock_guard<std::mutex> lock(keptMutex_);
    // If load 4 was copied and load 5 came in meanwhile, the numbers differ and the flag stays
    // set, so load 5 is applied by the next call.
    if (loadedGeneration_ == generation)
        loadedPending_ = false;
}

void YMeters::ExchangeSettings(const YStoreContext& context)
{
    // Each value goes through a local: a save writes it out, a load overwrites it and then passes
    // it to the setter. Defaults are left out on save and restored when missing on load, so a
    // missing entry resets the value instead of keeping the current one.
    double seconds = GetSecondsPerPixel();
    ExchangeDouble(context, "SecondsPerPixel", seconds, kDefaultSecondsPerPixel, YWriteRule::UnlessDefault,
                   YMissingRule::GivesDefault);
    if (detectionAvailable_)
    {
        bool detect = GetDetectSecondsPerPixel();
        ExchangeFlag(context, "DetectSecondsPerPixel", detect, false, YWriteRule::UnlessDefault,
                     YMissingRule::GivesDefault);
        // May build the pitch detector, which is one reason why loads reach this method only from
        // FinishPanel and ApplyLoadedSettings and not from Store.
        if (context.IsLoading())
            SetDetectSecondsPerPixel(detect);
    }
    if (host_ && timeGraphButtons_)
    {
        int32_t mode = int32_t(GetMode());
        ExchangeInteger(context, "Mode", mode, 0, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
        if (context.IsLoading())
        {
            // Any number other than 1 gives the meter view. The byte is set along with it because
            // the switch button is linked to the byte and not to the mode.
            SetMode(mode == 1 ? Mode::TimeGraphView : Mode::MeterView);
            modeByte_ = mode == 1;
        }
    }
    bool enabled = IsEnabled();
    ExchangeFlag(context, "Enabled", enabled, true, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    if (staticModeAvailable_)
    {
        bool on = IsTimeGraphStatic();
        ExchangeFlag(context, "TimeGraphStatic", on, true, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
        if (context.IsLoading())
        {
            SetTimeGraphStatic(on);
            staticByte_ = on;
        }
    }
    bool hidden = GetProcessHiddenGraphs();
    ExchangeFlag(context, "ProcessHiddenGraphs", hidden, false, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    for (int32_t axis = 0; axis < 2; ++axis)
    {
        int32_t type = GetAxisType(axis);
        // Unlike the other values, an axis type is written even at its default, and a missing
        // entry keeps the present type, such as the decibel scale CreatePanel gives the left axis.
        ExchangeName(context, axis == 0 ? "Axis1" : "Axis2", type, AxisTypeNames(), 0, YWriteRule::Always, 0,
                     YMissingRule::KeepsValue);
        if (context.IsLoading())
            SetAxisType(axis, type);
    }
    if (context.IsLoading())
    {
        SetEnabled(enabled);
        enabledByte_ = enabled;
        SetProcessHiddenGraphs(hidden);
        // Goes through the setter so that the samples per pixel follow the loaded time scale.
        SetSecondsPerPixel(seconds);
    }
    // A save creates the part's child element, while a load only looks for it: a part the settings
    // do not mention is skipped and keeps its state.
    for (const auto& meter : meters_)
        if (YXMLItem* child = context.IsStoring() ? context.item->GetOrCreateSubItem(ChildKey("M", meter->GetName()))
                                                  : context.item->FindSubItem(ChildKey("M", meter->GetName())))
            meter->Store(YStoreContext{context.store, child});
    for (const auto& timeGraph : timeGraphs_)
        if (YXMLItem* child = context.IsStoring()
                                  ? context.item->GetOrCreateSubItem(ChildKey("T", timeGraph->GetName()))
                                  : context.item->FindSubItem(ChildKey("T", timeGraph->GetName())))
            timeGraph->Store(YStoreContext{context.store, child});
}
