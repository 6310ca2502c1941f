#pragma once

#include <cstdint>

#include "framework/dsp/YMIDIMessage.h"
#include "plugin/core/YPluginEditorSize.h"

// The callback interface through which the plug-in core reaches its host:
// each host format's adapter implements it and hands it to the plug-in after
// creation. The adapter passes each call on in the way its host allows from
// the calling thread; SendAutomation and GenerateMIDIEvent come from the audio
// thread as well as the main thread, ChangeEditorSize from the main thread.
class YAudioPluginAdapter
{
public:
    // A normalised (0..1) value of the global parameter index.
    virtual void SendAutomation(int32_t index, double value) = 0;
    // Makes the host read every parameter value again.
    virtual void SendAllAutomation() = 0;
    virtual void SendBypassAutomation() = 0;
    // MIDI the plug-in generated, at a sample offset of the current block.
    virtual void GenerateMIDIEvent(int32_t offset, const YMIDIMessage& message) = 0;
    // The plug-in's latency changed.
    virtual void ReportLatency() = 0;
    // False when the host refuses the size.
    virtual bool ChangeEditorSize(const YPluginEditorSize& size) = 0;

protected:
    ~YAudioPluginAdapter() = default;
};
