#pragma once

#include <cstdint>

#include "framework/dsp/YMIDIMessage.h"
#include "plugin/core/YPluginEditorSize.h"

// The callback interface through which the plug-in core reaches its host:
// each host format's adapter implements it and hands it to the plug-in after
// creation. SendAutomation comes from the main thread and the host's other
// threads (a block's changes reach it through the notification queue, on the
// main thread), GenerateMIDIEvent from the audio thread as well,
// ChangeEditorSize and the gesture calls from the main thread.
class YAudioPluginAdapter
{
public:
    // A normalised (0..1) value of the global parameter index.
    virtual void SendAutomation(int32_t index, double value) = 0;
    // The user starts editing the global parameter index in the editor: its
    // host gesture begins now and stays open until EndAutomationGesture.
    // Main thread; nothing for a format without gestures.
    virtual void BeginAutomationGesture(int32_t /*index*/) {}
    // The editor's edit of the global parameter index is over: its host
    // gesture ends now. Main thread; nothing for a format without gestures.
    virtual void EndAutomationGesture(int32_t /*index*/) {}
    // Every open gesture ends now (the editor closes). Main thread.
    virtual void EndAllAutomationGestures() {}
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
