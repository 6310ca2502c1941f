#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/YEventTarget.h"
#include "framework/platform/YLock.h"
#include "framework/platform/YStoreContext.h"
#include "plugin/core/YParameterStateKeys.h"
#include "plugin/core/YPluginCompanions.h"
#include "plugin/core/YPluginEditorWindow.h"
#include "plugin/core/YPluginInfo.h"
#include "plugin/core/YPluginRequest.h"

class YXMLItem;
struct YPluginParameterInfo;

// The effect side of the effect protocol. Each numbered request becomes a call
// of one virtual operation, and the plug-in layer may call the operations
// directly; both are entries to the same behaviour. The base also moves the
// parameter records in and out of XML and randomises them.
//
// Requests run on their caller's thread: the host's main thread for editor,
// state and set-up requests. Guards take the lock that GetLock names, which
// the plug-in layer redirects to its processing lock so that the effect's
// structural changes and block processing exclude each other.
class YPlugin : public YEventTarget
{
public:
    YPlugin() noexcept = default;
    YPlugin(const YPlugin&) = delete;
    YPlugin& operator=(const YPlugin&) = delete;
    ~YPlugin() override = default;

    // The handle the protocol passes around for this effect.
    void* GetHandle() noexcept { return this; }
    static YPlugin* FromHandle(void* handle) noexcept { return static_cast<YPlugin*>(handle); }

    // Answers one request with the arguments its record carries; −1 for
    // unknown codes and malformed arguments (a null argument pointer).
    virtual intptr_t Dispatch(YPluginRequestCode code, const YPluginRequest& request);
    // Keeps the host's handle and callback; returns this effect's handle.
    virtual intptr_t SetHost(void* hostHandle, YPluginHostCallback callback);
    virtual void Open() {}
    // Starts every float ramp at the present value.
    virtual void SyncParameterValues();
    virtual void OnParameterChange(int32_t /*index*/) {}
    virtual void Update() {}
    virtual void CreateGUI(const YPluginEditorPair& pair);
    virtual void DestroyGUI(const YPluginEditorPair& pair);
    virtual bool SaveState(YXMLItem& item);
    virtual bool LoadState(YXMLItem& item);
    // The attributes SaveState writes the continuous (float) parameters
    // under, in record order: their values may lie between any two.
    std::vector<YString> GetContinuousStateKeys() const;
    virtual void StoreSpecialParameters(const YStoreContext& context);
    virtual void UpdateGroupPresetCaptions();
    virtual void SaveParameterGroup(int32_t firstIndex, YXMLItem& item);
    virtual void LoadParameterGroup(int32_t firstIndex, YXMLItem& item);
    virtual void StoreParameterGroupExtra(int32_t /*groupIndex*/, const YStoreContext& /*context*/) {}
    // Whether the item carries a setting that a record of the group reads
    // back (a value, an enumeration name, a collapsed state, the current
    // preset), so that it is this group's data and not another's.
    bool HoldsParameterGroup(int32_t firstIndex, YXMLItem& item) const;
    virtual void SettingsLoaded() {}
    virtual void OnReset() {}
    virtual int32_t GetCustomValue(int64_t /*argument*/) { return -1; }
    virtual int32_t Randomize(double amount);
    virtual void RandomizeSpecialParameters();
    virtual void RandomizeGroupsFromPresets();
    virtual intptr_t CustomRequest(int64_t /*arg1*/, int64_t /*arg2*/) { return -1; }

    // Audio thread, before each block: runs Update once when a change asked
    // for it since the last time (the request is taken first, so one that
    // arrives while Update runs is kept for the next block).
    void RunPendingUpdate();
    // Tells the host that settings changed, when connected.
    void NotifyHostSettingsChanged();
    // Tells the host that a record's value changed (-1: every record).
    void NotifyHostParameterChanged(int32_t index);

    // One record's attributes on an item; group mode may shorten the key.
    static void SaveParameterRecord(YXMLItem& item, YPluginParameterInfo& record, bool groupMode);
    static void LoadParameterRecord(YXMLItem& item, YPluginParameterInfo& record, bool groupMode);
    // Moves one record by a random amount (1 = anywhere in its range). Draws
    // from the program-wide generator.
    static void RandomizeParameter(YPluginParameterInfo& record, bool forced, double amount);

    YPluginInfo& GetInfo() noexcept { return info_; }
    const YPluginInfo& GetInfo() const noexcept { return info_; }
    YLock& GetLock() const noexcept { return *lock_; }
    // Redirects every guard of the effect to another lock; null restores the
    // effect's own.
    void SetLock(YLock* lock) noexcept { lock_ = lock ? lock : &ownLock_; }
    YPluginEditorWindow* GetEditorWindow() const noexcept { return editorWindow_; }
    void* GetHostHandle() const noexcept { return hostHandle_; }
    YPluginHostCallback GetHostCallback() const noexcept { return hostCallback_; }
    // What the libraries above keep with this effect in their own types
    // (the preset managers they attached to its records). Main thread.
    YPluginCompanions& GetCompanions() noexcept { return companions_; }

protected:
    YPluginParameterInfo* Records() const noexcept { return info_.parameters; }
    int32_t RecordCount() const noexcept { return info_.parameters ? info_.parameterCount : 0; }
    bool IsRecordIndex(int64_t index) const noexcept { return index >= 0 && index < RecordCount(); }

private:
    intptr_t DispatchParameterChanged(int32_t index);
    intptr_t DestroyThroughRequest();
    // One past the last record of the group that starts at the first index.
    int32_t GroupEnd(int32_t firstIndex) const noexcept;
    // One record's attributes under a key already made.
    static void SaveParameterRecordUnder(YXMLItem& item, YPluginParameterInfo& record, const YString& key);
    // The value under the key, for a record of a kind that one attribute
    // holds (a number, on/off, a text), is looked up by the caller: null
    // where the item has none. The other kinds look up their own.
    static void LoadParameterRecordUnder(YXMLItem& item, YPluginParameterInfo& record, const YString& key,
                                         const YString* value);

    YPluginCompanions companions_;
    YPluginHostCallback hostCallback_ = nullptr;
    void* hostHandle_ = nullptr;
    YLock ownLock_;
    YLock* lock_ = &ownLock_;
    YPluginEditorWindow* editorWindow_ = nullptr;
    YPluginInfo info_;
    // The names SaveState and LoadState exchange the records under.
    YParameterStateKeys stateKeys_;
};
