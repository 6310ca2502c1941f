// The plug-in's paths that run on the audio thread allocate nothing: event
// scheduling (queued or delivered at once), MIDI decoding, parameter access
// and automation sends.
#include <gtest/gtest.h>

#include <climits>

#include "tests/plugin/core/AudioPluginFixtures.h"
#include "tests/support/AllocationCounter.h"

namespace
{
// The counter is created after the plug-in and its parameter, so what the set-up allocates stays
// out of the count.
TEST(YAudioPluginAllocation, SchedulingFarBeyondTheQueueAllocatesNothing)
{
    TestPlugin plugin;
    plugin.Add(std::make_unique<FakeParameter>(std::vector<std::string>{"a", "b", "c"}));
    AllocationCounter counter;
    // Offsets run from 1 to 300, never 0, so these 10000 events are meant to wait; that there are
    // far more of them than the list may hold is what the capacity check at the end relies on.
    for (int i = 0; i < 5000; ++i)
    {
        plugin.ScheduleMIDIEvent(1 + i % 300, YMIDIMessage{0x90, uint8_t(i & 0x7F), 100});
        plugin.ScheduleMIDIEvent(1 + i % 300, i % 3, 0.25);
    }
    // Offset 0 takes the other path, where an event is delivered at once.
    for (int i = 0; i < 200; ++i)
    {
        plugin.ScheduleMIDIEvent(0, YMIDIMessage{0x90, uint8_t(i & 0x7F), 100});
        plugin.ScheduleMIDIEvent(0, YMIDIMessage{0x80, uint8_t(i & 0x7F), 0});
        plugin.ScheduleMIDIEvent(0, YMIDIMessage{0xB0, 64, uint8_t(i & 0x7F)});
        // i % 5 - 1 runs from -1 to 3 while the map holds 0 to 2, so two of five indices miss it.
        plugin.ScheduleMIDIEvent(0, i % 5 - 1, i / 200.0); // some indices are outside the map
    }
    plugin.ScheduleMIDIEvent(0, YMIDIMessage{0xB0, 123, 0});
    EXPECT_EQ(counter.GetCount(), 0);
    EXPECT_LE(plugin.GetPendingEvents().Count(), YPendingEventList::kCapacity);
}

TEST(YAudioPluginAllocation, ParameterAccessAndAutomationSendsAllocateNothing)
{
    TestPlugin plugin;
    FakeParameter& p = plugin.Add(std::make_unique<FakeParameter>(std::vector<std::string>{"a", "b"}));
    plugin.Add(std::make_unique<FakeParameter>(std::vector<std::string>{"c"}), true);
    AllocationCounter counter;
    double sum = 0.0;
    for (int i = 0; i < 100; ++i)
    {
        plugin.SetParameter(i % 3, true, i / 100.0);
        plugin.SetParameterIfChanged(i % 3, false, i / 50.0);
        sum += plugin.GetParameter(i % 3);
        // An index outside the map reads as 0.0, so a positive sum can come only from the reads
        // inside it.
        sum += plugin.GetParameter(INT_MAX);
        p.SendAutomation(i % 2);
        p.SendAutomationValue(1, 0.3);
        p.SendAutomationValueWithChange(0, 0.5);
        p.SendAllAutomation();
        plugin.SendAutomation(-1, 0.5);
    }
    EXPECT_EQ(counter.GetCount(), 0);
    EXPECT_GT(sum, 0.0);
    // Six sends a round, 100 rounds: one from SendAutomation, one from SendAutomationValue, two
    // from the send with change, two from SendAllAutomation as p has two values, and none for
    // index -1.
    EXPECT_EQ(plugin.host.automation.size(), 600u);
}
} // namespace
