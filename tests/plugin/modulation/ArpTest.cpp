// The arpeggiator: step timing against the tempo, the note-order patterns and
// the stored matrices.
#include <gtest/gtest.h>

#include <vector>

#include "framework/dsp/YMIDINoteEvent.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/modulation/YArp.h"

namespace
{
// One recorded note event. The offset counts from the start of a run, so events from different
// pieces can be compared directly.
struct SentNote
{
    int32_t offset;
    int32_t note;
    bool on;
};

// The plug-in side: records what would go to the host.
class RecordingProcessor : public YMIDIProcessor
{
public:
    void SendNote(int32_t offset, int32_t /*channel*/, int32_t note, double /*velocity*/, bool on) override
    {
        // The arpeggiator gives offsets within the current piece. A note at 240 in the piece that
        // starts at 5760 is recorded as 6000.
        sent.push_back({offset + base, note, on});
    }
    std::vector<SentNote> sent;
    int32_t base = 0; // the piece's start, so offsets read as absolute samples
};

class Arpeggiator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        arp.SetSampleRate(48000.0);
        arp.enabled.SetBoolValue(1);
        // At 120 beats per minute and 48000 Hz a beat lasts 24000 samples, so four steps per beat
        // give the 6000-sample step that the tests count in.
        transport.tempo = 120.0;
        transport.playing = false;
    }
    void Hold(std::initializer_list<int> notes)
    {
        for (int note : notes)
        {
            YMIDINoteEvent event;
            event.kind = YMIDINoteEvent::Kind::NoteOn;
            event.note = int8_t(note);
            event.velocity = 0.8;
            arp.ProcessNotePerform(event, true);
        }
    }
    void OnlyRow(int32_t row)
    {
        // Clearing the whole matrix first leaves one row set in every column, so a single pattern
        // decides each step.
        arp.noteMatrix.fill(0);
        for (int32_t s = 0; s < YArp::kSteps; ++s)
            arp.Note(row, s) = 1;
    }
    void Run(int32_t samples)
    {
        // Only whole pieces are processed, so a length that is no multiple of 480 is rounded up.
        for (int32_t done = 0; done < samples; done += 480)
        {
            output.base = done;
            arp.Process(480, transport);
        }
    }
    std::vector<int32_t> NotesOn() const
    {
        std::vector<int32_t> notes;
        for (const SentNote& s : output.sent)
            if (s.on)
                notes.push_back(s.note);
        return notes;
    }

    RecordingProcessor output;
    YArp arp{&output};
    YMIDIState transport;
};

TEST_F(Arpeggiator, StepsFollowTheRateAndTheTempo)
{
    EXPECT_DOUBLE_EQ(YArp::StepsPerBeat(4), 4.0);
    EXPECT_DOUBLE_EQ(YArp::StepsPerBeat(7), 12.0);
    Hold({60});
    Run(24000);
    // Four on/off pairs must exist, or the loop below could pass without checking anything.
    ASSERT_GE(output.sent.size(), 8u);
    for (size_t i = 0; i + 1 < output.sent.size(); i += 2)
    {
        EXPECT_EQ(output.sent[i].offset, int32_t(i / 2) * 6000);
        EXPECT_TRUE(output.sent[i].on);
        // The release comes two samples before the next step: on at 0, off at 5998, next on at
        // 6000.
        EXPECT_EQ(output.sent[i + 1].offset - output.sent[i].offset, 5998);
        EXPECT_FALSE(output.sent[i + 1].on);
    }
    EXPECT_EQ(NotesOn().size(), 4u);
}

TEST_F(Arpeggiator, PatternsRunInTheirOrders)
{
    OnlyRow(22); // up and down
    Hold({60, 62, 64, 65});
    // 41520 samples round up to 87 pieces, or 41760, just short of the eighth step at 42000. A
    // full 6000 * 7 would round up to 42240 and add an eighth note.
    Run(6000 * 7 - 480);
    EXPECT_EQ(NotesOn(), (std::vector<int32_t>{60, 62, 64, 65, 64, 62, 60}));
}

TEST_F(Arpeggiator, TwoPassesRunOddAfterEven)
{
    OnlyRow(19);
    Hold({60, 62, 64, 65, 67});
    Run(6000 * 6);
    // The first pass takes positions 0, 2 and 4, the second 1 and 3, and the sixth step starts
    // over at 60.
    EXPECT_EQ(NotesOn(), (std::vector<int32_t>{60, 64, 67, 62, 65, 60}));
}

TEST_F(Arpeggiator, OctavesAndSequenceLengthShapeTheUpPattern)
{
    // Three octaves turn the single held 48 into 48, 60 and 72, and the fourth step wraps round.
    arp.octaves.SetIntValue(3);
    Hold({48});
    Run(6000 * 4);
    EXPECT_EQ(NotesOn(), (std::vector<int32_t>{48, 60, 72, 48}));
    output.sent.clear();
    arp.sequenceLength.SetIntValue(2);
    Run(6000 * 4);
    // The pattern position carries over from the first run, so this one begins at 60 and then
    // alternates between two notes.
    EXPECT_EQ(NotesOn(), (std::vector<int32_t>{60, 48, 60, 48}));
}

TEST_F(Arpeggiator, NoHeldNotesStillAdvanceTheGrid)
{
    // The run ends at 17760, after the steps at 0, 6000 and 12000 but before the one at 18000,
    // hence an index of 3.
    Run(6000 * 3 - 480);
    EXPECT_TRUE(output.sent.empty());
    EXPECT_EQ(arp.GetStepIndex(), 3);
    EXPECT_GT(arp.GetStepNotifications(), 0);
}

TEST_F(Arpeggiator, MatricesOfTheWrongSizeFallBackToTheirDefaults)
{
    YXMLItem settings("Arp");
    // 768 bytes are 24 rows of 32 steps, indexed as row * 32 + step, so row 3, step 5 is byte 101.
    std::vector<uint8_t> rows(768, 0);
    rows[3 * 32 + 5] = 1;
    settings.GetOrCreateSubItem("Matrix")->SetBinaryData(rows.data(), 768, true);
    std::vector<uint8_t> octaves(128, 0);
    settings.GetOrCreateSubItem("OctaveMatrix")->SetBinaryData(octaves.data(), 128, true);
    settings.SetAttribute("Steps", "40");
    // Set before the load, in a row the stored data doesn't reach, to show that loading leaves it
    // alone.
    arp.Note(24, 7) = 1;
    arp.StoreArpSettings(YStoreContext{false, &settings}, false);
    EXPECT_EQ(arp.Note(3, 5), 1);
    EXPECT_EQ(arp.Note(18, 0), 0);              // the stored rows replaced the first 24
    EXPECT_EQ(arp.Note(24, 7), 1);              // row 24 kept
    EXPECT_EQ(arp.octaveMatrix[2 * 32 + 9], 1); // no shift in every column
    EXPECT_EQ(arp.steps.GetIntValue(), 32);
    EXPECT_TRUE(arp.IsOn()); // presets leave Enabled alone

    YXMLItem stored("Arp");
    // With true as the last argument Enabled takes part in storing and loading; the load above
    // passed false.
    arp.StoreArpSettings(YStoreContext{true, &stored}, true);
    EXPECT_EQ(stored.GetAttributeWithDefault("Enabled", YString()), YString("1"));
    EXPECT_FALSE(stored.HasAttribute("IgnoreVelocity"));
    YArp copy;
    copy.StoreArpSettings(YStoreContext{false, &stored}, true);
    // Equality over the whole matrix also covers row 24, so the store must write more than the 24
    // rows loaded above.
    EXPECT_EQ(copy.noteMatrix, arp.noteMatrix);
    EXPECT_TRUE(copy.IsOn());
}

TEST_F(Arpeggiator, RandomPatternsStayInsideTheirRows)
{
    arp.RandomizeArpPattern();
    for (int32_t s = 0; s < YArp::kSteps; ++s)
    {
        // Counts the rows set in one column: each step needs at least one and at most four, all
        // from rows 12 to 23.
        int32_t set = 0;
        for (int32_t row = 0; row < YArp::kNoteRows; ++row)
            if (arp.Note(row, s))
            {
                ++set;
                EXPECT_GE(row, 12);
                EXPECT_LE(row, 23);
            }
        EXPECT_GE(set, 1);
        EXPECT_LE(set, 4);
    }
}
} // namespace
