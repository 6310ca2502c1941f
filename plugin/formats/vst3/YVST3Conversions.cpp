/*
 * Turns the host's parameter values and events into MIDI messages, generated notes back into host
 * events, and the host's transport into the plug-in's record. The three message converters share
 * one contract: they return false before touching their output, so a caller may use the result
 * only after true. Values are clamped or masked to the MIDI range on the way in and divided by 127
 * on the way out. Nothing is kept here between calls; what the transport must remember lives in
 * the caller's Memory.
 */
#include "plugin/formats/vst3/YVST3Conversions.h"

#include <cmath>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace YVST3
{
namespace
{
// value × scale rounded half up, within 0..scale; NaN gives 0.
int32 Scale(double value, double scale) noexcept
{
    const double scaled = std::floor(value * scale + 0.5);
    // The negated test also catches NaN, for which every comparison is false; converting NaN to
    // int32 would be undefined.
    if (!(scaled >= 0.0))
        return 0;
    return scaled > scale ? int32(scale) : int32(scaled);
}

// A velocity of 0..1 as 0..127, truncated.
uint8_t Velocity(float velocity) noexcept
{
    if (!(velocity > 0.0f))
        return 0;
    // Truncation means that 0.5 gives 63 (63.5 cut), and 127 needs the full 1.0.
    return velocity >= 1.0f ? 127 : uint8_t(velocity * 127.0f);
}

uint8_t ChannelBits(int16 channel) noexcept
{
    return uint8_t(channel & 0x0F);
}
} // namespace

bool ControllerToMIDI(ParamID id, double value, YMIDIMessage& message) noexcept
{
    // This range check is what lets the last branch below subtract the base: only 0 to 127 can be
    // left there, so 10007 becomes controller 7.
    if (!IsControllerId(id) || std::isnan(value))
        return false;
    if (id == kPitchBendId)
    {
        // Centre must land on 8192: 0.5 gives 8191.5, which rounds half up to 8192, sent as low
        // byte 0 and high byte 64.
        const int32 v = Scale((2.0 * value - 1.0 + 1.0) * 0.5, 16383.0);
        message = {0xE0, uint8_t(v & 0x7F), uint8_t((v >> 7) & 0x7F), kMessageMarker};
    }
    else if (id == kProgramChangeId)
        message = {0xC0, uint8_t(Scale(value, 127.0) & 0x7F), 0, kMessageMarker};
    else if (id == kChannelPressureId)
        message = {0xD0, uint8_t(Scale(value, 127.0) & 0x7F), 0, kMessageMarker};
    else
        message = {0xB0, uint8_t(id - kControllerBaseId), uint8_t(Scale(value, 127.0) & 0x7F), kMessageMarker};
    return true;
}

bool EventToMIDI(const Event& event, YMIDIMessage& message) noexcept
{
    switch (event.type)
    {
    case Event::kNoteOnEvent:
    {
        // A NaN velocity counts as a key press, and is sent as velocity 0.
        const bool released = event.noteOn.velocity == 0.0f;
        message = {uint8_t((released ? 0x80 : 0x90) | ChannelBits(event.noteOn.channel)),
                   uint8_t(event.noteOn.pitch & 0x7F), Velocity(event.noteOn.velocity), kMessageMarker};
        return true;
    }
    case Event::kNoteOffEvent:
        message = {uint8_t(0x80 | ChannelBits(event.noteOff.channel)), uint8_t(event.noteOff.pitch & 0x7F),
                   Velocity(event.noteOff.velocity), kMessageMarker};
        return true;
    case Event::kDataEvent:
        // Only the first four bytes are taken, unchanged; longer data is cut there.
        if (!event.data.bytes || event.data.size < 4)
            return false;
        std::memcpy(&message, event.data.bytes, 4);
        return true;
    default:
        return false;
    }
}

bool MIDIToEvent(int32 offset, const YMIDIMessage& message, Event& event) noexcept
{
    if (!IsEventMessage(message))
        return false;
    const uint8_t kind = message.status & 0xF0;
    // The caller reuses one Event for a whole run of notes, so the previous note's bytes are
    // cleared first.
    std::memset(&event, 0, sizeof(event));
    event.busIndex = 0;
    event.sampleOffset = offset;
    event.ppqPosition = 0.0;
    event.flags = 0;
    const int16 channel = int16(message.status & 0x0F);
    const int16 pitch = int16(message.data1 & 0x7F);
    const float velocity = float(message.data2 & 0x7F) * (1.0f / 127.0f);
    if (kind == 0x90)
    {
        event.type = Event::kNoteOnEvent;
        // The two note structures order their fields differently: velocity is fourth here and
        // third in the note-off. The -1 is the note identifier, meaning none.
        event.noteOn = {channel, pitch, 0.0f, velocity, 0, -1};
    }
    else
    {
        event.type = Event::kNoteOffEvent;
        event.noteOff = {channel, pitch, velocity, -1, 0.0f};
    }
    return true;
}

void ReadTransport(const ProcessContext& context, int32 frames, double sampleRate, bool followTransport,
                   YHostTransport::Memory& memory, YMIDIState& record) noexcept
{
    // Set before the early return, so they hold even when the transport is not followed.
    record.hostInfoA = true;
    record.hostInfoB = true;
    if (!followTransport)
        return;
    const uint32 state = context.state;
    YHostTransport::Input input;
    input.samplePosition = double(context.projectTimeSamples);
    // Values are copied whether or not the host marked them valid; the flag beside each one tells
    // Fill whether it counts.
    input.tempoValid = (state & ProcessContext::kTempoValid) != 0;
    input.tempo = context.tempo;
    input.positionValid = (state & ProcessContext::kProjectTimeMusicValid) != 0;
    input.position = context.projectTimeMusic;
    input.signatureValid = (state & ProcessContext::kTimeSigValid) != 0;
    input.numerator = context.timeSigNumerator;
    input.denominator = context.timeSigDenominator;
    input.barStartValid = (state & ProcessContext::kBarPositionValid) != 0;
    input.barStart = context.barPositionMusic;
    input.loopActive = (state & ProcessContext::kCycleActive) != 0;
    input.loopStart = context.cycleStartMusic;
    input.loopEnd = context.cycleEndMusic;
    input.playing = (state & ProcessContext::kPlaying) != 0;
    YHostTransport::Fill(input, frames, sampleRate, false, memory, record);
}
} // namespace YVST3
