#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "framework/core/YList.h"
#include "plugin/core/YPluginHostContext.h"
#include "plugin/core/YPluginReport.h"

class YMIDIProcessorBase;
struct YPluginParameterInfo;
struct YPluginSpecialParameter;

namespace YPluginInfoFlagsA
{
constexpr uint8_t Initial = 0x22;
constexpr uint8_t AudioEffectMask = 0x1c; // bits an audio effect sets to its own pattern
constexpr uint8_t AudioEffect = 0x18;
constexpr uint8_t SampleAccurateEvents = 0x40;
constexpr uint8_t SecondParameterSet = 0x80;
} // namespace YPluginInfoFlagsA

namespace YPluginInfoFlagsB
{
constexpr uint8_t DynamicSecondSet = 0x01; // numbered after the first set, rebuilt on request
constexpr uint8_t LevelDetectorReports = 0x04;
constexpr uint8_t GainReports = 0x08;
constexpr uint8_t Initial = DynamicSecondSet;
} // namespace YPluginInfoFlagsB

// An effect's description of itself: its parameter records and special
// parameters, channel layout, block limit, host context and report sinks.
// The effect owns it and fills it in its constructor; the plug-in layer reads
// it after the GetInfo request and installs its context and sinks during
// set-up, while no block runs. The one field that changes while blocks run is
// the pending update: any thread asks for it (RequestUpdate) and the audio
// thread takes it (TakeUpdateRequest), both atomically.
struct YPluginInfo
{
    uint8_t flagsA = YPluginInfoFlagsA::Initial;
    uint8_t flagsB = YPluginInfoFlagsB::Initial;
    YPluginParameterInfo* parameters = nullptr; // the effect's array
    int32_t parameterCount = 0;
    YPluginSpecialParameter* specialParameters = nullptr; // the effect's array
    int32_t specialParameterCount = 0;
    // The second parameter set, announced by SecondParameterSet.
    YArray<YPluginParameterInfo*> secondParameters;
    YArray<YPluginSpecialParameter*> secondSpecialParameters;
    int32_t channelLayout = 1;
    YMIDIProcessorBase* midiProcessor = nullptr; // null: the effect takes no MIDI
    YPluginHostContext ownHostContext;
    YPluginHostContext* hostContext = &ownHostContext;
    int32_t minimumBlockLength = -1;
    int32_t maximumBlockLength = 0x7fffffff;
    std::unique_ptr<YPluginReport> levelDetectorReport;
    std::unique_ptr<YPluginReport> gainReport;

    YPluginInfo() noexcept = default;
    YPluginInfo(const YPluginInfo&) = delete;
    YPluginInfo& operator=(const YPluginInfo&) = delete;
    // Members go in reverse order: the report sinks, the host context, then
    // the second set's arrays.
    ~YPluginInfo() = default;

    bool IsEditorOpen() const noexcept { return hostContext && hostContext->IsEditorOpen(); }

    // Asks for one Update before the next block. Any thread.
    void RequestUpdate() noexcept { updatePending_.store(true, std::memory_order_relaxed); }
    // Clears the request; true when one was pending. Audio thread.
    // Read first: without a request (nearly every piece) no locked exchange.
    bool TakeUpdateRequest() noexcept
    {
        return updatePending_.load(std::memory_order_relaxed) &&
               updatePending_.exchange(false, std::memory_order_relaxed);
    }
    bool IsUpdatePending() const noexcept { return updatePending_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> updatePending_{false};
};
