/*
 * Raw MIDI messages go into ProcessMIDIEvent, and the tests check which handlers they reach, with
 * what values, and what the call returns. The processor decodes status and data bytes, counts held
 * notes per note and per channel, and holds note-offs back while the sustain pedal is down.
 * MIDIRecorder keeps the note events, the generated note-offs and a log of the calls, which the
 * tests compare with the counts. Since counts and pedal state carry over from message to message,
 * the order of the messages matters and each test builds its own processors. Further tests cover
 * passing events on to children and building outgoing messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "tests/framework/dsp/MIDIRecorder.h"

namespace
{
using Kind = YMIDINoteEvent::Kind;

// A velocity byte v becomes (v - 1) / 127 and never falls below 0, so 0 and 1 both give 0.0 and
// 127 gives 126/127. 0xFF is cut to 7 bits first and so equals 127.
TEST(YMIDIProcessor, VelocityBytesMapBelowOne)
{
    struct Case
    {
        uint8_t byte;
        double velocity;
    };
    for (const Case& c :
         {Case{0, 0.0}, Case{1, 0.0}, Case{64, 63.0 / 127.0}, Case{127, 126.0 / 127.0}, Case{0xFF, 126.0 / 127.0}})
    {
        MIDIRecorder processor;
        // The high half of 0x91 makes it a note-on and the low half puts it on channel 1, counted
        // from 0.
        EXPECT_TRUE(processor.ProcessMIDIEvent(0, YMIDIMessage{0x91, 60, c.byte}));
        ASSERT_EQ(processor.notes.size(), 1u);
        // Compared exactly, so the processor's arithmetic must round just as the quotients in the
        // table do.
        EXPECT_EQ(processor.notes[0].velocity, c.velocity) << int(c.byte);
        EXPECT_EQ(processor.notes[0].channel, 1);
        // A note-on of velocity 0 is a note-off.
        EXPECT_EQ(processor.notes[0].kind, (c.byte & 0x7F) ? Kind::NoteOn : Kind::NoteOff) << int(c.byte);
    }
}

// The two data bytes form a 14-bit number, high * 128 + low, which is scaled from 0..16383 to
// -1..1. The bytes 0x00 and 0x40 give 8192, and 0xFF in both is cut to 7 bits each and gives the
// full 16383.
TEST(YMIDIProcessor, PitchBendCoversMinusOneToOne)
{
    struct Case
    {
        uint8_t low, high;
        double bend;
    };
    // The centre is 1/16383 above 0, not 0.
    for (const Case& c :
         {Case{0, 0, -1.0}, Case{0x7F, 0x7F, 1.0}, Case{0x00, 0x40, 8192 * 2.0 / 16383.0 - 1.0}, Case{0xFF, 0xFF, 1.0}})
    {
        MIDIRecorder processor;
        EXPECT_TRUE(processor.ProcessMIDIEvent(0, YMIDIMessage{0xE0, c.low, c.high}));
        EXPECT_EQ(processor.GetBend(), c.bend);
    }
}

TEST(YMIDIProcessor, EventsAreTimeStampedFromTheTransport)
{
    MIDIRecorder processor;
    processor.tempo = 120.0;
    processor.sampleRate = 48000.0;
    // The position counts quarter notes at offset 0, and each event adds its own offset in samples
    // to it.
    processor.position = 8.0;
    processor.ProcessMIDIEvent(24000, YMIDIMessage{0x90, 60, 100});
    ASSERT_EQ(processor.notes.size(), 1u);
    EXPECT_DOUBLE_EQ(processor.notes[0].position, 9.0); // half a second at 2 quarter notes per second
    EXPECT_EQ(processor.notes[0].offset, 24000);
}

TEST(YMIDIProcessor, ControllersProgramsAndSystemMessages)
{
    MIDIRecorder processor;
    // The pedal follows bit 6 of its value.
    EXPECT_TRUE(processor.ProcessMIDIEvent(0, YMIDIMessage{0xB0, 64, 64}));
    // 64 is 0x40 and has bit 6 set, while 63 is 0x3F and has not, so these two values lie on
    // either side of the switch.
    EXPECT_TRUE(processor.IsPedalDown());
    EXPECT_TRUE(processor.ProcessMIDIEvent(0, YMIDIMessage{0xB0, 64, 63}));
    EXPECT_FALSE(processor.IsPedalDown());

    EXPECT_TRUE(processor.ProcessMIDIEvent(0, YMIDIMessage{0xB0, 7, 127}));
    // Controller values divide by 127 and so reach 1.0, unlike note velocities, which end at
    // 126/127.
    EXPECT_EQ(processor.GetVolume(), 1.0);
    EXPECT_TRUE(processor.ProcessMIDIEvent(0, YMIDIMessage{0xB0, 10, 0}));
    EXPECT_EQ(processor.GetPan(), -1.0);
    // An unknown controller is not taken by a processor without children.
    EXPECT_FALSE(processor.ProcessMIDIEvent(0, YMIDIMessage{0xB0, 20, 5}));

    // Data bytes are 7-bit: 0x85 is controller 5, 0xFF is value 127.
    processor.log.clear();
    processor.ProcessMIDIEvent(0, YMIDIMessage{0xB3, 0x85, 0xFF});
    EXPECT_EQ(processor.log.back(), "controller 5");
    // The value byte is masked before it is scaled: 0xFF becomes 127, and 127 / 127 is 1.
    EXPECT_EQ(processor.lastControllerValue, 1.0);

    // A program change is passed on but not reported as taken.
    EXPECT_FALSE(processor.ProcessMIDIEvent(0, YMIDIMessage{0xC2, 0x85}));
    // The log shows channel 2 and program 5, the low 7 bits of 0x85.
    EXPECT_EQ(processor.log.back(), "program 2 5");

    processor.log.clear();
    // The counter is a byte, so adding 1 to 0xFF wraps it to 0 and ends the loop. A test for
    // status <= 0xFF would hold for every byte and never stop.
    for (uint8_t status = 0xF0; status != 0; ++status)
        EXPECT_FALSE(processor.ProcessMIDIEvent(0, YMIDIMessage{status, 1, 2}));
    // System messages are turned down before any handler that writes to the log is called.
    EXPECT_TRUE(processor.log.empty());
}

// Pressure scales as velocity does, (value - 1) / 127. Status 0xA0 carries a note and a value,
// whereas 0xD0 carries just the value in its first data byte, and note -1 then stands for the
// whole channel.
TEST(YMIDIProcessor, PressureMessages)
{
    MIDIRecorder processor;
    EXPECT_TRUE(processor.ProcessMIDIEvent(0, YMIDIMessage{0xA0, 60, 127}));
    EXPECT_EQ(processor.log.back(), "pressure 60");
    EXPECT_EQ(processor.lastPressure, 126.0 / 127.0);
    EXPECT_TRUE(processor.ProcessMIDIEvent(0, YMIDIMessage{0xD0, 1}));
    EXPECT_EQ(processor.log.back(), "pressure -1");
    EXPECT_EQ(processor.lastPressure, 0.0);
    EXPECT_TRUE(processor.notes.empty()); // pressure is not a note
}

TEST(YMIDIProcessor, NoteCounting)
{
    MIDIRecorder processor;
    // A note-off for a note that is not held still reaches ProcessNote.
    processor.ProcessMIDIEvent(0, YMIDIMessage{0x80, 60, 0});
    ASSERT_EQ(processor.notes.size(), 1u);
    // The counts stop at zero, so a stray note-off cannot make them negative and spoil the next
    // note.
    EXPECT_EQ(processor.notes[0].noteCount, 0);
    EXPECT_EQ(processor.notes[0].channelCount, 0);

    // Two note-ons of one note and one note-off leave it counted once.
    processor.ProcessMIDIEvent(0, YMIDIMessage{0x90, 60, 100});
    processor.ProcessMIDIEvent(0, YMIDIMessage{0x90, 60, 100});
    processor.ProcessMIDIEvent(0, YMIDIMessage{0x90, 62, 100});
    processor.ProcessMIDIEvent(0, YMIDIMessage{0x80, 60, 0});
    // An event carries the counts as they stand after it. Two note-ons of 60 and one of 62 make 3
    // on the channel, and the note-off leaves 1 for note 60 and 2 for the channel.
    EXPECT_EQ(processor.notes.back().noteCount, 1);
    EXPECT_EQ(processor.notes.back().channelCount, 2);
    EXPECT_EQ(processor.GetNoteHeldCount(0, 60), 1);
    EXPECT_EQ(processor.GetChannelHeldCount(0), 2);
}

// A reset empties the counts, held-back note-offs included, however often
// it comes and whatever was counted between resets.
TEST(YMIDIProcessor, ResetsEmptyTheCountsEveryTime)
{
    MIDIRecorder processor;
    processor.Reset(); // nothing counted yet
    EXPECT_EQ(processor.GetNoteHeldCount(3, 64), 0);
    for (int round = 0; round < 2; ++round)
    {
        // Sent before the notes, so the note-off below is held back: the note still counts 2, and
        // 1 note-off is waiting.
        processor.ProcessMIDIEvent(0, YMIDIMessage{0xB3, 64, 127});
        processor.ProcessMIDIEvent(0, YMIDIMessage{0x93, 64, 100});
        processor.ProcessMIDIEvent(0, YMIDIMessage{0x93, 64, 100});
        processor.ProcessMIDIEvent(0, YMIDIMessage{0x83, 64, 0});
        // In the second round, counts left over from the first would show here as 4 instead of 2.
        EXPECT_EQ(processor.GetNoteHeldCount(3, 64), 2) << round;
        EXPECT_EQ(processor.GetHeldBackCount(3, 64), 1) << round;
        processor.Reset();
        // The second reset finds nothing counted and must leave it so.
        processor.Reset();
        EXPECT_EQ(processor.GetNoteHeldCount(3, 64), 0) << round;
        EXPECT_EQ(processor.GetChannelHeldCount(3), 0) << round;
        EXPECT_EQ(processor.GetHeldBackCount(3, 64), 0) << round;
    }
}

// A note's count stops at its limit: note-ons past it are passed on
// uncounted, and as many note-offs as were counted bring it back to none.
TEST(YMIDIProcessor, ANotesCountStopsAtItsLimit)
{
    MIDIRecorder processor;
    constexpr int32_t kLimit = 32767;
    // The last five note-ons are counted neither for the note nor for the channel. Counting them
    // for one alone would leave a remainder after the note-offs below.
    for (int32_t i = 0; i < kLimit + 5; ++i)
        processor.ProcessMIDIEvent(0, YMIDIMessage{0x92, 60, 100});
    EXPECT_EQ(processor.GetNoteHeldCount(2, 60), kLimit);
    EXPECT_EQ(processor.GetChannelHeldCount(2), kLimit);
    for (int32_t i = 0; i < kLimit; ++i)
        processor.ProcessMIDIEvent(0, YMIDIMessage{0x82, 60, 0});
    EXPECT_EQ(processor.GetNoteHeldCount(2, 60), 0);
    EXPECT_EQ(processor.GetChannelHeldCount(2), 0);
}

TEST(YMIDIProcessor, SustainPedalHoldsNoteOffsBack)
{
    MIDIRecorder processor;
    processor.ProcessMIDIEvent(0, YMIDIMessage{0xB0, 64, 127}); // down
    processor.ProcessMIDIEvent(0, YMIDIMessage{0x90, 60, 100}); // on
    processor.ProcessMIDIEvent(0, YMIDIMessage{0x80, 60, 0});   // off
    ASSERT_EQ(processor.notes.size(), 2u);
    EXPECT_EQ(processor.notes[1].kind, Kind::NoteOff);
    EXPECT_TRUE(processor.notes[1].pedal);
    // The held-back note-off is passed on at once with its pedal flag set, but the note keeps its
    // count of 1 until the pedal comes up.
    EXPECT_EQ(processor.notes[1].noteCount, 1);
    EXPECT_EQ(processor.notes[1].channelCount, 1);
    EXPECT_EQ(processor.GetHeldBackCount(0, 60), 1);
    EXPECT_TRUE(processor.generated.empty());

    processor.ProcessMIDIEvent(100, YMIDIMessage{0xB0, 64, 0}); // up
    ASSERT_EQ(processor.generated.size(), 1u);
    const YMIDINoteEvent& release = processor.generated[0];
    EXPECT_EQ(release.kind, Kind::NoteOff);
    EXPECT_FALSE(release.pedal);
    EXPECT_EQ(release.noteCount, 0);
    EXPECT_EQ(release.channelCount, 0);
    EXPECT_EQ(release.note, 60);
    // The generated note-off takes the offset of the pedal's release, 100, not that of the
    // original note-off, 0.
    EXPECT_EQ(release.offset, 100);
    // Generated note-offs reach ProcessNote as well.
    EXPECT_EQ(processor.notes.size(), 3u);
    // The three events are the note-on, the held-back note-off and the generated one, and just the
    // last lowers the count.
    EXPECT_EQ(processor.GetNoteHeldCount(0, 60), 0);
}

// No more note-offs may be held back than there are notes held. Otherwise lifting the pedal would
// release notes that never sounded and drive the counts below what is held.
TEST(YMIDIProcessor, StrayNoteOffsUnderThePedalDoNotUnbalanceTheCounts)
{
    MIDIRecorder processor;
    processor.ProcessMIDIEvent(0, YMIDIMessage{0x90, 60, 100});
    processor.ProcessMIDIEvent(0, YMIDIMessage{0xB0, 64, 127});
    processor.ProcessMIDIEvent(0, YMIDIMessage{0x80, 61, 0}); // never held
    processor.ProcessMIDIEvent(0, YMIDIMessage{0x80, 60, 0});
    processor.ProcessMIDIEvent(0, YMIDIMessage{0x80, 60, 0}); // a second one
    ASSERT_EQ(processor.notes.size(), 4u);
    EXPECT_TRUE(processor.notes[1].pedal); // still passed on
    // Note 60 is still held, and the stray note-off for 61 has not lowered the channel's count.
    EXPECT_EQ(processor.notes[1].channelCount, 1);
    EXPECT_EQ(processor.GetHeldBackCount(0, 61), 0);
    // Two note-offs came for 60, but it was held once, so one is kept and lifting the pedal
    // generates one.
    EXPECT_EQ(processor.GetHeldBackCount(0, 60), 1);

    // Cleared here so that the search for a panic covers the pedal's release and the note after
    // it.
    processor.log.clear();
    processor.ProcessMIDIEvent(0, YMIDIMessage{0xB0, 64, 0});
    ASSERT_EQ(processor.generated.size(), 1u);
    EXPECT_EQ(processor.GetChannelHeldCount(0), 0);
    // The next note is counted normally; nothing panics.
    processor.ProcessMIDIEvent(0, YMIDIMessage{0x90, 62, 100});
    EXPECT_EQ(processor.notes.back().channelCount, 1);
    EXPECT_EQ(std::count(processor.log.begin(), processor.log.end(), "panic"), 0);
}

TEST(YMIDIProcessor, PedalReleaseCoversOnlyItsChannelAndDisabledSustainHoldsNothing)
{
    MIDIRecorder processor;
    processor.ProcessMIDIEvent(0, YMIDIMessage{0xB0, 64, 127});
    processor.ProcessMIDIEvent(0, YMIDIMessage{0x90, 60, 100});
    processor.ProcessMIDIEvent(0, YMIDIMessage{0x80, 60, 0});
    // Pedals are kept per channel, so lifting the one on channel 1 leaves the note-off on channel
    // 0 waiting.
    processor.ProcessMIDIEvent(0, YMIDIMessage{0xB1, 64, 0}); // up on channel 1
    EXPECT_TRUE(processor.generated.empty());
    EXPECT_EQ(processor.GetHeldBackCount(0, 60), 1);

    MIDIRecorder plain;
    plain.SetSustainEnabled(false);
    plain.ProcessMIDIEvent(0, YMIDIMessage{0xB0, 64, 127});
    // With sustain turned off the pedal message does not register, so the note-off below lowers
    // the count straight away.
    EXPECT_FALSE(plain.IsPedalDown());
    plain.ProcessMIDIEvent(0, YMIDIMessage{0x90, 60, 100});
    plain.ProcessMIDIEvent(0, YMIDIMessage{0x80, 60, 0});
    EXPECT_EQ(plain.notes.back().noteCount, 0);
}

TEST(YMIDIProcessor, AllNotesOffReleasesEveryHeldNoteThenResets)
{
    // Controller 126 switches to mono mode, which in MIDI also means all notes off, so it must act
    // as 123 does.
    for (uint8_t controller : {uint8_t(123), uint8_t(126)})
    {
        MIDIRecorder processor;
        processor.ProcessMIDIEvent(0, YMIDIMessage{0x90, 60, 100});
        processor.ProcessMIDIEvent(0, YMIDIMessage{0x90, 60, 100});
        processor.ProcessMIDIEvent(0, YMIDIMessage{0x93, 70, 100});
        processor.ProcessMIDIEvent(0, YMIDIMessage{0xB0, 64, 127});
        processor.ProcessMIDIEvent(0, YMIDIMessage{0x93, 70, 0}); // held back by the pedal
        processor.log.clear();
        EXPECT_TRUE(processor.ProcessMIDIEvent(5, YMIDIMessage{0xB0, controller, 0}));
        // Two note-offs for note 60 on channel 0 and one for note 70 on channel 3. The message
        // came on channel 0 but clears all channels, and the note-off already waiting for 70 does
        // not add a second one.
        EXPECT_EQ(processor.generated.size(), 3u) << int(controller);
        EXPECT_EQ(processor.GetChannelHeldCount(0), 0);
        EXPECT_EQ(processor.GetChannelHeldCount(3), 0);
        EXPECT_EQ(processor.GetHeldBackCount(3, 70), 0);
        EXPECT_FALSE(processor.IsPedalDown());
        // The reset has to follow the generated note-offs, since they need the counts that it
        // empties.
        EXPECT_EQ(processor.log.back(), "reset");
    }
}

TEST(YMIDIProcessor, ChildrenReceiveByMaskAndEnableFlag)
{
    MIDIRecorder root;
    MIDIChildRecorder masked;
    MIDIChildRecorder disabled;
    std::atomic<bool> enabled{false};
    // Bit n of the mask lets channel n through, so this child hears channel 2 alone.
    masked.SetChannelMask(1u << 2);
    // The child is handed the flag's address and follows later changes, so setting enabled further
    // down needs no other call.
    disabled.SetEnableFlag(&enabled);
    root.AddChild(&masked);
    root.AddChild(&disabled);

    root.ProcessMIDIEvent(0, YMIDIMessage{0x90, 60, 100});
    root.ProcessMIDIEvent(0, YMIDIMessage{0x92, 61, 100});
    ASSERT_EQ(masked.notes.size(), 1u);
    // The note on channel 0 was masked out, so the one on channel 2 is the first this child sees.
    EXPECT_EQ(masked.notes[0].note, 61);
    EXPECT_TRUE(disabled.notes.empty());
    // The children count before the parent; the parent's counts come last.
    EXPECT_EQ(root.notes.back().channelCount, 1);

    // A controller, a panic and a reset all pass the disabled child by. The masked child takes the
    // volume of 0 on channel 2, and it still reads 0 after the panic and the reset.
    root.ProcessMIDIEvent(0, YMIDIMessage{0xB2, 7, 0});
    root.ProcessPanic();
    root.Reset();
    EXPECT_EQ(masked.GetVolume(), 0.0);
    EXPECT_TRUE(disabled.log.empty());

    // All notes off reaches every child, whatever its mask or enable flag.
    root.ProcessMIDIEvent(0, YMIDIMessage{0xB0, 123, 0});
    EXPECT_EQ(disabled.log, std::vector<std::string>({"alloff", "reset"}));
    EXPECT_NE(std::find(masked.log.begin(), masked.log.end(), "alloff"), masked.log.end());

    enabled = true;
    // The second child has no mask set, so channel 5 reaches it as soon as its flag is true.
    root.ProcessMIDIEvent(0, YMIDIMessage{0x95, 62, 100});
    EXPECT_EQ(disabled.notes.size(), 1u);
    root.RemoveChild(&disabled);
    EXPECT_EQ(root.GetChildCount(), 1);
}

TEST(YMIDIProcessor, ChildControllersReportHandling)
{
    // Overrides a single handler and answers true for controller 20 alone. The root takes neither
    // 20 nor 21 itself, so its return value shows the child's answer.
    class TakesController20 : public YMIDIProcessorBase
    {
    public:
        bool ProcessMIDIController(int32_t, int32_t, int32_t controller, double, double) override
        {
            return controller == 20;
        }
    };
    MIDIRecorder root;
    TakesController20 child;
    root.AddChild(&child);
    EXPECT_TRUE(root.ProcessMIDIEvent(0, YMIDIMessage{0xB0, 20, 1}));
    EXPECT_FALSE(root.ProcessMIDIEvent(0, YMIDIMessage{0xB0, 21, 1}));
}

TEST(YMIDIOutBase, SendNoteBuildsMessages)
{
    // Replaces the sending step with a list, so the messages that SendNote builds can be inspected
    // byte by byte.
    class Capture : public YMIDIOutBase
    {
    public:
        std::vector<YMIDIMessage> sent;
        void SendMessage(int32_t, const YMIDIMessage& message) override { sent.push_back(message); }
    } out;
    out.SendNote(0, 3, 64, 1.0, true);
    out.SendNote(0, 3, 64, 0.5, false);
    // Channel 19 keeps its low four bits, 3, note 200 keeps its low seven, 72, and velocity 7.0
    // stops at 127.
    out.SendNote(0, 19, 200, 7.0, true); // held to the bytes' ranges
    ASSERT_EQ(out.sent.size(), 3u);
    EXPECT_EQ(out.sent[0].status, 0x93);
    EXPECT_EQ(out.sent[0].data2, 127);
    EXPECT_EQ(out.sent[0].extra, 1);
    EXPECT_EQ(out.sent[1].status, 0x83);
    // 0.5 * 127 is 63.5, and the byte takes the whole part.
    EXPECT_EQ(out.sent[1].data2, 63);
    EXPECT_EQ(out.sent[2].status, 0x93);
    EXPECT_EQ(out.sent[2].data1, 200 & 0x7F);
    EXPECT_EQ(out.sent[2].data2, 127);
}
} // namespace

#include "fuzz/framework/dsp/MIDIEventFuzzing.h"
#include "tests/support/FuzzReplay.h"

namespace
{
TEST(YMIDIProcessor, RandomMessagesKeepTheCountsConsistent)
{
    // Mostly notes, pedals and all-notes-off, so that the tables fill up.
    std::vector<uint8_t> bytes;
    // Seeds a linear congruential generator whose unsigned arithmetic wraps at 32 bits, so each
    // run produces the same messages.
    uint32_t x = 1;
    // Four of the six entries are note-ons and the only note-off is for channel 0, so counts on
    // channels 1 and 2 grow until an all-notes-off clears them.
    const uint8_t statuses[] = {0x90, 0x80, 0x91, 0xB0, 0x92, 0x90};
    for (int i = 0; i < 20000; ++i)
    {
        x = x * 214013u + 2531011u;
        const uint8_t kind = uint8_t(x >> 24);
        uint8_t status = statuses[kind % 6];
        // Eight notes, 60 to 67, so that messages often meet a note that is already held.
        uint8_t data1 = uint8_t((x >> 8) % 8 + 60);
        // Half of the values of kind pick the pedal, and the others split between 123 and 126. The
        // third byte is random, so the pedal goes both down and up.
        if (status == 0xB0)
            data1 = (kind & 0x40) ? 64 : ((kind & 0x80) ? 123 : 126);
        if (kind == 0xFF)
            status = uint8_t(x >> 16); // anything now and then
        // Four bytes per message, 80000 in all.
        bytes.insert(bytes.end(), {status, data1, uint8_t(x >> 16), uint8_t(x)});
    }
    EXPECT_NO_THROW(FuzzMIDIEvents(bytes.data(), bytes.size()));
}

TEST(YMIDIProcessor, FuzzInputsThatOnceBrokeTheCountsReplay)
{
    // A result of 0 fails, so the test cannot pass by replaying nothing.
    EXPECT_GT(ReplayFuzzInputs("midi_event_fuzzer", FuzzMIDIEvents), 0u);
}
} // namespace
