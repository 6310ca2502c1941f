/*
 * Turns a short MIDI message into one call of a typed operation: the status byte's high half picks
 * the operation and its low half the channel. Data bytes are masked to 7 bits and scaled, and the
 * sample offset becomes a song position, before the inherited YMIDIProcessorBase operations take
 * over.
 */
#include "framework/dsp/YMIDIProcessor.h"

#include "framework/core/YException.h"

namespace
{
constexpr uint8_t kDataMask = 0x7F;
constexpr int32_t kSustainController = 64;
// Bit 6 of the pedal value: 64..127 press the pedal.
constexpr uint8_t kPedalDownBit = 0x40;

enum class YMIDIStatus : uint8_t
{
    NoteOff = 0x80,
    NoteOn = 0x90,
    PolyPressure = 0xA0,
    Controller = 0xB0,
    ProgramChange = 0xC0,
    ChannelPressure = 0xD0,
    PitchBend = 0xE0,
};
} // namespace

YMIDIProcessor::YMIDIProcessor()
{
    SetName("MIDIprocessor");
}

double YMIDIProcessor::VelocityFromByte(uint8_t byte) noexcept
{
    const int32_t v = byte & kDataMask;
    // Byte 1 gives 0, 64 gives about 0.496 and 127 about 0.992. A note-on of byte 1 therefore has
    // velocity 0 but kind NoteOn, so receivers must tell notes on from off by the kind.
    return v == 0 ? 0.0 : double(v - 1) / 127.0;
}

double YMIDIProcessor::PositionOfOffset(int32_t offset) const noexcept
{
    // A rate of zero, below zero or not a number would spoil the division, so the block's own
    // position stands in.
    if (!(sampleRate > 0.0))
        return position;
    // At 48000 Hz and tempo 120, offset 24000 is half a second, one quarter note after the block's
    // position.
    return double(offset) * tempo / (sampleRate * 60.0) + position;
}

bool YMIDIProcessor::ProcessMIDIEvent(int32_t offset, const YMIDIMessage& message)
{
    return YGuarded("YMIDIProcessor::ProcessMIDIEvent", false, [&] { return DecodeMessage(offset, message); });
}

bool YMIDIProcessor::DecodeMessage(int32_t offset, const YMIDIMessage& message)
{
    const int32_t channel = message.status & 0x0F;
    const double eventPosition = PositionOfOffset(offset);
    const uint8_t data1 = message.data1 & kDataMask;
    const uint8_t data2 = message.data2 & kDataMask;

    YMIDINoteEvent event;
    event.offset = offset;
    event.position = eventPosition;
    event.channel = int8_t(channel);

    switch (YMIDIStatus(message.status & 0xF0))
    {
    case YMIDIStatus::NoteOff:
    case YMIDIStatus::NoteOn:
        event.note = int8_t(data1);
        // A note-on of velocity 0 is a note-off.
        event.kind = (message.status & 0xF0) == uint8_t(YMIDIStatus::NoteOn) && data2 != 0
                         ? YMIDINoteEvent::Kind::NoteOn
                         : YMIDINoteEvent::Kind::NoteOff;
        event.velocity = VelocityFromByte(data2);
        ProcessNotePerform(event, true);
        return true;
    case YMIDIStatus::PolyPressure:
        event.note = int8_t(data1);
        event.kind = YMIDINoteEvent::Kind::Pressure;
        event.velocity = VelocityFromByte(data2);
        ProcessAftertouch(event);
        return true;
    case YMIDIStatus::Controller:
        if (data1 == kSustainController)
        {
            // The pedal becomes exactly 0 or 1 here because ProcessMIDIController counts anything
            // above 1e-10 as down; a raw value of 30 would otherwise press it.
            ProcessMIDIController(offset, channel, data1, eventPosition, (data2 & kPedalDownBit) ? 1.0 : 0.0);
            return true;
        }
        return ProcessMIDIController(offset, channel, data1, eventPosition, double(data2) / 127.0);
    case YMIDIStatus::ProgramChange:
        ProcessProgramChange(offset, channel, data1, eventPosition);
        return false;
    case YMIDIStatus::ChannelPressure:
        event.note = -1;
        event.kind = YMIDINoteEvent::Kind::Pressure;
        event.velocity = VelocityFromByte(data1);
        ProcessAftertouch(event);
        return true;
    case YMIDIStatus::PitchBend:
        // The low 7 bits come first. 0 gives -1 and 16383 gives 1, while the centre 8192 gives
        // 1/16383, slightly above 0.
        ProcessPitchBend(offset, channel, eventPosition, double(data1 + data2 * 128) * 2.0 / 16383.0 - 1.0);
        return true;
    default:
        return false; // system messages
    }
}
