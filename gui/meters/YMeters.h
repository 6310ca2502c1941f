#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/core/YEnumNameTable.h"
#include "framework/core/YEventParams.h"
#include "framework/core/YEventTarget.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControlGeometry.h"
#include "gui/control/YControlInvalidator.h"
#include "gui/control/YControlLink.h"
#include "gui/control/content/YGuiEnumerations.h"
#include "gui/graphs/YAxisRendererLevelGeneralized.h"
#include "gui/graphs/YGraph.h"
#include "gui/meters/YMeterBarDisplay.h"
#include "gui/meters/YMetersPanel.h"
#include "gui/meters/YMetersPopup.h"
#include "gui/meters/YMetersSettingsKeeper.h"
#include "gui/meters/YMetersTimeScaleDetector.h"

class YControl;
class YGraphEditor;
class YMetersTimeGraphSettings;
class YWindow;
class YSynchronizer;
struct YDocumentationContext;
struct YStoreContext;

// The meters block of one plug-in instance. It owns the parts its views
// attach while the meters panel exists (sources, meter bars, time graphs),
// holds what they share (the rate, the shown channels, the time scale of the
// time graphs, the level floor of the logarithmic scales, the bars' display
// settings), decides which parts the audio thread feeds, builds the panel and
// keeps the "Meters" settings while no panel exists. Each of those jobs that
// stands alone is a member of its own: the panel's controls (YMetersPanel),
// its popup window (YMetersPopup), the settings kept for the panel
// (YMetersSettingsKeeper) and the detected time scale
// (YMetersTimeScaleDetector).
//
// Threads: the feed tests (IsViewProcessed, IsTimeGraphProcessed) run on the
// audio thread inside the processing lock and read atomics only. Set-up
// (SetChannelsAndSampleRate, Reset) runs under the processing lock; every
// other operation on the GUI thread. Operations that delete parts or restart
// histories take the processing synchronizer (waiting), so no block runs
// meanwhile; the periodic update reads the sources' atomics without a lock.
class YMeters : public YEventTarget
{
public:
    class YChannel;
    class YSource;
    class YSourceSingleValue;
    class YSourceSingleValueMaximize;
    class YSourceSingleValueMultiChannel;
    class YSourceSingleValueMultiChannelMaximize;
    class YSourceSingleValueMultiChannelMinimize;
    template <class Source>
    class YSourceTransformMLog1;
    template <class Source>
    class YSourceTransformMLog2;
    template <class Source>
    class YSourceTransformTLogByMeter;
    template <class Source>
    class YSourceTransformLog1;
    template <class Source>
    class YSourceTransformLog2;
    template <class Source>
    class YSourceTransformLogSpecifiedRange;
    class YSourcePeakSingleChannel;
    class YSourcePeakMid;
    class YSourcePeakSide;
    class YSourceExcessOver1;
    class YSourceGainReduction;
    class YSourceStereo;
    class YSourcePeak;
    class YSourceTruePeak;
    class YSourceCrest;
    template <class Base>
    class YSourceLoudnessEBUBaseT;
    class YSourceLoudnessEBU;
    class YSourceSingleValueInterval;
    class YSourceLoudnessRangeEBU;
    class YSourceWaveform;
    class YMeterBase;
    class YMeter;
    class YMeterClassic;
    class YMeterFromTop;
    class YMeterFromZero;
    class YMeterStereo;
    class YMeterCrest;
    class YMeterInterval;
    class YTimeGraph;
    class YTimeGraphSingle;
    class YTimeGraphInterval;
    class YAxisBase;
    class YAxisdBLog;
    class YAxisStereo;
    class YView;
    class TimeGraphPosGraphType;

    // The page the panel shows while enabled.
    enum class Mode : uint8_t
    {
        MeterView = 0,
        TimeGraphView = 1,
    };

    // The level axes of the time graph editor, by name.
    static const YEnumNameTable& AxisTypeNames();

    // At most this many channels are shown and measured per source.
    static constexpr int32_t kMaxShownChannels = 8;
    // The longest block the sources take one channel at a time until set-up
    // says more.
    static constexpr int32_t kDefaultMaximumBlockSize = 4096;

    YMeters();
    ~YMeters() override;
    YMeters(const YMeters&) = delete;
    YMeters& operator=(const YMeters&) = delete;

    // ---- Set-up (processing lock held, or no feed yet) ----------------------------
    void SetChannelsAndSampleRate(int32_t channels, double rate);
    void SetSampleRate(double rate);
    // The longest block the host sends (at least 1); sizes the copies of
    // channels fed one at a time when the parts next take the channels.
    void SetMaximumBlockSize(int32_t samples) noexcept
    {
        maximumBlockSize_.store(std::max(1, samples), std::memory_order_relaxed);
    }
    // Any thread: set-up writes it while the GUI thread may build the panel.
    int32_t GetMaximumBlockSize() const noexcept { return maximumBlockSize_.load(std::memory_order_relaxed); }
    // Every source, meter bar and time graph resets; then a repaint.
    void Reset();
    // The plug-in's processing lock (null: no locking). Not owned.
    void SetProcessingSynchronizer(YSynchronizer* synchronizer) noexcept { synchronizer_ = synchronizer; }
    YSynchronizer* GetProcessingSynchronizer() const noexcept { return synchronizer_; }

    // ---- Parts (GUI thread, while the panel is being built) -------------------------
    YSource& AddSource(std::unique_ptr<YSource> source);
    // Creates the bar's controls in the "Meters" container.
    YMeter& AddMeter(std::unique_ptr<YMeter> meter);
    int32_t AddTimeGraph(std::unique_ptr<YTimeGraph> timeGraph);
    YControl* GetMetersContainer() const noexcept;
    // Adds a control (an axis column) to the "Meters" container's layout.
    YControl& AddMeterColumnControl(YControl& control);
    int32_t GetSourceCount() const noexcept { return int32_t(sources_.size()); }
    int32_t GetTimeGraphCount() const noexcept { return int32_t(timeGraphs_.size()); }
    YTimeGraph& GetTimeGraph(int32_t index) const noexcept { return *timeGraphs_[size_t(index)]; }
    int32_t GetMeterCount() const noexcept { return int32_t(meters_.size()); }
    YMeter& GetMeter(int32_t index) const noexcept { return *meters_[size_t(index)]; }

    // Axis columns in the "Meters" container, made before the bars they
    // serve; null while no panel exists.
    static YAxisStereo* AddStereoAxis(YMeters& block, bool otherSide, bool drawTicks);
    // −36 to +18 in steps of 6.
    static YAxisdBLog* AddLoudnessAxis(YMeters& block, bool otherSide, bool drawTicks);
    // −40 to 0 dB in steps of 10.
    static YAxisdBLog* AddDecibelAxis40(YMeters& block, bool otherSide, bool drawTicks);
    // low to high dB; divisions of 0 or less take GainAxisDivisions.
    static YAxisdBLog* AddGainAxis(YMeters& block, int32_t divisions, bool otherSide, bool drawTicks, double low,
                                   double high);
    // The given divisions, or a quarter of the range (halves up) when not positive.
    static int32_t GainAxisDivisions(int32_t divisions, double low, double high) noexcept;

    // ---- Feed tests (audio thread) ------------------------------------------------------
    bool IsViewProcessed(const YMeterBase& meter) const noexcept;
    bool IsTimeGraphProcessed(const YMeterBase& timeGraph) const noexcept;

    // ---- Panel (GUI thread) -----------------------------------------------------------
    // Builds the buttons on a side of the host and the pages; the parts
    // attach afterwards.
    void CreatePanel(YControl& host, YSide side);
    // Completes the panel once the parts are attached: from now on they are fed.
    void FinishPanel();
    // Keeps the settings and deletes the parts (under the processing lock);
    // the views forget them afterwards.
    void DestroyPanel();
    // Acquires what FinishPanel set up before it published the panel.
    bool IsPanelCreated() const noexcept { return panelCreated_.load(std::memory_order_acquire); }
    void SetHost(YControl* host);
    YControl* GetHost() const noexcept { return host_; }
    void SetHostShown(bool shown) noexcept { hostShown_.store(shown, std::memory_order_relaxed); }
    void ApplySettings();
    void ApplyMode();
    void RefreshParts();
    // The periodic update: the bars take their sources' values; the panel
    // repaints only when a bar or text changed, or the time graphs were fed.
    void ProcessUpdate();
    // Any thread: the time graphs have something the next update repaints
    // (the feed marks each block; a paint that kept the last copies too).
    void MarkNewData() noexcept { newData_.store(true, std::memory_order_relaxed); }
    void InvalidatePanels();
    void ResetTimeGraphs();
    // TimePlus (+1) and TimeMinus (−1).
    void OnTimeStep(int32_t step);

    // ---- Time graphs (GUI thread unless said) ------------------------------------------
    YGraphEditor* GetTimeGraphEditor() const noexcept;
    // Axis1 and Axis2 become the editor's left and right axes.
    void ApplyAxes();
    // At the start of each paint of the editor: sizes and copies the
    // histories. The processing lock is only tried: while a block runs, this
    // paint keeps the copies of the last one.
    void SetTimeGraphWidth(int32_t width);
    int32_t GetTimeGraphWidth() const noexcept { return timeGraphWidth_.load(std::memory_order_relaxed); }
    int32_t GetDetectedLength() const noexcept { return timeScaleDetector_.GetDetectedLength(); }
    // Audio thread: chooses the time scale from the pitch of the output.
    void ProcessDetection(const float* samples, int32_t count) noexcept;
    const TimeGraphPosGraphType& GetPositionMarker() const noexcept { return *positionMarker_; }
    // "MetersPopup": moves the panel's content into a window of its own and back.
    void TogglePopup() { popup_.Toggle(); }
    void ClosePopup() { popup_.Close(); }
    bool IsPopupOpen() const noexcept { return popup_.IsOpen(); }
    YWindow* GetPopupWindow() const noexcept { return popup_.GetWindow(); }
    // Replaces an open settings window by a new one.
    void OpenTimeGraphSettings();
    // The settings button's documentation: a screenshot of a settings
    // window of its own, deleted afterwards.
    void OnTimeGraphSettingsDoc(const YOnItemParams<YDocumentationContext*>& params);
    YMetersTimeGraphSettings* GetTimeGraphSettings() const noexcept { return settingsWindow_.get(); }
    // The "Meters" settings; kept while no panel exists. Any thread that
    // holds the plug-in's locks: a save only reads, and settings loaded while
    // the panel exists wait for ApplyLoadedSettings, since only the GUI
    // thread touches the panel's controls; a save before then gives back
    // what was loaded.
    void Store(const YStoreContext& context);
    // GUI thread: gives the panel the settings a load left waiting.
    void ApplyLoadedSettings();

    bool IsEnabled() const noexcept { return enabled_.load(std::memory_order_relaxed); }
    void SetEnabled(bool on) noexcept { enabled_.store(on, std::memory_order_relaxed); }
    bool IsFrozen() const noexcept { return freeze_.load(std::memory_order_relaxed); }
    void SetFrozen(bool on) noexcept { freeze_.store(on, std::memory_order_relaxed); }
    Mode GetMode() const noexcept { return Mode(mode_.load(std::memory_order_relaxed)); }
    void SetMode(Mode mode) noexcept { mode_.store(uint8_t(mode), std::memory_order_relaxed); }
    bool GetProcessHiddenGraphs() const noexcept { return processHiddenGraphs_.load(std::memory_order_relaxed); }
    void SetProcessHiddenGraphs(bool on) noexcept { processHiddenGraphs_.store(on, std::memory_order_relaxed); }
    bool GetDetectSecondsPerPixel() const noexcept { return detectSecondsPerPixel_.load(std::memory_order_relaxed); }
    void SetDetectionAvailable(bool on) noexcept { detectionAvailable_ = on; }
    // Axis 0 is the time graph editor's left axis (Axis1), 1 its right (Axis2).
    YAxisRendererLevelGeneralizedType GetAxisType(int32_t axis) const noexcept { return axes_[axis & 1].GetType(); }
    void SetAxisType(int32_t axis, YAxisRendererLevelGeneralizedType type) noexcept { axes_[axis & 1].SetType(type); }
    YAxisRendererLevelGeneralized& GetAxis(int32_t axis) noexcept { return axes_[axis & 1]; }
    // Switching detection on builds the pitch detector the first time (never
    // on the audio thread): an instance whose user never detects the time
    // scale carries none.
    void SetDetectSecondsPerPixel(bool on);
    bool IsDetectionAvailable() const noexcept { return detectionAvailable_; }
    bool IsStaticModeAvailable() const noexcept { return staticModeAvailable_; }

    // The settings key of a part: its name with spaces and controls removed
    // and only ASCII letters and digits kept.
    static YString PartKey(const YString& name);

    // ---- Shared values (any thread) --------------------------------------------------
    int32_t GetSamplesPerPixel() const noexcept { return samplesPerPixel_.load(std::memory_order_relaxed); }
    bool IsTimeGraphStatic() const noexcept { return timeGraphStatic_.load(std::memory_order_relaxed); }
    int32_t GetStaticPosition() const noexcept { return staticPosition_.load(std::memory_order_relaxed); }
    // dB at the bottom of the time graphs' logarithmic scale.
    int32_t GetLevelFloor() const noexcept { return levelFloor_; }
    double GetSampleRate() const noexcept { return sampleRate_; }
    int32_t GetShownChannels() const noexcept { return shownChannels_; }
    int32_t GetChannels() const noexcept { return channels_; }
    int32_t GetFirstShownChannel() const noexcept { return firstShownChannel_; }
    double GetSecondsPerPixel() const noexcept { return secondsPerPixel_.load(std::memory_order_relaxed); }

    // GUI thread (or set-up).
    void SetTimeGraphStatic(bool on) noexcept { timeGraphStatic_.store(on, std::memory_order_relaxed); }
    // The meter bars' display settings.
    const YMeterBarDisplay& GetBarDisplay() const noexcept { return barDisplay_; }
    void SetDisplay(bool horizontal, bool showValueText, bool showChannelValues) noexcept
    {
        barDisplay_.horizontal = horizontal;
        barDisplay_.showValueText = showValueText;
        barDisplay_.showChannelValues = showChannelValues;
    }

    // Recomputes the samples per pixel.
    void SetSecondsPerPixel(double seconds) noexcept;
    // The write position the sources report in static mode; −1 for none.
    void SetStaticPosition(int32_t position) noexcept { staticPosition_.store(position, std::memory_order_relaxed); }

    // Samples per pixel for a rate and a time scale: the nearest whole
    // number (halves up), at least 1.
    static int32_t ComputeSamplesPerPixel(double rate, double secondsPerPixel) noexcept;

protected:
    void DistributeChannels();
    void DeleteParts() noexcept;
    // True while the parts are fed: the panel is complete, not frozen,
    // enabled, and its host shown.
    bool IsActive() const noexcept;
    YGraphEditor& CreateTimeGraphEditor(YControl& host);
    void OnBeforeTimeGraphPaint(const YOnNotifyParams& params);
    void OnTimeGraphRightClick(const YOnClickParams& params);
    // Restarts every source's history at the static position (lock held).
    void SetSourceStaticPositions();

    std::atomic<bool> panelCreated_{false};
    YControlInvalidator invalidator_;
    YControlLink host_;
    YMetersPanel panel_{*this};
    YMetersPopup popup_{*this, invalidator_};
    std::unique_ptr<YMetersTimeGraphSettings> settingsWindow_;
    std::unique_ptr<TimeGraphPosGraphType> positionMarker_;
    YMetersTimeScaleDetector timeScaleDetector_;
    std::atomic<int32_t> timeGraphWidth_{0};
    std::atomic<bool> newData_{false}; // taken by the update
    std::atomic<bool> hasHost_{false};
    std::atomic<bool> enabled_{true};
    std::atomic<bool> hostShown_{true};
    std::atomic<uint8_t> mode_{0};
    bool staticModeAvailable_ = true;
    std::atomic<bool> processHiddenGraphs_{false};
    std::atomic<bool> freeze_{false};
    YAxisRendererLevelGeneralized axes_[2];
    YSynchronizer* synchronizer_ = nullptr; // not owned
    std::vector<std::unique_ptr<YSource>> sources_;
    std::vector<std::unique_ptr<YMeter>> meters_;
    std::vector<std::unique_ptr<YTimeGraph>> timeGraphs_;
    bool detectionAvailable_ = false;
    std::atomic<bool> detectSecondsPerPixel_{false};
    // The settings exchanged with the panel's parts and controls.
    void ExchangeSettings(const YStoreContext& context);

    YMetersSettingsKeeper settingsKeeper_;

    double sampleRate_ = 0.0;
    std::atomic<int32_t> maximumBlockSize_{kDefaultMaximumBlockSize};
    int32_t shownChannels_ = kMaxShownChannels;
    int32_t channels_ = kMaxShownChannels;
    int32_t firstShownChannel_ = 0;
    std::atomic<int32_t> samplesPerPixel_{1};
    std::atomic<bool> timeGraphStatic_{true};
    std::atomic<int32_t> staticPosition_{-1};
    std::atomic<double> secondsPerPixel_{0.005};
    int32_t levelFloor_ = -40;
    YMeterBarDisplay barDisplay_;
};
