/*
 * Notes sent to a root processor travel to an attached reset processor, whose settings decide
 * whether OnMIDIReset is called for them. A subclass lists the notes that got through, and each
 * test compares that list with the notes expected for its switches and ranges. The filters for
 * first and last notes depend on which notes are still held, so the order of the messages matters
 * there. A last test saves the settings to an XML item and loads them back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/dsp/YMIDIProcessor.h"
#include "framework/dsp/YMIDIResetProcessor.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "tests/framework/dsp/MIDIRecorder.h"

namespace
{
// Records the note of each event that passes the filters, in order of arrival, so a test sees both
// which notes triggered and how often.
class ResetCounter : public YMIDIResetProcessor
{
public:
    std::vector<int> triggeredNotes;
    void OnMIDIReset(YMIDINoteEvent& event) override { triggeredNotes.push_back(event.note); }
};

// A root processor with the reset processor attached, as a modulator is.
struct Tree
{
    YMIDIProcessor root;
    ResetCounter reset;
    Tree()
    {
        reset.GetSettings().enabled = true;
        // Passes the address of a member, so a Tree must stay where it was built and not be copied
        // or moved.
        root.AddChild(&reset);
    }
    void Send(uint8_t status, uint8_t note, uint8_t velocity)
    {
        root.ProcessMIDIEvent(0, YMIDIMessage{status, note, velocity});
    }
};

TEST(YMIDIResetProcessor, DisabledOrNoteOffsDoNotTriggerByDefault)
{
    Tree tree;
    tree.reset.GetSettings().enabled = false;
    tree.Send(0x90, 60, 100);
    EXPECT_TRUE(tree.reset.triggeredNotes.empty());
    tree.reset.GetSettings().enabled = true;
    tree.Send(0x90, 61, 100);
    tree.Send(0x80, 61, 0);
    // With the switches at their defaults the note-on triggers and the note-off does not, so 61
    // appears once.
    EXPECT_EQ(tree.reset.triggeredNotes, std::vector<int>({61}));
}

TEST(YMIDIResetProcessor, OnlyFirstAndOnlyLast)
{
    Tree first;
    // Note 64 arrives while 60 is held and is skipped. After both are released nothing is held, so
    // 67 counts as a first note again.
    first.reset.GetSettings().noteOnOnlyFirst = true;
    first.Send(0x90, 60, 100);
    first.Send(0x90, 64, 100); // overlaps the first
    first.Send(0x80, 60, 0);
    first.Send(0x80, 64, 0);
    first.Send(0x90, 67, 100);
    EXPECT_EQ(first.reset.triggeredNotes, std::vector<int>({60, 67}));

    Tree last;
    last.reset.GetSettings().noteOn = false;
    last.reset.GetSettings().noteOff = true;
    // Releasing 60 leaves 64 held and does not trigger. Releasing 64 leaves none, so it does.
    last.reset.GetSettings().noteOffOnlyLast = true;
    last.Send(0x90, 60, 100);
    last.Send(0x90, 64, 100);
    last.Send(0x80, 60, 0);
    last.Send(0x80, 64, 0);
    EXPECT_EQ(last.reset.triggeredNotes, std::vector<int>({64}));
}

TEST(YMIDIResetProcessor, ChannelNoteAndVelocityRanges)
{
    Tree tree;
    YMIDIResetProcessor::Settings& settings = tree.reset.GetSettings();
    settings.channel = 3; // MIDI channel 3 is channel index 2
    settings.minNote = 40;
    settings.maxNote = 80;
    // The limits apply to (byte - 1) / 127: 100 gives 0.78 and passes, 40 gives 0.31 and 127 gives
    // 0.99, both outside.
    settings.minVelocity = 0.5;
    settings.maxVelocity = 0.9;
    tree.Send(0x92, 50, 100); // passes
    tree.Send(0x93, 51, 100); // wrong channel
    tree.Send(0x92, 39, 100); // below the notes
    tree.Send(0x92, 81, 100); // above the notes
    tree.Send(0x92, 52, 40);  // too soft
    tree.Send(0x92, 53, 127); // too hard
    tree.Send(0x92, 54, 65);  // (65 - 1) / 127 is just above 0.5
    EXPECT_EQ(tree.reset.triggeredNotes, std::vector<int>({50, 54}));
}

TEST(YMIDIResetProcessor, StoreWritesOnlyChangedKeysAndLoadsWithDefaultsAndRanges)
{
    ResetCounter processor;
    YMIDIResetProcessor::Settings& settings = processor.GetSettings();
    settings.enabled = true;
    settings.maxVelocity = 0.75;
    settings.channel = 4;
    YXMLItem item("reset");
    item.SetAttribute("NoteOn", "0"); // at its default now: removed
    processor.Store(YStoreContext{true, &item});
    // Enabled, the channel and the upper velocity differ from their defaults. The old NoteOn key
    // has to go, or the next load would read 0 although the setting is on.
    EXPECT_EQ(item.Attributes().Count(), 3);
    EXPECT_EQ(item.GetAttributeWithDefault("Enabled", ""), "1");
    EXPECT_EQ(item.GetAttributeWithDefault("Channel", ""), "4");
    EXPECT_FALSE(item.HasAttribute("NoteOn"));

    ResetCounter loaded;
    loaded.Store(YStoreContext{false, &item});
    EXPECT_TRUE(loaded.GetSettings().enabled);
    EXPECT_DOUBLE_EQ(loaded.GetSettings().maxVelocity, 0.75);
    EXPECT_EQ(loaded.GetSettings().channel, 4);
    // The key is absent from the item, so the default of true applies.
    EXPECT_TRUE(loaded.GetSettings().noteOn);

    // Out-of-range values are held to their ranges.
    YXMLItem bad("reset");
    bad.SetAttribute("Channel", "99");
    bad.SetAttribute("MinNote", "-5");
    bad.SetAttribute("Phase", "3.5");
    bad.SetAttribute("MinVelocity", "garbage");
    // Loads over settings already changed by the first load, which shows that a missing key
    // returns to its default instead of keeping the old value.
    loaded.Store(YStoreContext{false, &bad});
    EXPECT_EQ(loaded.GetSettings().channel, 16);
    EXPECT_EQ(loaded.GetSettings().minNote, 0);
    EXPECT_EQ(loaded.GetSettings().phase, 1.0);
    EXPECT_EQ(loaded.GetSettings().minVelocity, 0.0);
    EXPECT_FALSE(loaded.GetSettings().enabled); // missing: its default
    EXPECT_EQ(loaded.GetName(), "MIDI reset - (Re)Trigger");
}
} // namespace
