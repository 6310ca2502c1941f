// Controller parameters, host events and transport against the plug-in's
// 4-byte messages and transport record.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "plugin/formats/vst3/YVST3Conversions.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Widened to int, the four fields compare as one array, and a failed check prints numbers where
// uint8_t could print as characters.
std::array<int, 4> Bytes(const YMIDIMessage& m)
{
    return {m.status, m.data1, m.data2, m.extra};
}

TEST(VST3Conversions, ControllerParametersBecomeMIDI)
{
    // Ids 10000 to 10127 carry their controller number as the distance from 10000, so 10007 gives
    // data byte 0x07. Pitch bend, 10129, spreads over 14 bits with the low seven first: 0.5 of
    // 16383 is 8191.5, rounded to 8192, which splits into 0x00 and 0x40. Channel pressure and
    // program change have one data byte, so their third byte stays 0.
    const struct
    {
        ParamID id;
        double value;
        std::array<int, 4> bytes;
    } cases[] = {
        {10129, 0.5, {0xE0, 0x00, 0x40, 1}}, // 8192: halves go up
        {10129, 1.0, {0xE0, 0x7F, 0x7F, 1}},         {10129, 0.0, {0xE0, 0x00, 0x00, 1}},
        {10128, 1.0, {0xD0, 0x7F, 0x00, 1}}, // channel pressure, never a note
        {10007, 0.5, {0xB0, 0x07, 0x40, 1}}, // 63.5 rounds up
        {10000, 0.0, {0xB0, 0x00, 0x00, 1}},         {10127, 1.0, {0xB0, 0x7F, 0x7F, 1}},
        {10130, 1.0 / 127.0, {0xC0, 0x01, 0x00, 1}}, // the host's program change
        {10130, 1.0, {0xC0, 0x7F, 0x00, 1}},
    };
    for (const auto& c : cases)
    {
        YMIDIMessage message;
        // ASSERT ends the test at the first refused id, so the comparison below only sees a
        // message that was filled in.
        ASSERT_TRUE(YVST3::ControllerToMIDI(c.id, c.value, message)) << c.id;
        EXPECT_EQ(Bytes(message), c.bytes) << c.id << " " << c.value;
    }
    YMIDIMessage message;
    // 9999 and 10131 lie just outside the ids taken above, 10000 to 10130. NaN has to be refused
    // before scaling, because turning it into an integer is undefined in C++.
    EXPECT_FALSE(YVST3::ControllerToMIDI(9999, 0.5, message));
    EXPECT_FALSE(YVST3::ControllerToMIDI(10131, 0.5, message));
    EXPECT_FALSE(YVST3::ControllerToMIDI(10001, std::nan(""), message));
}

TEST(VST3Conversions, HostEventsBecomeMessages)
{
    Event on{};
    on.type = Event::kNoteOnEvent;
    // Channel 3, pitch 60, no tuning, full velocity, no length and no note id. The channel ends up
    // in the low four bits of the status, 0x93.
    on.noteOn = {3, 60, 0.0f, 1.0f, 0, -1};
    Event silentOn = on;
    silentOn.noteOn.velocity = 0.0f;
    Event nanOn = on;
    // NaN is expected to keep the note-on status with velocity 0, while a plain zero turns into
    // the note-off status 0x83.
    nanOn.noteOn.velocity = std::numeric_limits<float>::quiet_NaN();
    Event off{};
    off.type = Event::kNoteOffEvent;
    // Release velocity 0.5 scales to 63.5 and is expected as 63: note velocities drop the
    // fraction, where controller 10007 above rounds the same 63.5 up to 64.
    off.noteOff = {15, 61, 0.5f, -1, 0.0f};
    // The data events hold only a pointer to this array, and copying an event copies the pointer,
    // so it has to live until the loop below is done.
    const uint8_t bytes[4] = {0xB2, 0x07, 0x64, 0x01};
    Event data{};
    data.type = Event::kDataEvent;
    data.data = {4, DataEvent::kMidiSysEx, bytes};
    Event shortData = data;
    // Three bytes cannot fill the four fields of a message, so the event must be refused even
    // though the array behind it is longer.
    shortData.data.size = 3;
    Event pressure{};
    pressure.type = Event::kPolyPressureEvent;

    const struct
    {
        const char* name;
        Event event;
        bool taken;
        std::array<int, 4> bytes;
    } cases[] = {
        {"note-on", on, true, {0x93, 60, 127, 1}},
        {"note-on without velocity", silentOn, true, {0x83, 60, 0, 1}},
        {"note-on with NaN velocity", nanOn, true, {0x93, 60, 0, 1}},
        {"note-off", off, true, {0x8F, 61, 63, 1}},
        {"data", data, true, {0xB2, 0x07, 0x64, 0x01}},
        {"short data", shortData, false, {}},
        {"poly pressure", pressure, false, {}},
    };
    for (const auto& c : cases)
    {
        YMIDIMessage message;
        ASSERT_EQ(YVST3::EventToMIDI(c.event, message), c.taken) << c.name;
        // A refused event promises nothing about the message, so the empty byte lists in the table
        // are never compared.
        if (c.taken)
        {
            EXPECT_EQ(Bytes(message), c.bytes) << c.name;
        }
    }
}

TEST(VST3Conversions, OnlyNotesLeaveAsEvents)
{
    Event event{};
    // The first argument comes back as the sample offset, the low four bits of 0x92 as channel 2,
    // and 127 of 127 as exactly 1.0.
    ASSERT_TRUE(YVST3::MIDIToEvent(17, {0x92, 64, 127, 1}, event));
    EXPECT_EQ(event.type, Event::kNoteOnEvent);
    EXPECT_EQ(event.sampleOffset, 17);
    EXPECT_EQ(event.busIndex, 0);
    EXPECT_EQ(event.noteOn.channel, 2);
    EXPECT_EQ(event.noteOn.pitch, 64);
    EXPECT_EQ(event.noteOn.velocity, 1.0f);
    EXPECT_EQ(event.noteOn.noteId, -1);
    // The same event object is used again, so the conversion has to replace the note-on type left
    // from the call before.
    ASSERT_TRUE(YVST3::MIDIToEvent(0, {0x80, 64, 0, 1}, event));
    EXPECT_EQ(event.type, Event::kNoteOffEvent);
    EXPECT_EQ(event.noteOff.velocity, 0.0f);
    // Controller, pressure, system, bend and poly pressure messages all stay behind. 0x10 has its
    // top bit clear and so is no status byte at all.
    for (uint8_t status : {0xB0, 0xD0, 0xF0, 0xE5, 0xA0, 0x10})
        EXPECT_FALSE(YVST3::MIDIToEvent(0, {status, 1, 2, 1}, event)) << int(status);
}

TEST(VST3Conversions, TransportFromTheProcessContext)
{
    // Memory carries the running position and the last transport state from one ReadTransport call
    // to the next, so the calls below depend on their order.
    YHostTransport::Memory memory;
    YMIDIState record;
    ProcessContext context{};
    // Without tempo or musical time: 120, and the running count.
    YVST3::ReadTransport(context, 22050, 44100.0, true, memory, record);
    EXPECT_TRUE(record.hostInfoA && record.hostInfoB);
    EXPECT_EQ(record.tempo, 120.0);
    EXPECT_EQ(record.position, 0.0);
    EXPECT_EQ(record.numerator, 4);
    EXPECT_EQ(record.denominator, 4);
    YVST3::ReadTransport(context, 22050, 44100.0, true, memory, record);
    // A block reports the position at its start. The first one covered 22050 / 44100 = 0.5
    // seconds, which at tempo 120 is one quarter note, so the count moves from 0.0 to 1.0.
    EXPECT_EQ(record.position, 1.0);
    EXPECT_FALSE(record.playing);
    // -1 stands for no loop.
    EXPECT_EQ(record.cycleStart, -1.0);

    context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kProjectTimeMusicValid |
                    ProcessContext::kTimeSigValid | ProcessContext::kBarPositionValid | ProcessContext::kCycleActive;
    context.tempo = 90.0;
    context.projectTimeMusic = 5.25;
    context.projectTimeSamples = 1234;
    context.timeSigNumerator = 6;
    context.timeSigDenominator = 8;
    context.barPositionMusic = 3.3;
    context.cycleStartMusic = 4.0;
    context.cycleEndMusic = 8.0;
    YVST3::ReadTransport(context, 64, 44100.0, true, memory, record);
    EXPECT_EQ(record.tempo, 90.0);
    EXPECT_EQ(record.position, 5.25);
    EXPECT_EQ(record.timelineSample, 1234.0);
    EXPECT_EQ(record.barStart, 3.5); // 6.6 halves to 7, over 2
    EXPECT_EQ(record.cycleStart, 4.0);
    EXPECT_EQ(record.cycleEnd, 8.0);
    EXPECT_TRUE(record.playing);
    EXPECT_TRUE(record.transportChanged);
    EXPECT_TRUE(record.positionJumped); // from 1 to 5.25

    context.projectTimeMusic = 6.0;
    // The old 3.3 stays in the context, but without its flag it must no longer be used.
    context.state &= ~uint32(ProcessContext::kBarPositionValid);
    context.cycleEndMusic = 4.0;  // an empty loop is no loop
    context.timeSigNumerator = 0; // a broken signature is 4/4
    YVST3::ReadTransport(context, 64, 44100.0, true, memory, record);
    // The step from 5.25 to 6.0 does not count as a jump, although 64 frames at tempo 90 cover
    // only about 0.002 quarters.
    EXPECT_FALSE(record.positionJumped);
    // Playback goes on as before; the changed loop and signature alone do not raise this flag.
    EXPECT_FALSE(record.transportChanged);
    EXPECT_EQ(record.numerator, 4);
    // Worked out from the position: in 4/4, 6.0 lies in the bar that starts at 4.0. Keeping the
    // context's denominator of 8 would give bars of two quarters and a start of 6.0.
    EXPECT_EQ(record.barStart, 4.0);
    EXPECT_EQ(record.cycleStart, -1.0);

    // A plug-in that does not follow the transport only hears that it is there.
    YMIDIState untouched;
    // Cleared first, so that the check below proves the call sets them.
    untouched.hostInfoA = false;
    untouched.hostInfoB = false;
    YVST3::ReadTransport(context, 64, 44100.0, false, memory, untouched);
    EXPECT_TRUE(untouched.hostInfoA && untouched.hostInfoB);
    // The context still offers a valid tempo of 90, so 120 shows that it was not copied.
    EXPECT_EQ(untouched.tempo, 120.0);
}
} // namespace
