// Timed MIDI and parameter events: delivered at once or queued for the block.
#include <gtest/gtest.h>

#include "tests/plugin/core/AudioPluginFixtures.h"

namespace
{
// A zero offset skips the queue: the note-on has reached the plug-in by the time the call returns,
// and the pending list stays empty.
TEST(YAudioPluginScheduling, OffsetZeroIsDeliveredDuringTheCall)
{
    TestPlugin plugin;
    plugin.ScheduleMIDIEvent(0, YMIDIMessage{0x90, 60, 100});
    ASSERT_EQ(plugin.notes.size(), 1u);
    EXPECT_EQ(plugin.notes[0].kind, YMIDINoteEvent::Kind::NoteOn);
    EXPECT_TRUE(plugin.GetPendingEvents().IsEmpty());
}

TEST(YAudioPluginScheduling, LaterEventsAreQueuedWhileSampleAccurate)
{
    TestPlugin plugin;
    FakeParameter& p = plugin.Add(std::make_unique<FakeParameter>(std::vector<std::string>{"a", "b"}));
    YMIDIMessage message = YMIDIMessage{0x91, 61, 90};
    message.extra = 7;
    plugin.ScheduleMIDIEvent(100, message);
    plugin.ScheduleMIDIEvent(50, 1, 0.5); // the value it already has: queued all the same
    EXPECT_TRUE(plugin.notes.empty());
    EXPECT_TRUE(p.sets.empty());
    // This is a reference to the live queue, so the last check of the test sees the same list
    // after the mode has changed.
    const YPendingEventList& events = plugin.GetPendingEvents();
    ASSERT_EQ(events.Count(), 2);
    // Records stand in the order they arrived, not by offset: the one at 100 comes before the one
    // at 50.
    EXPECT_EQ(events[0].kind, YPendingEvent::Kind::MIDI);
    EXPECT_EQ(events[0].offset, 100);
    EXPECT_EQ(events[0].message.status, 0x91);
    EXPECT_EQ(events[0].message.data1, 61);
    EXPECT_EQ(events[0].message.data2, 90);
    EXPECT_EQ(events[0].message.extra, 7);
    // The records are packed: their doubles are compared as copies.
    EXPECT_EQ(double{events[0].value}, 0.0);
    EXPECT_EQ(events[1].kind, YPendingEvent::Kind::Parameter);
    EXPECT_EQ(events[1].offset, 50);
    EXPECT_EQ(events[1].parameterIndex, 1);
    EXPECT_EQ(double{events[1].value}, 0.5);

    // Parameter changes at offset 0 are set now, when they change the value.
    plugin.ScheduleMIDIEvent(0, 0, 0.5);
    // The parameter already holds 0.5, so that call sets nothing; 0.75 differs and gives one set
    // that is not quiet.
    EXPECT_TRUE(p.sets.empty());
    plugin.ScheduleMIDIEvent(0, 0, 0.75);
    ASSERT_EQ(p.sets.size(), 1u);
    EXPECT_FALSE(p.sets[0].quiet);

    // Without sample-accurate events nothing is queued.
    plugin.SetSampleAccurateEvents(false);
    // The offset of 100 no longer delays anything, so the note and the value arrive during the
    // calls. The two records queued earlier stay, as turning the mode off does not empty the list.
    plugin.ScheduleMIDIEvent(100, YMIDIMessage{0x90, 62, 90});
    plugin.ScheduleMIDIEvent(100, 1, 0.9);
    EXPECT_EQ(plugin.notes.size(), 1u);
    EXPECT_EQ(p.values[1], 0.9);
    EXPECT_EQ(events.Count(), 2);
}

TEST(YAudioPluginScheduling, AnUnprocessedQueueIsEmptiedBeyond1024Records)
{
    TestPlugin plugin;
    // The list holds 1025 records. The append that finds it full empties it and then stores its
    // own record, so offset 1026 becomes the first and 1100 - 1025 = 75 remain.
    for (int i = 1; i <= 1100; ++i)
        plugin.ScheduleMIDIEvent(i, YMIDIMessage{0x90, 60, 100});
    EXPECT_EQ(plugin.GetPendingEvents().Count(), 1100 - 1025);
    EXPECT_EQ(plugin.GetPendingEvents()[0].offset, 1026);

    YPendingEventList list;
    for (int i = 0; i < 1025; ++i)
        list.Append(YPendingEvent{});
    EXPECT_EQ(list.Count(), YPendingEventList::kCapacity);
    list.Append(YPendingEvent{});
    EXPECT_EQ(list.Count(), 1);
}
} // namespace

namespace
{
// Each record carries its arrival number in parameterIndex, which shows how ties are ordered: the
// three at offset 100 arrived as 1, 3 and 6 and must stay so.
TEST(YPendingEventList, SortsByOffsetKeepingArrivalOrderAndRemovesRanges)
{
    YPendingEventList list;
    const int32_t offsets[] = {300, 100, 200, 100, 50, 300, 100};
    for (int32_t i = 0; i < 7; ++i)
    {
        YPendingEvent event;
        event.offset = offsets[i];
        event.parameterIndex = i;
        list.Append(event);
    }
    list.SortByOffset();
    const int32_t order[] = {4, 1, 3, 6, 2, 0, 5};
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(list[i].parameterIndex, order[i]) << i;
    // Positions 1 to 3, the records at offset 100, go. Arrivals 4, 2, 0 and 5 are left, so
    // position 1 now holds arrival 2.
    list.Remove(1, 3);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[1].parameterIndex, 2);
    list.Remove(2, 9); // outside: nothing
    list.Remove(-1, 0);
    EXPECT_EQ(list.Count(), 4);
    // The first offset goes from 50 to 200 and back to 50.
    list.MultiplyOffsets(4);
    EXPECT_EQ(list[0].offset, 200);
    list.DivideOffsets(4);
    EXPECT_EQ(list[0].offset, 50);
}
} // namespace
