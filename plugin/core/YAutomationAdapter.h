#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "framework/core/YEventTarget.h"
#include "framework/core/YString.h"
#include "plugin/core/ParameterNaming.h"

class YAudioPlugin;

// How the plug-in's ramps learn that an interpolated value changed (see
// YParameterRamps). Polled values are read before every block. Announced
// values belong to compound settings (a signal generator's) that change only
// under YSettingsChange or YAllPluginLocks or through the parameter object's
// own writes, each of which tells the plug-in (YAudioPlugin::NoteSettingsChange);
// they are read again only after such a note.
enum class YRampTracking
{
    Polled,
    Announced,
};

// One automatable object as the plug-in core sees it: a parameter object that
// carries one or more normalised values (0..1), numbered by the plug-in into
// its flat list of global parameter indices. Parameter classes override the
// value operations; the base describes an adapter whose values read 0.
//
// Value operations take the value index v (0 .. GetValueCount() - 1) and may
// be called from the audio thread (ramps, scheduled events) and from host
// threads; each parameter class decides what it locks and must ignore a value
// index outside its values. "quiet" changes a value without notifying the
// effect or queueing an editor refresh. The numbering fields (count, first
// index, temporary, order key) change on the main thread while the plug-in's
// locks are held, and are read by the other threads under them.
class YAutomationAdapter : public YEventTarget
{
public:
    YAutomationAdapter() = default;
    ~YAutomationAdapter() override = default;

    virtual void SetValue(int32_t /*v*/, bool /*quiet*/, double /*value*/) {}
    // Sets the value unless it differs from the present one by less than 1e-20.
    virtual void SetValueIfChanged(int32_t v, bool quiet, double value);
    virtual double GetValue(int32_t /*v*/) { return 0.0; }
    // values[k] = GetValue(first + k) for k < count; a class whose reads take
    // a lock or dispatch per value reads them all in one go.
    virtual void GetValues(int32_t first, int32_t count, double* values)
    {
        for (int32_t k = 0; k < count; ++k)
            values[k] = GetValue(first + k);
    }
    virtual YString GetName(int32_t /*v*/) { return YString(); }
    virtual YString GetID(int32_t v) { return GetName(v); }
    virtual YString GetFullName(int32_t /*v*/) { return GetOwnFullName(); }
    // Adds the parts that GetFullName(v) joins with " - ": a kind whose full
    // name joins texts gives them apart, so that a new instance checks its
    // identifiers against another instance's without building texts.
    virtual void AddFullNameParts(int32_t v, YNameParts& parts) { parts.Add(GetFullName(v)); }
    virtual YString GetValueName(int32_t /*v*/) { return YString(); }
    virtual YString GetValueNameFrom01(int32_t /*v*/, double /*value*/) { return YString(); }
    // The number written at the start of the text.
    virtual double ParseValueName(int32_t /*v*/, const YString& text) { return YString::ToDouble(text); }
    virtual YString GetUnitsName(int32_t /*v*/) { return YString(); }
    virtual bool IsInterpolated(int32_t /*v*/) { return false; }
    // How a change of the interpolated values reaches the ramps; when unsure,
    // Polled.
    virtual YRampTracking GetRampTracking() { return YRampTracking::Polled; }
    // A ramp over a block (audio thread): SetInterpolating(v, true) starts
    // it, SetRampValue moves it, SetInterpolating(v, false) ends it and
    // FinishRamp lands it on the target taken at the block's start. A kind
    // that keeps the ramp apart from its value (an override) lands it only
    // when nobody wrote the value during the block, so a host's or an
    // editor's write is never undone by the block's end. The defaults write
    // the value itself.
    virtual void SetInterpolating(int32_t /*v*/, bool /*on*/) {}
    virtual void SetRampValue(int32_t v, double value) { SetValue(v, true, value); }
    virtual void FinishRamp(int32_t v, double target) { SetValue(v, true, target); }
    // A parameter type code; a continuous value here.
    virtual int32_t GetType(int32_t v);
    virtual double GetDefaultValue(int32_t /*v*/) { return 0.5; }
    // The number of steps between the lowest and the highest value of a
    // value with discrete values (1 for on and off); 0 for a continuous one.
    virtual int32_t GetStepCount(int32_t /*v*/) { return 0; }
    // Main thread, once the editor controls exist (or were rebuilt): hooks
    // the object to the controls that edit its values.
    virtual void ConnectEditor() {}
    // Main thread, at an editor timer tick: refreshes the controls that show
    // the values.
    virtual void UpdateEditor() {}
    virtual bool IsRandomizable() { return true; }
    virtual bool IsValueRandomizable(int32_t /*v*/) { return true; }
    // Moves every randomisable value by up to +-amount (quietly, within 0..1);
    // an amount of 1 or more draws each value anew. One draw of the
    // program-wide generator per value, in value order.
    virtual void Randomize(double amount);

    // Sending to the host, through the plug-in; nothing without a plug-in,
    // while the plug-in's automation is suspended or for a value index
    // outside the adapter's values. Any thread; allocates nothing.
    // The present value v.
    void SendAutomation(int32_t v);
    // A given value as value v.
    void SendAutomationValue(int32_t v, double value);
    // A given value so that the host registers a change even when it equals
    // the last value sent: first a value 1e-10 away, then the value itself.
    void SendAutomationValueWithChange(int32_t v, double value);
    // Every value, in order; stops at the first one whose sending failed.
    void SendAllAutomation();

    bool IsValueIndex(int32_t v) const noexcept { return v >= 0 && v < valueCount_; }

    int32_t GetValueCount() const noexcept { return valueCount_; }
    void SetValueCount(int32_t count) noexcept { valueCount_ = count > 0 ? count : 0; }
    // The global index of value 0; valid until the plug-in numbers its
    // adapters again.
    int32_t GetFirstIndex() const noexcept { return firstIndex_; }
    void SetFirstIndex(int32_t index) noexcept { firstIndex_ = index; }
    // Temporary adapters belong to the effect's rebuildable parameter set:
    // numbered after all others and not published to the host.
    bool IsTemporary() const noexcept { return temporary_; }
    void SetTemporary(bool temporary) noexcept { temporary_ = temporary; }
    YAudioPlugin* GetPlugin() const noexcept { return plugin_; }
    void SetPlugin(YAudioPlugin* plugin) noexcept { plugin_ = plugin; }
    // The first part of the parameter identifier.
    const YString& GetPrefix() const noexcept { return prefix_; }
    void SetPrefix(const YString& prefix) { prefix_ = prefix; }
    void SetFullName(const YString& name);
    // The full name as set, which kinds build their full names on.
    const YString& GetOwnFullName() const noexcept;
    // The sort key of the numbering.
    int32_t GetOrderKey() const noexcept { return orderKey_; }
    void SetOrderKey(int32_t key) noexcept { orderKey_ = key; }
    // The editor refresh queue's bookkeeping (see YAudioPlugin::NeedUpdateEditor):
    // the adapter's place in the plug-in's list, set with the numbering, and
    // whether a refresh is queued. MarkRefreshQueued is true for the caller
    // that queues it (any thread).
    int32_t GetListPosition() const noexcept { return listPosition_; }
    void SetListPosition(int32_t position) noexcept { listPosition_ = position; }
    // Always an exchange, never a plain load first: a load could see the flag
    // the editor is just clearing while the editor reads the value before
    // this writer's store, and the change would never be shown.
    bool MarkRefreshQueued() noexcept { return !refreshQueued_.exchange(true, std::memory_order_acq_rel); }
    // An exchange too: it reads the mark of a writer that found the refresh
    // queued, so that the value read after it is that writer's. After a
    // plain store the read could overtake the clear and show an older value
    // while the writer posts nothing.
    void ClearRefreshQueued() noexcept { refreshQueued_.exchange(false, std::memory_order_acq_rel); }

private:
    // The plug-in to send through, or null when nothing may be sent.
    YAudioPlugin* SendingPlugin() const noexcept;

    // The small fields first, side by side: an instance holds hundreds of
    // adapters.
    int32_t valueCount_ = 1;
    int32_t firstIndex_ = 0;
    int32_t orderKey_ = 0;
    int32_t listPosition_ = -1;
    bool temporary_ = false;
    std::atomic<bool> refreshQueued_{false};
    YAudioPlugin* plugin_ = nullptr; // the owner; not owned
    YString prefix_;
    // Most adapters have no full name of their own: a block is made only for
    // one that is set.
    std::unique_ptr<YString> fullName_;
};
