#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/YArrayQueue.h"
#include "framework/core/YEvent.h"
#include "framework/core/YEventTarget.h"
#include "framework/core/YList.h"
#include "framework/core/YPublishedOnce.h"
#include "framework/core/YSampleArray.h"
#include "framework/core/YString.h"
#include "framework/core/YStringHashMap.h"
#include "framework/core/YStringList.h"
#include "framework/dsp/YAudioOversampler.h"
#include "framework/dsp/YMIDIProcessor.h"
#include "framework/module/YProgressWindowFactory.h"
#include "framework/platform/YLock.h"
#include "framework/platform/YThread.h"
#include "plugin/core/YAudioGainCompensation.h"
#include "plugin/core/YAudioPluginAdapter.h"
#include "plugin/core/YAudioPluginAutomation.h"
#include "plugin/core/YAutomationAdapter.h"
#include "plugin/core/YAutomationAdapterEntry.h"
#include "plugin/core/YBlockRefreshes.h"
#include "plugin/core/YChannelMode.h"
#include "plugin/core/YParameterRamps.h"
#include "plugin/core/YPendingEventList.h"
#include "plugin/core/YPluginCompanions.h"
#include "plugin/core/YPluginEditorControl.h"
#include "plugin/core/YPluginEditorSize.h"
#include "plugin/core/YPluginNotifications.h"
#include "plugin/core/YPluginThreads.h"
#include "plugin/core/YPluginTimer.h"

class YXMLItem;
struct YStoreContext;

// The format-independent plug-in. Each host format's adapter owns one object
// of a class derived from it and drives it through its virtual operations; the
// plug-in reaches back through the adapter's callback interface. The plug-in
// is the root of its MIDI processor tree and presents every automatable value
// of its objects to the host as one flat list of normalised values (see
// YAudioPluginAutomation), mapped through its automation adapters.
//
// Threads (the whole rule is in YPluginThreads.h). Construction,
// destruction, the automation map, the factory presets and the deliveries of
// notifications run on the main thread. Parameter access runs on the audio
// thread and on host threads. MIDI decoding and event scheduling run on the
// audio thread, before or inside a block. Work that must reach the main
// thread goes through the plug-in's notification queue.
//
// Locks: three re-entrant locks, taken in the order set-up, editor,
// processing. The adapter list and its numbering change only on the main
// thread while all three are held; the audio thread reads them under the
// processing lock, which it only tries. Fields marked "atomic" below are
// written on one thread and read on another; the others are written on the
// main thread while no block runs (names, presets, the identifier cache and
// indices, which are built on first use and not locked).
struct YOnThreadNotifyParams;

class YAudioPlugin : public YEventTarget, public YAudioPluginAutomation<YMIDIProcessor>
{
public:
    using AutomationAdapter = YAutomationAdapter;
    using PendingEvent = YPendingEvent;

    // The plug-in's names, set at initialisation (main thread).
    struct Names
    {
        YString plugin;        // the product name, also reported to hosts
        YString editorCaption; // identifier of the editor control
        YString product;       // used for naming parameters and preset managers
        YString maker = "TarovineStudios";
        YString versionText;
        YString productPage;
        YString contactAddress; // the vendor's support e-mail address
    };

    YAudioPlugin();
    YAudioPlugin(const YAudioPlugin&) = delete;
    YAudioPlugin& operator=(const YAudioPlugin&) = delete;
    // Stops the editor timer, deletes the editor, every automation adapter and
    // the preset document; pending notifications are dropped.
    ~YAudioPlugin() override;

    // --- State and processing set-up ---------------------------------------
    // The base keeps no settings; after a load (once an editor was built) it
    // asks the main thread to refresh the editor.
    virtual void Store(const YStoreContext& context);
    // Main thread: refreshes the editor when it is shown.
    virtual void ActualiseGUIAfterStore();
    // The channels the effect processes and the channels of a block's buses,
    // as the last InitProcessing set them (0 before); any thread.
    virtual int32_t GetEffectInputChannelCount() { return effectInputChannels_.load(std::memory_order_relaxed); }
    virtual int32_t GetEffectOutputChannelCount() { return effectOutputChannels_.load(std::memory_order_relaxed); }
    virtual int32_t GetInputChannelCount() { return blockInputChannels_.load(std::memory_order_relaxed); }
    virtual int32_t GetOutputChannelCount() { return blockOutputChannels_.load(std::memory_order_relaxed); }
    // The declared channels (one name each) divided into buses of the
    // channels per bus, 16 at most.
    virtual int32_t GetInputBusCount();
    virtual int32_t GetOutputBusCount();
    // Passes generated MIDI to the host.
    virtual void GenerateMIDIEvent(int32_t offset, const YMIDIMessage& message);
    virtual void SetBypass(bool on) { bypass_.store(on, std::memory_order_relaxed); }
    // Takes the three locks, restarts the MIDI processor tree and, once an
    // editor was built, asks the main thread for InitProcessingGUI (several
    // requests before one delivery give one call). Any thread.
    virtual void InitProcessing();
    // Main thread, after InitProcessing.
    virtual void InitProcessingGUI() {}
    // Under the three locks: InitProcessing, then the ramps start afresh.
    virtual void ResetProcessing();
    // After settings were loaded: the next block's ramps start from the
    // current values instead of ramping to them. Main thread; takes the
    // processing lock.
    void RestartInterpolation();
    // Main thread: selects a program; nothing here.
    virtual void SetProgram(int32_t /*program*/) {}
    // Passes the change to the MIDI processor tree and queues SetProgram for
    // the main thread (every change, in order).
    void ProcessProgramChange(int32_t offset, int32_t channel, int32_t program, double position) override;
    // Resets the MIDI processor tree now and ResetProcessing on the main thread.
    void ProcessPanic() override;

    // --- Notifications to the main thread -----------------------------------------
    // Queues a record for the main thread; any thread, never waits or
    // allocates; false when the ring is full (the record is lost).
    bool PostNotification(const YPluginNotification& notification) noexcept;
    // Main thread (the editor timer, or a format's idle call while no editor
    // is open): delivers the records queued when it begins, in order (what
    // arrives meanwhile waits for the next call): the last of a run of
    // program changes to SetProgram, panics to ResetProcessing, editor
    // refreshes to their adapters, host edits and gesture ends to the format,
    // the rest to OnNotification.
    void DeliverNotifications();
    bool HasNotifications() const noexcept { return !notifications_.IsEmpty(); }
    // The format adapter that takes the records for its host (not owned;
    // set with the plug-in adapter, before processing starts).
    void SetNotificationSink(YPluginNotificationSink* sink) noexcept { notificationSink_ = sink; }
    // The effect's latency and tail in internal samples; no tail is -1.
    virtual int32_t GetLatency() { return 0; }
    virtual int32_t GetTailSize() { return -1; }
    // Tells the host when the latency it knows (GetLatencySamples) changed.
    virtual void UpdateLatency();
    // The output limit; -1 for none.
    virtual double GetOutputClipLevel() { return -1.0; }
    // Hooks of block processing (audio thread, processing lock held);
    // nothing here. Process receives each piece of a block at the internal
    // rate (inputs null for a plug-in without inputs).
    virtual void ProcessRoutedChannel(float* /*channel*/, int32_t /*count*/, bool /*delayed*/) {}
    virtual void Process(float** /*inputs*/, float** /*outputs*/, int32_t /*count*/) {}
    virtual void ProcessUpdate() {}
    // Once per host block, before it is split: the place to set the piece
    // limits (SetLongestPiece, SetRampPieceLength).
    virtual void UpdateBlockLimits(float** /*inputs*/, float** /*outputs*/, int32_t /*count*/, bool /*replacing*/) {}
    // The piece limits the blocks are cut by: the longest piece that reaches
    // Process, and the piece length of parameter ramps. Any thread.
    int32_t GetLongestPiece() const noexcept { return longestPiece_.load(std::memory_order_relaxed); }
    int32_t GetRampPieceLength() const noexcept { return rampPieceLength_.load(std::memory_order_relaxed); }
    virtual void FeedMeters(float** /*inputs*/, float** /*outputs*/, int32_t /*count*/) {}
    // The output stage: gain compensation, then the limiter, on bus 0.
    virtual void PostProcess(float** inputs, float** outputs, int32_t count);
    virtual void PrepareForProcessingOnce(float** /*inputs*/, float** /*outputs*/, int32_t /*count*/) {}
    // Adds a measured gain correction (a linear factor) to the plug-in's
    // output gain; false when there is nothing to correct.
    virtual bool ApplyAGCGain(double /*gain*/) { return false; }
    // Finds the output gain that brings the output to the loudness target
    // and applies it (ApplyAGCGain). With input channels the host's stream
    // is measured for four seconds through the gain compensation, behind a
    // progress window; without, fifteen seconds of three test notes are
    // rendered offline under the three locks. Main thread. The measurement
    // runs in 100 ms steps of the window's ticks and the call returns at
    // once; the gain is applied by the last step. Without a window that
    // ticks, the call waits out the steps, and a cancel throws
    // "Processing has been cancelled.". A cancelled measurement (also by
    // closing the editor) keeps AGC on: it goes on, and the next call
    // applies it at once.
    virtual void ComputeAGCGain();
    // Whether a live measurement's window is open.
    bool IsMeasuringAGCGain() const noexcept { return liveMeasurement_ != nullptr; }
    // Processes thirty seconds of white noise (a test note for a plug-in
    // without inputs) as fast as it can on a worker thread under the three
    // locks, behind a progress window, and shows the time it took, the share
    // of one core and the instances one core could run in an information box
    // ("Benchmark results"), or a failure in the error box. Main thread. The
    // window's ticks follow the run and show its result, and the call
    // returns at once; without a window that ticks, it waits for the run.
    // A cancel stops the run and shows "Processing has been cancelled." in
    // the error box; closing the editor stops it and shows nothing. A call
    // while a run goes on does nothing.
    void RunBenchmark();
    bool IsBenchmarkRunning() const noexcept { return benchmarkThread_ != nullptr; }
    // The last run's processing time in seconds (-1: failed) and its
    // progress 0..1; they keep their values until the next run.
    double GetBenchmarkResult() const noexcept { return benchmarkResult_.load(std::memory_order_relaxed); }
    double GetBenchmarkProgress() const noexcept { return benchmarkProgress_.load(std::memory_order_relaxed); }
    // The benchmark's report for a processing time.
    static YString FormatBenchmarkResult(double seconds);

    // --- Processing entry (audio thread) -------------------------------------
    // Bus arrays hold 8 channel slots per bus (channel c of bus b at b * 8 + c),
    // 16 buses at most.
    static constexpr int32_t kSlotsPerBus = 8;
    static constexpr int32_t kMaxBuses = 16;
    static constexpr int32_t kChannelSlots = kSlotsPerBus * kMaxBuses;

    // One host block. replacing: the outputs are to be overwritten (false:
    // added to). Tries the set-up and the processing lock without waiting:
    // while either is busy, the inputs are only copied to the outputs. The
    // host's arrays and input samples are read only: missing channel
    // pointers are repaired in the plug-in's own pointer arrays, and the
    // inputs are cleaned (garbage channels silenced, an anti-denormal offset
    // added) in its own copies. A block longer than the set-up prepared for
    // is processed in pieces of that length, so nothing grows while audio
    // runs. Framework exceptions end in the bypass path; others reach the
    // caller.
    void ProcessFromHost(float** inputs, float** outputs, int32_t count, bool replacing);

    // The output limiter: a peak limiter with instant attack and a 10 ms
    // release that holds the output at or below 0.994260074.
    struct LimiterParameters
    {
        double inputWeight = 1.0;
        double stateWeight = 0.0;
        double attack = 0.0;
        double release = 0.0;
        double powerDecay = 0.0;
    };
    struct LimiterState
    {
        double power = 0.0;
        double envelope = 0.0;
    };
    static constexpr double kLimiterCeiling = 0.994260074;
    // The limiter's coefficients for a sample rate.
    static LimiterParameters MakeLimiterParameters(double sampleRate) noexcept;
    // The gain for one sample of the given power (non-finite powers count as
    // silence, so one bad sample leaves the state usable).
    static double ComputeLimiterGain(const LimiterParameters& parameters, LimiterState& state, double power) noexcept;
    // Limits channels (each channels[c] count samples) together, with one state.
    static void LimitBlock(const LimiterParameters& parameters, LimiterState& state, float* const* inputs,
                           float* const* outputs, int32_t count, int32_t channels) noexcept;
    // Passes one channel through a delay line whose fill is the delay; an
    // empty line copies (unless input and output are the same).
    static void DelayThroughQueue(YArrayQueue<float>& queue, float* output, const float* input, int32_t count);
    // Makes the line hold exactly length zeros.
    static void ResetDelayQueue(YArrayQueue<float>& queue, int32_t length);

    // --- Processing set-up ------------------------------------------------------
    // The host's channels per bus; a new larger count sets processing up again.
    void SetChannelCounts(int32_t inputs, int32_t outputs);
    int32_t GetHostChannelCount() const noexcept { return hostChannels_.load(std::memory_order_relaxed); }
    int32_t GetHostInputChannels() const noexcept { return hostInputChannels_.load(std::memory_order_relaxed); }
    int32_t GetHostOutputChannels() const noexcept { return hostOutputChannels_.load(std::memory_order_relaxed); }
    // The effect's bus width (2 unless its channel naming says otherwise).
    void SetChannelsPerBus(int32_t channels) noexcept;
    int32_t GetChannelsPerBus() const noexcept { return channelsPerBus_.load(std::memory_order_relaxed); }
    // The host rate; takes effect at the next InitProcessing. Rates that are
    // not finite or not above 0 are ignored.
    void SetSampleRate(double rate) noexcept;
    double GetInternalSampleRate() const noexcept { return sampleRate; }
    // The longest block the host will send; buffers are sized for it at the
    // next InitProcessing (a longer block still works, but grows them).
    void SetMaximumBlockSize(int32_t samples) noexcept;
    int32_t GetMaximumBlockSize() const noexcept { return maximumBlockSize_.load(std::memory_order_relaxed); }
    // Oversampling factor 1-16 ("upsampling"); a change sets processing up
    // again under the three locks.
    void SetOversamplingFactor(int32_t factor);
    int32_t GetOversamplingFactor() const noexcept { return oversamplingFactor_.load(std::memory_order_relaxed); }
    // FIR (true) or IIR oversampling filters ("hqupsampling"); takes effect
    // at the next InitProcessing.
    void SetHighQualityOversampling(bool on) noexcept { highQualityOversampling_.store(on, std::memory_order_relaxed); }
    bool IsHighQualityOversampling() const noexcept { return highQualityOversampling_.load(std::memory_order_relaxed); }
    // What the host is told, in host samples: the effect's latency over the
    // factor plus the oversampler's; the tail likewise (-1: none).
    int32_t GetLatencySamples();
    int32_t GetTailSamples();
    int32_t GetOversamplerLatency();
    // The oversampler, made by the first set-up above factor 1; until then
    // one that never oversampled.
    const YAudioOversampler& GetOversampler() const noexcept;
    bool HasOversampler() const noexcept { return oversampler_.IsPublished(); }
    // "AGC" and "Limiter"; both take effect at the next InitProcessing.
    void SetAGC(bool on) noexcept { agc_.store(on, std::memory_order_relaxed); }
    bool IsAGC() const noexcept { return agc_.load(std::memory_order_relaxed); }
    void SetLimiter(bool on) noexcept { limiter_.store(on, std::memory_order_relaxed); }
    bool IsLimiter() const noexcept { return limiter_.load(std::memory_order_relaxed); }
    // The gain-compensation measurement (its window may be changed before
    // InitProcessing; its gain read after blocks). Made on first use: a host
    // or editor thread, never the audio thread.
    YAudioGainCompensation& GetGainCompensation();
    // The requested channel mode and surround channels; they take effect at
    // the next InitProcessing.
    void SetChannelMode(YChannelMode mode) noexcept;
    YChannelMode GetChannelMode() const noexcept;
    YChannelMode GetActiveChannelMode() const noexcept { return activeChannelMode_; }
    void SetSurroundChannelEnabled(int32_t channel, bool on) noexcept;
    bool IsSurroundChannelEnabled(int32_t channel) const noexcept;
    // Whether the effect follows the host's transport (positions per piece).
    void SetUsesTransport(bool on) noexcept { usesTransport_ = on; }
    bool UsesTransport() const noexcept { return usesTransport_; }
    // The transport for the modulators: the host's while it plays, else the
    // tempo with unknown positions.
    void GetHostSyncInfo(YMIDIState& record) const noexcept;
    // 0 "VST", 1 "VST3", 2 "AU", -1 for another format.
    int32_t GetPluginFormat() const noexcept;

    // --- Configuration (main thread) ---------------------------------------------
    // The product's default settings and editor size in the global
    // configuration file, under the plug-in name.
    bool LoadDefaultSettings();
    bool SetDefaultSettingsToCurrent();
    YPluginEditorSize GetDefaultEditorSize() const;
    void SetDefaultEditorSize(const YPluginEditorSize& size) const;
    void ClearDefaultEditorSize() const;
    // Makes the editor's size (its normal size when it keeps one) the
    // default; nothing without an editor.
    void StoreCurrentEditorSizeAsDefault() const;

    // --- Editor (main thread) --------------------------------------------------
    // Creates and finishes the editor when none exists; true when an editor
    // exists afterwards (false when no window system can be started or no
    // editor side is linked).
    bool CreateEditor();
    // With an editor, rebuilds its contents in place (finishing it again when
    // finish is true); without one, as CreateEditor().
    bool CreateEditor(bool finish);
    // Turns the editor into a visible native window, ready to be embedded in
    // the host's window (YPluginEditorControl::SetParentWindowHandle).
    void OpenEditorWindow();
    // Stops the editor timer, ends a live gain measurement as a cancel does,
    // stops a running benchmark (waiting for its thread) and deletes the
    // editor; the created and active flags stay as they are. A subclass
    // whose members the processing uses calls it in its destructor.
    void DestroyEditor();
    // The steps after the contents exist: the host window's flags, the
    // minimum and the configured default size, the screen-fit check of the
    // first editor, the tab order and an update.
    void FinishEditorCreation();
    // Fits the existing editor to the screen again (the user chose another
    // look): a smaller look where it does not fit, kept as the settings
    // and the default size.
    void FitEditorToScreen();
    // Starts the window manager through the installed editor side; false
    // (and no editor) when there is none or it cannot start.
    virtual bool InitializeYWindows();
    // The editor's root control from the installed editor side; null
    // without one.
    virtual std::unique_ptr<YPluginEditorControl> CreateEditorControl(const YString& identifier);
    // Build and tear down the editor's contents; nothing here.
    virtual void CreateEditorContents() {}
    virtual void DestroyEditorContents() {}
    virtual void EditorPositionUpdated() {}
    // Asks the host for a new editor size; when it agrees, the editor takes
    // that size and the result is true. Main thread.
    virtual bool ResizeEditor(const YPluginEditorSize& size);
    // The editor's native window took a new size of its own: the host is
    // asked for it (the format adapter's ChangeEditorSize).
    void EditorWindowResized(const YPluginEditorSize& size);
    // The host shows (true) or hides (false) the editor; hiding hides and
    // detaches its window and ends every open host gesture, the control and
    // its contents stay.
    virtual void SetEditorActive(bool active);
    virtual void PrepareGenerateDoc() {}
    // The documentation generator's hook for a plug-in with active presets.
    virtual void DocumentActivePresets() {}
    // The editor timer's tick (main thread): delivers the notifications,
    // which refresh every adapter queued by NeedUpdateEditor in queue order.
    virtual void OnTimer();
    // Queues an adapter for a refresh at the next delivery, unless it is
    // queued already. Any thread; never waits or allocates. Inline up to the
    // post: every value write asks, mostly while it is queued already. A
    // write the block's thread is making with its refresh left to the
    // block's end (SetValueOwingRefresh) queues nothing here.
    void NeedUpdateEditor(AutomationAdapter* adapter) noexcept
    {
        if (adapter && !blockRefreshes_.IsHeld(adapter) && adapter->GetListPosition() >= 0 &&
            adapter->MarkRefreshQueued())
            PostEditorRefresh(*adapter);
    }
    // While this plug-in's block runs (see YBlockRefreshes).
    bool OwesBlockRefreshes() const noexcept { return blockRefreshes_.IsOpen(); }
    // A modulator's write of a target on the block's thread while
    // OwesBlockRefreshes: the adapter's SetValue (not quiet), with the editor
    // refresh left to the block's end, once for all the block's writes.
    void SetValueOwingRefresh(AutomationAdapter& adapter, int32_t v, double value)
    {
        if (!blockRefreshes_.Note(adapter.GetListPosition()))
        {
            adapter.SetValue(v, false, value);
            return;
        }
        YBlockRefreshes::Holding held(blockRefreshes_, adapter);
        adapter.SetValue(v, false, value);
    }
    // The editor side hands over its finished root control (main thread);
    // from then on the plug-in counts as having an editor.
    void AdoptEditor(std::unique_ptr<YPluginEditorControl> editor);
    // The editor side installs the main-loop timer whose tick calls OnTimer.
    void SetEditorTimer(std::unique_ptr<YPluginTimer> timer);
    YPluginEditorControl* GetEditor() const noexcept { return editor_.get(); }
    bool IsEditorCreated() const noexcept { return editorCreated_.load(std::memory_order_relaxed); }
    bool IsEditorActive() const noexcept { return editorActive_.load(std::memory_order_relaxed); }

    // --- Parameter access (global parameter indices) -------------------------
    // The values a host sees: those of adapters that are not temporary.
    int32_t GetParameterCount() override { return publishedValueCount_; }
    // Sends a value to the host unless automation is suspended or the index
    // is no parameter. Any thread; inside a block the value is queued and
    // reaches the host at the next delivery, on the main thread.
    virtual void SendAutomation(int32_t index, double value);
    // The user starts editing the parameter in the editor (a drag begins):
    // the host's gesture for it begins now, before the first value. Main
    // thread.
    void BeginEditorAutomation(int32_t index);
    // The editor's edit of the parameter is over: the host's gesture for it
    // ends now. Main thread.
    void EndEditorAutomation(int32_t index);
    void UpdateEffect() override {}
    // An index below 0 or at or above the total value count is ignored with
    // the neutral result; failures are swallowed likewise.
    void SetParameter(int32_t index, bool quiet, double value) override;
    // Changes the value only when it differs by more than 1e-7.
    void SetParameterIfChanged(int32_t index, bool quiet, double value) override;
    double GetParameter(int32_t index) override;
    // Calls take(first, values, n) with GetParameter's values of the indices
    // first .. first + n - 1 until every index 0 .. count - 1 was given once
    // (today in one call, first 0), under one settings read and one walk of
    // the adapters (a host that loaded a state reads them all).
    void ReadParameters(int32_t count, const std::function<void(int32_t, const double*, int32_t)>& take);
    YString GetParameterName(int32_t index) override;
    // The identifier: prefix, full name and name joined with " - ".
    YString GetParameterID(int32_t index) override;
    // The list GetParameterID reads, shared with instances of the same list
    // (null until built): its texts stay while it is held. Main thread.
    std::shared_ptr<const YStringList> GetParameterIdentifiers() const noexcept { return identifiers_; }
    YString GetParameterValueName(int32_t index) override;
    YString GetParameterValueNameFrom01(int32_t index, double value) override;
    double ParseParameterValueName(int32_t index, const YString& text) override;
    YString GetParameterUnitsName(int32_t index) override;
    int32_t GetParameterType(int32_t index) override;
    double GetParameterDefaultValue(int32_t index) override;
    // The steps of a parameter with discrete values (1 for on and off, the
    // last index of an enumeration); 0 for a continuous one.
    int32_t GetParameterStepCount(int32_t index);
    virtual bool IsRandomTargetAllowed(int32_t /*index*/) { return true; }
    bool IsParameterRandomizable(int32_t index);

    // Look-ups (main thread). The global index whose identifier equals the
    // text (case and accents ignored), or else "Band 1 " + text; -1 when none,
    // 0 for an empty text.
    int32_t FindParameterByID(const YString& text);
    // The best match for a stored parameter name, never -1: by identifier,
    // then by the normalised identifier of the name rewritten from its
    // parenthesised form ("Low Gain (Left)" becomes "Low Left Gain", which
    // replaces the caller's text), then by containment, then by the most
    // words in common. foundIdentifier (when given) receives the identifier
    // matched in the later steps.
    int32_t FindParameterByName(YString& text, YString* foundIdentifier = nullptr);
    // A random randomisable parameter whose identifier contains none of the
    // excluded texts, or -1.
    int32_t PickRandomParameter(const YStringList& excluded);

    // --- Automation adapters (main thread, under the plug-in's locks) --------
    // The list takes ownership; call BuildAutomationMap after adding.
    void AddAutomationAdapter(std::unique_ptr<AutomationAdapter> adapter);
    // An adapter its owner (an effect) lends: the list only refers to it, and
    // drops it when it is removed; the owner keeps it alive until then.
    void AddLentAutomationAdapter(AutomationAdapter& adapter);
    // The adapter holding the global index; throws "Undefined automation
    // adapter." when no adapter does.
    AutomationAdapter& GetAutomationAdapter(int32_t index);
    // The adapter holding the global index and the value index inside it, or
    // null for an index outside 0 .. total - 1. Allocates nothing.
    AutomationAdapter* FindAutomationAdapter(int32_t index, int32_t& valueIndex) const noexcept;
    // Calls visit(index, adapter, valueIndex) for the indices 0 .. count - 1
    // in order, with what FindAutomationAdapter finds for each (a null adapter
    // where it finds none). While the numbering is current the adapters are
    // walked in order instead of searched for every index.
    template <class Visit>
    void VisitAutomationValues(int32_t count, Visit visit) const;
    int32_t GetAutomationAdapterCount() const noexcept { return int32_t(adapters_.size()); }
    AutomationAdapter& GetAutomationAdapterAt(int32_t position) const { return *adapters_.at(size_t(position)); }
    // Orders the adapters (published before temporary, then by order key),
    // numbers their values and builds the ramp table.
    void BuildAutomationMap();
    // Deletes the temporary adapters and everything derived from the
    // numbering; call BuildAutomationMap afterwards.
    void DestroyTemporaryAutomationAdapters();
    // Deletes every adapter, the last first, and everything derived from the
    // numbering.
    void DestroyAutomationAdapters();
    int32_t GetTotalValueCount() const noexcept { return totalValueCount_; }
    int32_t GetPublishedValueCount() const noexcept { return publishedValueCount_; }
    bool IsAutomationMapBuilt() const noexcept { return automationMapBuilt_; }
    const std::vector<YParameterRamp>& GetRampTable() const noexcept { return ramps_.GetRecords(); }
    const std::vector<int32_t>& GetInterpolatedIndices() const noexcept { return ramps_.GetInterpolatedIndices(); }
    // Compound settings that blocks read (a signal generator's) may have
    // changed: the next block reads their interpolated values again (see
    // YRampTracking). YSettingsChange, YAllPluginLocks and the parameter
    // objects of such settings call it. Any thread, under the processing
    // lock or inside a block; never waits.
    void NoteSettingsChange() noexcept { ramps_.NoteSettingsChange(); }
    int32_t GetMinimumAutomationOrder() const noexcept { return minimumAutomationOrder_; }
    void SetMinimumAutomationOrder(int32_t order) noexcept { minimumAutomationOrder_ = order; }
    void SetApplyMinimumOrder(bool apply) noexcept { applyMinimumOrder_ = apply; }

    // Asks the host to read every value again; not subject to suspension.
    void SendAllAutomation();
    // Whoever changes values that must not echo to the host raises the
    // suspension counter before and lowers it after (never below 0). Atomic.
    void SuspendAutomation() noexcept;
    void ResumeAutomation() noexcept;
    bool IsAutomationSuspended() const noexcept { return automationSuspension_.load(std::memory_order_relaxed) > 0; }
    int32_t GetAutomationSuspension() const noexcept { return automationSuspension_.load(std::memory_order_relaxed); }

    // --- MIDI and parameter events (audio thread, before the block) ----------
    // Queues a message at an offset after the block's first sample while
    // sample-accurate events are on; otherwise decodes it now.
    void ScheduleMIDIEvent(int32_t offset, const YMIDIMessage& message);
    // The same for a parameter change; now means SetParameterIfChanged.
    void ScheduleMIDIEvent(int32_t offset, int32_t index, double value);
    YPendingEventList& GetPendingEvents() noexcept { return pendingEvents_; }
    bool IsSampleAccurateEvents() const noexcept { return sampleAccurateEvents_.load(std::memory_order_relaxed); }
    void SetSampleAccurateEvents(bool on) noexcept { sampleAccurateEvents_.store(on, std::memory_order_relaxed); }

    // --- Factory presets (main thread) ---------------------------------------
    // Replaces the preset document by the XML file at the path and lists its
    // presets; a missing or broken file changes nothing.
    void LoadFactoryPresets(const YString& path);
    // The "preset" elements directly under the document's root, in document
    // order; borrowed from the document.
    const std::vector<YXMLItem*>& GetFactoryPresets() const noexcept { return factoryPresets_; }

    // --- Host side -------------------------------------------------------------
    // The format adapter's callback interface (not owned; set after creation,
    // before processing starts).
    void SetPluginAdapter(YAudioPluginAdapter* adapter) noexcept { pluginAdapter_ = adapter; }
    YAudioPluginAdapter* GetPluginAdapter() const noexcept { return pluginAdapter_; }
    Names& GetNames() noexcept { return names_; }
    const Names& GetNames() const noexcept { return names_; }
    int32_t GetVersionNumber() const noexcept { return versionNumber_; }
    void SetVersionNumber(int32_t version) noexcept { versionNumber_ = version; }
    const YString& GetHostName() const noexcept { return hostName_; }
    void SetHostName(const YString& name) { hostName_ = name; }
    const YString& GetPluginFormatName() const noexcept { return pluginFormatName_; }
    void SetPluginFormatName(const YString& name) { pluginFormatName_ = name; }
    YStringList& GetInputChannelNames() noexcept { return inputChannelNames_; }
    YStringList& GetOutputChannelNames() noexcept { return outputChannelNames_; }
    // The smallest editor the plug-in allows (set at initialisation).
    const YPluginEditorSize& GetEditorMinimumSize() const noexcept { return editorMinimumSize_; }
    void SetEditorMinimumSize(const YPluginEditorSize& size) noexcept { editorMinimumSize_ = size; }
    // What the libraries above keep with this plug-in in their own types
    // (the objects they made for it, its editor). Main thread.
    YPluginCompanions& GetCompanions() noexcept { return companions_; }
    // Whether the format adapters announce and accept MIDI input (set at
    // construction).
    bool AcceptsMIDIInput() const noexcept { return midiInput_; }
    void SetMIDIInput(bool on) noexcept { midiInput_ = on; }
    // Whether the format adapters announce MIDI output (set at construction).
    bool SendsMIDI() const noexcept { return midiOutput_; }
    void SetMIDIOutput(bool on) noexcept { midiOutput_ = on; }
    bool IsBypassed() const noexcept { return bypass_.load(std::memory_order_relaxed); }
    double GetHostSampleRate() const noexcept { return hostSampleRate_; }
    bool IsCaptureStart() const noexcept { return captureStart_; }

    // The threads that wait for (or hold) the set-up or the processing lock
    // (YLockInterest): blocks that start meanwhile give way. Any thread.
    YLockInterestCount& GetLockInterest() noexcept { return lockInterest_; }

    YLock& GetProcessingLock() noexcept { return processingLock_; }
    YLock& GetSetupLock() noexcept { return setupLock_; }
    YLock& GetEditorLock() noexcept { return editorLock_; }

    // The generated MIDI of the processor tree goes to the host.
    void SendMessage(int32_t offset, const YMIDIMessage& message) override;

protected:
    // Main thread: a delivered record of a kind the core does not handle.
    virtual void OnNotification(const YPluginNotification& /*notification*/) {}
    // The road of one block, under the processing lock: repair, clean,
    // bypass or process (oversampled or direct), output stage.
    void ProcessBlock(float** inputs, float** outputs, int32_t count, bool replacing);
    // Repairs one bus array (the plug-in's copy of the host's) in place: null
    // channels repeat the channel before, a null bus reads silence (inputs)
    // or writes into a dump (outputs), channels the host lacks likewise, and
    // a mono host input feeds both channels of a stereo bus.
    void FixAudioBuffers(float** channels, int32_t hostChannels, int32_t channelCount, int32_t busCount, bool isInput,
                         int32_t count);
    // The inputs to the outputs, delayed by the latency the host knows.
    void ProcessBypass(float** inputs, float** outputs, int32_t count);
    // One block at the internal rate: channel-mode routing, parameter ramps,
    // pieces cut at the pending events, each piece through Process.
    void ProcessEventSplit(float** inputs, float** outputs, int32_t count);
    // The ramps of interpolated parameters: prepared per block (1 when some
    // value moves), advanced after each piece, landed on the target at the end.
    int32_t InterpolationPrepare(int32_t count);
    void InterpolationProcess(int32_t count);
    void InterpolationFinish();
    // Points the internal pointer array at internal buffers of count samples.
    void EnsureInternalBuffers(int32_t count);
    // Sets up the oversampler for the factor, quality and host rate and
    // creates the channel states; nothing while it was never above factor 1.
    void SetupOversampler();
    // Piece limits, set per block by UpdateBlockLimits (audio thread): the
    // longest piece the effect takes, and the piece length of parameter ramps.
    void SetLongestPiece(int32_t samples) noexcept { longestPiece_.store(samples, std::memory_order_relaxed); }
    void SetRampPieceLength(int32_t samples) noexcept { rampPieceLength_.store(samples, std::memory_order_relaxed); }

    // Set-up results (atomic: read without the locks by the busy-set-up path
    // and the format adapters).
    std::atomic<int32_t> effectInputChannels_{0};
    std::atomic<int32_t> effectOutputChannels_{0};
    std::atomic<int32_t> blockInputChannels_{0};
    std::atomic<int32_t> blockOutputChannels_{0};

private:
    // Posts the refresh of an adapter that NeedUpdateEditor just marked.
    void PostEditorRefresh(AutomationAdapter& adapter) noexcept;
    // The block ends: queues the refreshes its modulators' writes left to it.
    void QueueOwedRefreshes() noexcept;

    // Before the editor, so the records outlive what they point at.
    YPluginCompanions companions_;

    // What one channel slot keeps from block to block (processing lock).
    struct ChannelSlot
    {
        YArrayQueue<float> bypassQueue;      // the bypass delay's line
        YArrayQueue<float> channelModeQueue; // an unprocessed channel's line, in time with the processed ones
        YSampleArray internalBuffer;
        YSampleArray inputCopy;     // an accumulating host's input, for the channel-mode routing to rewrite
        YSampleArray hostInputCopy; // the host's input, which the block never writes into
        std::unique_ptr<YAudioOversampler::ChannelState> oversamplerState;
        LimiterState limiterState;
    };

    // Result of the channel-mode routing before the pieces.
    struct Routing
    {
        float** inputs;
        float** outputs;
        bool postRoutingDue;
    };

    void InitProcessingLocked();
    // The gain compensation's present gain, read under the processing lock.
    double GetMeasuredAGCGain();
    // A progress window over the editor; without one, of the editor side;
    // without that, the window-less report. Main thread.
    std::unique_ptr<YProgressReport> OpenEditorProgressWindow(const YString& title, double range);
    void MeasureAGCGainLive();
    // One step of the live measurement: true once the gain was applied;
    // throws for a cancel.
    bool StepAGCMeasurement();
    // Closes the live measurement's window; AGC stays as it is.
    void EndAGCMeasurement() noexcept;
    void ComputeAGCGainOffline();
    // The benchmark's measured run, on the benchmark thread.
    void BenchmarkWorker(const YOnThreadNotifyParams& params);
    // One look at the running benchmark: its progress, or its result once
    // it ended (and the window closed).
    void PollBenchmark();
    // Stops the benchmark's thread, waits for it and closes its window.
    void EndBenchmark() noexcept;
    void UpdateChannelCounts();
    // Makes the slots of every bus the declared channels can make (at least
    // one), when there are fewer; new slots start empty, and the set-up
    // prepares them.
    void FitChannelSlots();
    // Whether the slots cover the buses a block reaches (a set-up made them).
    bool SlotsCover(int32_t busCount) const noexcept { return busCount <= slotBuses_; }
    ChannelSlot& Slot(int32_t slot) noexcept { return slots_[size_t(slot)]; }
    void SetUpChannelModeDelay(int32_t busCount, int32_t channelCount);
    void SetUpBypassDelay(int32_t busCount, int32_t channelCount);
    void ReserveProcessingBuffers(int32_t busCount, int32_t channelCount);
    // While a set-up holds its lock: inputs copied to outputs, nothing shared touched.
    void PassThroughWhileBusy(float** inputs, float** outputs, int32_t count) noexcept;
    // After a framework exception in a block: the bypass path.
    void BypassAfterFailure(float** inputs, float** outputs, int32_t count) noexcept;
    // The host's pointer arrays copied into the plug-in's own (null stays null).
    float** CopyInputPointers(float** host) noexcept;
    float** CopyOutputPointers(float** host) noexcept;
    // The slots of the host's arrays a block reads (a host's array may hold
    // no more), copied into piece and moved offset samples on.
    float** OffsetPieceInputs(float** host, float** piece, int32_t offset) noexcept;
    float** OffsetPieceOutputs(float** host, float** piece, int32_t offset) noexcept;
    // Moves the pointers of the first channels of busCount buses offset
    // samples on (null stays null); the slots CopyBusPointers copied.
    static void OffsetPointers(float** pointers, int32_t busCount, int32_t channels, int32_t offset) noexcept;
    static void CopyBusPointers(float** host, float** own, int32_t busCount, int32_t channels) noexcept;
    // Copies the inputs' samples, cleaned, into the plug-in's own buffers and
    // points the array at them, so that cleaning never writes into the
    // host's: a channel whose first sample is garbage reads as silence, and
    // every sample takes the denormal guard, in the same pass as the copy.
    void TakeInputCopies(float** inputs, int32_t busCount, int32_t channels, int32_t count);
    void ZeroSurplusOutputs(float** outputs, int32_t busCount, int32_t channels, int32_t count) noexcept;
    // The two paths of ProcessBlock; each returns the inputs the output stage sees.
    float** ProcessOversampled(float** inputs, float** outputs, int32_t count, bool replacing);
    float** ProcessDirect(float** inputs, float** outputs, int32_t count, bool replacing);
    // Copies the inputs' channels into buffers of count samples and returns
    // the array that points at the copies.
    float** CopyInputs(float** inputs, YSampleArray ChannelSlot::*buffer, float** pointers, int32_t count);
    Routing RouteBeforeProcessing(float** inputs, float** outputs, int32_t count);
    Routing RouteSurround(float** inputs, float** outputs, int32_t count);
    void RouteAfterProcessing(float** inputs, float** outputs, int32_t count);
    // Delivers the pending events due at the start of a piece and shortens
    // the piece to the next one; returns the piece length.
    int32_t DeliverDueEvents(int32_t pieceLength);
    // The ramp starts follow the values in blocks too short for ramps.
    void InterpolationFollow();

    // Handlers of the deferred notifications (main thread).
    void OnSetUpPosted(const YOnNotifyParams& params);
    void OnStoreFinishedPosted(const YOnNotifyParams& params);
    void DeliverEditorRefresh(const YPluginNotification& notification);

    // Queues an event after the block's first sample while sample-accurate
    // events are on; false when it is to be delivered now.
    bool QueueIfLater(const YPendingEvent& event) noexcept;
    // Makes a parsed document the preset document and lists its presets.
    void TakeFactoryPresetsFrom(std::unique_ptr<YXMLItem> document);
    void LoadPackagedFactoryPresets();
    void ClearDerivedIdentifiers() noexcept;
    // Finds or builds the identifier list; false when an identifier could not
    // be made.
    bool BuildIdentifierCache();
    // The prefix, the full name's parts and the name: an identifier joins them.
    static void AddIdentifierParts(AutomationAdapter& adapter, int32_t valueIndex, YNameParts& parts);
    YString MakeIdentifier(AutomationAdapter& adapter, int32_t valueIndex);
    // Whether identifier is the one MakeIdentifier gives, without making it.
    bool IsIdentifier(const YString& identifier, AutomationAdapter& adapter, int32_t valueIndex);
    void BuildIdentifierIndex();
    void BuildNormalizedIdentifierIndex();
    int32_t FindInIndex(const YStringHashMap& index, const YString& text) const noexcept;
    void SortAutomationAdapters();
    // Whether the adapters' values are numbered one after another in list
    // order up to the total, as BuildAutomationMap left them.
    bool IsNumberingCurrent() const noexcept;

    Names names_;
    int32_t versionNumber_ = 0;
    int32_t totalValueCount_ = 0;
    int32_t publishedValueCount_ = 0;
    std::vector<YXMLItem*> factoryPresets_; // borrowed from presetDocument_
    YStringList inputChannelNames_;
    YStringList outputChannelNames_;
    YPluginEditorSize editorMinimumSize_;
    bool midiInput_ = false;
    bool midiOutput_ = false;
    int32_t minimumAutomationOrder_ = 0;
    std::atomic<bool> sampleAccurateEvents_{true}; // stored as "SampleAccurateEvents"; atomic
    // Host layout (atomic: host threads set it, the audio thread reads it):
    // the larger count (-1 until the host tells), then per bus.
    std::atomic<int32_t> hostChannels_{-1};
    std::atomic<int32_t> hostInputChannels_{-1};
    std::atomic<int32_t> hostOutputChannels_{-1};
    std::atomic<int32_t> channelsPerBus_{2};
    // Settings the host or the editor change; atomic, applied by InitProcessing.
    std::atomic<int32_t> oversamplingFactor_{1};      // "upsampling"; changed under the three locks
    std::atomic<bool> highQualityOversampling_{true}; // "hqupsampling"
    std::atomic<bool> agc_{false};                    // "AGC"
    std::atomic<bool> limiter_{false};                // "Limiter"
    std::atomic<int32_t> maximumBlockSize_{4096};
    bool usesTransport_ = true; // set at initialisation
    YString hostName_;
    YAudioPluginAdapter* pluginAdapter_ = nullptr; // not owned
    std::atomic<bool> bypass_{false};              // atomic
    // Bypass delay (processing lock): host samples; each slot has a line.
    int32_t bypassDelayLength_ = 0;
    double hostSampleRate_;
    std::unique_ptr<YPluginEditorControl> editor_;
    std::atomic<bool> editorCreated_{false}; // atomic: read by InitProcessing and Store on any thread
    std::atomic<bool> editorActive_{false};  // atomic
    std::unique_ptr<YPluginTimer> editorTimer_;
    std::atomic<int32_t> automationSuspension_{0}; // atomic: raised and lowered on the host-call thread
    // The slots of every bus the declared channels can make, whatever the
    // channels per bus: made by InitProcessing, so an instance pays for its
    // own layout, not for the largest (processing lock).
    std::unique_ptr<ChannelSlot[]> slots_;
    int32_t slotBuses_ = 0;
    // Processing buffers and stages (processing lock; sized by InitProcessing).
    float* internalPointers_[kChannelSlots] = {};  // inputs at the internal rate
    float* processedPointers_[kChannelSlots] = {}; // outputs at the internal rate
    YSampleArray inputScratch_;                    // silence, then one mono copy per bus
    YSampleArray outputScratch_;                   // the dump for outputs the host lacks
    // The copies of an accumulating host's inputs (the slots' inputCopy).
    float* inputCopyPointers_[kChannelSlots] = {};
    // The host's arrays as this block uses them (the inputs' samples are the
    // slots' hostInputCopy, sized by InitProcessing for the longest block).
    float* blockInputs_[kChannelSlots] = {};
    float* blockOutputs_[kChannelSlots] = {};
    int32_t preparedBlockSize_ = 0; // processing lock
    YPublishedOnce<YAudioOversampler> oversampler_;
    std::atomic<int32_t> oversamplerLatency_{0}; // the oversampler's, as configured
    std::atomic<int32_t> oversamplerTail_{0};
    // Made on first use (few instances ever switch AGC on); set-up makes it
    // before processing may read it.
    YPublishedOnce<YAudioGainCompensation> gainCompensation_;
    // Written by the benchmark thread, read by the main thread.
    std::atomic<double> benchmarkResult_{-1.0};
    std::atomic<double> benchmarkProgress_{0.0};
    std::atomic<bool> benchmarkStop_{false}; // the main thread asks the run to end
    // The running benchmark's window and thread (main thread).
    std::unique_ptr<YProgressReport> benchmarkWindow_;
    std::unique_ptr<YThread> benchmarkThread_;
    // The live measurement's window and its steps done (main thread).
    std::unique_ptr<YProgressReport> liveMeasurement_;
    int32_t liveMeasurementStep_ = 0;
    bool gainCompensationActive_ = false; // AGC as of the last InitProcessing
    LimiterParameters limiterParameters_;
    bool limiterActive_ = false; // Limiter as of the last InitProcessing
    // Piece limits (atomic: the audio thread writes them per block, any
    // thread may read them).
    std::atomic<int32_t> longestPiece_{2147483647};
    std::atomic<int32_t> rampPieceLength_{256};
    YPendingEventList pendingEvents_; // audio thread
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> setUpEvent_;
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> storeFinishedEvent_;
    YLock processingLock_{YLockRank::kPluginProcessing};
    YLock setupLock_{YLockRank::kPluginSetup};
    YLock editorLock_{YLockRank::kPluginEditor};
    YString pluginFormatName_;
    // Channel mode: requested (atomic, any thread) and active (processing lock).
    std::atomic<int32_t> requestedChannelMode_{0};
    YChannelMode activeChannelMode_ = YChannelMode::LeftRight;
    int32_t channelModeDelayLength_ = 0; // internal samples
    std::atomic<bool> requestedSurround_[kSlotsPerBus] = {true, true, true, true, true, true, true, true};
    bool activeSurround_[kSlotsPerBus] = {true, true, true, true, true, true, true, true};
    int32_t activeSurroundCount_ = kSlotsPerBus;
    float* packedInputs_[kChannelSlots] = {};
    float* packedOutputs_[kChannelSlots] = {};
    YChannelModeChannels modeChannels_{0, 0};
    std::atomic<int32_t> reportedLatency_{0};
    std::unique_ptr<YXMLItem> presetDocument_;
    std::vector<YAutomationAdapterEntry> adapters_;
    YPluginNotifications notifications_;
    // Records counted in (any thread, after their push) and out (main
    // thread), so that a delivery ends at the records it found.
    std::atomic<uint32_t> notificationsPosted_{0};
    YLockInterestCount lockInterest_;
    uint32_t notificationsDelivered_ = 0;
    std::atomic<bool> panicQueued_{false};                // one reset serves every panic before it
    YPluginNotificationSink* notificationSink_ = nullptr; // not owned
    std::atomic<uint32_t> mapGeneration_{0};              // changes with every numbering of the adapters
    YBlockRefreshes blockRefreshes_;                      // the refreshes the running block owes
    bool captureStart_ = true;                            // processing lock
    std::shared_ptr<const YStringList> identifiers_;      // shared with instances of the same list
    YStringHashMap identifierIndex_;
    bool identifierIndexBuilt_ = false;
    YStringHashMap normalizedIdentifierIndex_;
    bool normalizedIdentifierIndexBuilt_ = false;
    bool applyMinimumOrder_ = true;
    bool automationMapBuilt_ = false;
    YParameterRamps ramps_;
};

template <class Visit>
void YAudioPlugin::VisitAutomationValues(int32_t count, Visit visit) const
{
    int32_t index = 0;
    if (IsNumberingCurrent())
        for (const YAutomationAdapterEntry& entry : adapters_)
        {
            AutomationAdapter* adapter = entry.get();
            for (int32_t v = 0; v < adapter->GetValueCount() && index < count; ++v, ++index)
                visit(index, adapter, v);
        }
    for (; index < count; ++index)
    {
        int32_t v = 0;
        AutomationAdapter* adapter = FindAutomationAdapter(index, v);
        visit(index, adapter, v);
    }
}
