#pragma once

#include <cstdint>

#include "plugin/core/YPlugin.h"

class YMIDIState;

// An effect that processes audio: adds the processing requests
// (InitProcessing to ProcessUpdate) to the protocol. Process runs on the audio
// thread under the effect's lock (the plug-in's processing lock once
// redirected); set-up runs on the main thread.
class YAudioEffectPlugin : public YPlugin
{
public:
    YAudioEffectPlugin() noexcept;

    intptr_t Dispatch(YPluginRequestCode code, const YPluginRequest& request) override;

    // Sizes every buffer the effect needs; Process allocates nothing.
    virtual int32_t InitProcessing(int32_t /*channels*/, double /*sampleRate*/) { return 0; }
    // count samples per channel; inputs and outputs hold one pointer per channel.
    virtual void Process(YMIDIState* transport, const float* const* inputs, float* const* outputs, int32_t count) = 0;
    // Main thread, after blocks were processed: refreshes what the editor shows.
    virtual void ProcessUpdate() {}
    virtual int32_t GetProcessingFlags() { return 0; }
    virtual int32_t GetLatency() { return 0; }
    virtual int32_t GetTailSize() { return 0; }
    virtual void SetProcessingOption(int32_t /*option*/) {}

    // Processing set-up as the InitProcessing request runs it: InitProcessing,
    // Update, SyncParameterValues.
    int32_t SetUpProcessing(int32_t channels, double sampleRate);
};
