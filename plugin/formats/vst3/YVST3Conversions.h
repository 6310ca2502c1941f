#pragma once

#include <cstdint>

#include "framework/dsp/YMIDIMessage.h"
#include "framework/dsp/YMIDIState.h"
#include "plugin/formats/shared/YHostTransport.h"
#include "sdk/vst3/Events.h"
#include "sdk/vst3/ProcessContext.h"

// The translations between VST 3's events, controller parameters and
// transport and the plug-in's 4-byte MIDI messages and transport record.
// Pure functions; the processor calls them on the audio thread.
namespace YVST3
{
using Steinberg::int32;
using Steinberg::Vst::ParamID;

// Parameter identifiers besides the plug-in's own (0 .. count - 1).
constexpr ParamID kBypassId = 32767;
constexpr ParamID kControllerBaseId = 10000;
// Controllers 0-127, channel pressure, pitch bend and program change, at the
// host's MIDI controller numbers.
constexpr int32 kControllerCount = 131;
constexpr ParamID kChannelPressureId = kControllerBaseId + 128;
constexpr ParamID kPitchBendId = kControllerBaseId + 129;
constexpr ParamID kProgramChangeId = kControllerBaseId + 130;
constexpr int32 kMIDIChannels = 16;

// Every message the plug-in receives or generates carries this marker.
constexpr uint8_t kMessageMarker = 1;

inline bool IsControllerId(ParamID id) noexcept
{
    return id >= kControllerBaseId && id < kControllerBaseId + ParamID(kControllerCount);
}

// The MIDI message of a controller parameter's new value (on channel 1):
// program change for 10130 (the program is the value × 127), pitch bend for
// 10129, channel pressure for 10128, a control change for the others. False for an identifier that is no controller or
// a value that is not a number.
bool ControllerToMIDI(ParamID id, double value, YMIDIMessage& message) noexcept;

// A host's input event as a message: note-on (a velocity of 0 as note-off),
// note-off, and MIDI data of at least four bytes. False for every other event.
bool EventToMIDI(const Steinberg::Vst::Event& event, YMIDIMessage& message) noexcept;

// Whether a generated message becomes a host event: a note-on or note-off.
constexpr bool IsEventMessage(const YMIDIMessage& message) noexcept
{
    const uint8_t kind = message.status & 0xF0;
    return kind == 0x90 || kind == 0x80;
}

// A generated note-on or note-off as a host event on bus 0 at the offset;
// false for every other message.
bool MIDIToEvent(int32 offset, const YMIDIMessage& message, Steinberg::Vst::Event& event) noexcept;

// Fills the plug-in's transport record from the host's context for a block
// of frames at the host rate. With followTransport false only the two
// transport-available flags are set.
void ReadTransport(const Steinberg::Vst::ProcessContext& context, int32 frames, double sampleRate, bool followTransport,
                   YHostTransport::Memory& memory, YMIDIState& record) noexcept;
} // namespace YVST3
