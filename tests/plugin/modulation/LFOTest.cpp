// The modulator: its records, the value per piece, phase-sync groups, the
// random source and the settings exchange.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/adapter/YAdapterModulatorStore.h"
#include "plugin/core/YBlockScope.h"
#include "tests/plugin/modulation/ModulationTestSupport.h"

namespace
{
using LFO = ModulationTest;

// A transport that offers no song position: position is -1 and the tempo is 120, while playing
// keeps its default. Tests pass it so that the phase moves by the modulator's own rate.
YMIDIState NoHost()
{
    YMIDIState transport;
    transport.position = -1.0;
    transport.tempo = 120.0;
    return transport;
}

// Sets normalized values and reads back real ones, so both the range and the curve of a record are
// held. An attack at 0.5 gives 0.25, which fits a square curve.
TEST_F(LFO, RecordsCarryTheirRangesCurvesAndTexts)
{
    YLFO& lfo = Modulator(0);
    lfo.follower.attack.SetNormalizedValue(0.5);
    EXPECT_DOUBLE_EQ(lfo.follower.attack.GetFloatValue(), 0.25);
    lfo.follower.bandPassQ.SetNormalizedValue(0.5);
    // The expected value is that of a fourth-power curve over 0.05 to 10: 0.5^4 is 0.0625, so the
    // middle of the knob gives 0.05 + 9.95 * 0.0625 = 0.671875.
    EXPECT_DOUBLE_EQ(lfo.follower.bandPassQ.GetFloatValue(), 0.05 + 9.95 * 0.0625);
    EXPECT_EQ(lfo.follower.levelMin.GetFloatText(), YString("-50.00 dB"));
    EXPECT_EQ(lfo.pitch.shiftOctaves.asInt.fewValues, 0);
    EXPECT_EQ(lfo.pitch.shiftSemitones.asInt.fewValues, 0);
    EXPECT_FALSE(lfo.IsEnabled());
    EXPECT_EQ(lfo.mode, YLFOMode::Normal);
}

// Moves settings of both kinds away from their defaults before the reset: the shape and the
// envelope must survive it, while the records, the override and the added target must go.
TEST_F(LFO, ResettingKeepsTheShapeAndTheEnvelopeSettings)
{
    YLFO& lfo = Modulator(0);
    lfo.shape.Shape = 2.0;
    lfo.adsr.Attack = 0.5;
    lfo.frequency.SetFloatValue(0.7);
    lfo.pitch.shiftOctaves.SetIntValue(3);
    lfo.sideChain.SetBoolValue(1);
    // Leaves an override open on purpose. The reset has to end it, which the OverrideActive flag
    // shows further down.
    lfo.automatedValue.BeginFloatOverride();
    lfo.AppendTarget(std::make_unique<YLFOParameter>());
    // The pointer is taken before the reset so that the test can compare identity afterwards. A
    // reset that made a new object would leave the host holding the old one.
    YObject* const frequencyObject = lfo.frequency.parameterObject;
    ASSERT_NE(frequencyObject, nullptr); // published by the plug-in
    lfo.CreateLFOParameters();
    EXPECT_DOUBLE_EQ(lfo.shape.Shape, 2.0);
    EXPECT_DOUBLE_EQ(lfo.adsr.Attack, 0.5);
    EXPECT_DOUBLE_EQ(lfo.frequency.GetFloatValue(), 0.1);
    // The previous value has to go back together with the current one, or the record would still
    // carry a trace of the 0.7 set above.
    EXPECT_DOUBLE_EQ(lfo.frequency.GetPreviousValue(), 0.1);
    EXPECT_EQ(lfo.pitch.shiftOctaves.GetIntValue(), 0);
    EXPECT_EQ(lfo.sideChain.GetBoolValue(), 0);
    EXPECT_FALSE(lfo.automatedValue.HasFlagA(YParameterFlagsA::OverrideActive));
    EXPECT_EQ(lfo.GetTargetCount(), 1);
    // The records keep what defines them and the objects a host sees them through.
    EXPECT_EQ(lfo.frequency.name, YString("Frequency"));
    EXPECT_DOUBLE_EQ(lfo.frequency.asFloat.maximum, 1.0);
    EXPECT_EQ(lfo.frequency.parameterObject, frequencyObject);
}

// Sets the phase by hand, runs a single sample and compares the target with the table point. Whole
// cycles drop out: 2.25 leaves 0.25, and 0.25 * 8192 points is point 2048.
TEST_F(LFO, ThePhaseReadsTheTableByItsFraction)
{
    YLFO& lfo = Modulator(0);
    const int32_t p0 = Index("P0");
    TargetFully(lfo.First(), p0);
    // At this rate one sample moves the phase by 0.001 / 48000, about 2e-8 of a cycle or 0.0002
    // table points, so the advance cannot shift the point that is read.
    lfo.frequency.SetFloatValue(0.001);
    const float* table = lfo.shape.GetTable();
    const struct
    {
        double phase;
        int32_t point;
    } cases[] = {{1.0, 0}, {2.25, 2048}, {0.5, 4096}, {0.0, 0}};
    for (const auto& c : cases)
    {
        lfo.phase = c.phase;
        lfo.ProcessModulatorBlock(NoHost(), nullptr, 1, 0);
        // The table runs from -1 to 1 and the target from 0 to 1, hence (1 + value) * 0.5.
        EXPECT_NEAR(plugin->GetParameter(p0), (1.0 + table[c.point]) * 0.5, 1e-6) << c.phase;
    }
}

// A modulator that moves a shape every piece has its table made again once
// per block; outside a block (a host's call between blocks) at every piece.
TEST_F(LFO, AWaitingShapeUpdateRendersOncePerBlockAndAtEveryPieceOutsideOne)
{
    YLFO& lfo = Modulator(0);
    lfo.PrepareBuffers();
    TargetFully(lfo.First(), Index("P0"));
    // Copies the points, because GetTable hands out the modulator's live table. A kept pointer
    // would compare the table with itself.
    auto table = [&] { return std::vector<float>(lfo.shape.GetTable(), lfo.shape.GetTable() + 8192); };
    // Sets the field and asks for an update, but does not render. The new table appears only when
    // a later piece carries the request out.
    auto change = [&](double shape)
    {
        lfo.shape.Shape = shape;
        lfo.shape.RequestUpdate(false);
    };
    const std::vector<float> initial = table();
    const double initialShape = lfo.shape.Shape;
    std::vector<float> changed;
    {
        // The block lasts as long as this object, so the closing brace ends it and the pieces
        // after it count as run between blocks.
        YBlockScope block;
        lfo.BeginBlock();
        change(2.0);
        lfo.ProcessModulatorBlock(NoHost(), nullptr, 1, 0);
        changed = table();
        EXPECT_NE(changed, initial) << "the first piece renders";
        change(initialShape);
        // This piece finds a request waiting, but the block has already had its one rendering, so
        // the table must stay as the first piece left it.
        lfo.ProcessModulatorBlock(NoHost(), nullptr, 1, 0);
        EXPECT_EQ(table(), changed) << "a later piece of the block waits";
        // Allows one more rendering. No new request is made here: the one the previous block put
        // off is still waiting and must not be lost.
        lfo.BeginBlock();
        lfo.ProcessModulatorBlock(NoHost(), nullptr, 1, 0);
        EXPECT_EQ(table(), initial) << "the next block renders";
    }
    change(2.0);
    lfo.ProcessModulatorBlock(NoHost(), nullptr, 1, 0);
    EXPECT_EQ(table(), changed) << "a piece outside a block renders";
    change(initialShape);
    lfo.ProcessModulatorBlock(NoHost(), nullptr, 1, 0);
    EXPECT_EQ(table(), initial) << "and so does the next one";
}

// With automationR on, the source value comes from automatedValue and not from the table, and the
// phase stands still for the whole piece.
TEST_F(LFO, AutomationPlaybackFreezesThePhase)
{
    YLFO& lfo = Modulator(0);
    const int32_t p1 = Index("P1");
    TargetFully(lfo.First(), p1);
    lfo.automationR = true;
    lfo.automatedValue.SetFloatValue(0.8);
    lfo.phase = 0.3;
    lfo.ProcessModulatorBlock(NoHost(), nullptr, 32, 0);
    EXPECT_DOUBLE_EQ(lfo.phase, 0.3);
    EXPECT_NEAR(plugin->GetParameter(p1), 0.8, 1e-12); // (1 + (2 * 0.8 - 1)) / 2

    // Writing while playing back records instead.
    lfo.automationW = true;
    // automationR is still on, so this piece runs with both flags set and shows that writing wins
    // over playing back: the phase moves again.
    lfo.ProcessModulatorBlock(NoHost(), nullptr, 32, 0);
    EXPECT_GT(lfo.phase, 0.3);
}

// A piece writes each enabled entry of the list, whatever its place, and a
// further target's exposed record reaches its entry before the write.
TEST_F(LFO, APieceWritesEachEnabledEntryWithItsExposedRecords)
{
    const int32_t p0 = Index("P0");
    const int32_t p1 = Index("P1");
    // The source value is 0.5, which lies at (1 + 0.5) / 2 = 0.75 of a target's range. A full
    // range gives 0.75, one that ends at 0.25 gives 0.75 * 0.25 = 0.1875, and a parameter that is
    // not written keeps 0.5.
    const struct
    {
        const char* name;
        bool firstOn, second;
        double p0, p1;
    } cases[] = {
        {"a lone target", true, false, 0.75, 0.5},
        {"a lone target switched off", false, false, 0.5, 0.5},
        {"the second of two", false, true, 0.5, 0.1875}, // its exposed MaxValue 0.25
        {"both of two", true, true, 0.75, 0.1875},
    };
    int32_t k = 0; // a modulator of its own for each case
    for (const auto& c : cases)
    {
        // The cases share one plug-in, so both parameters go back to 0.5 first. Otherwise a value
        // left by the case before could pass for a write, or hide a missing one.
        plugin->SetParameter(p0, false, 0.5);
        plugin->SetParameter(p1, false, 0.5);
        YLFO& lfo = Modulator(k++);
        TargetFully(lfo.First(), p0);
        lfo.First().enabled = c.firstOn;
        if (c.second)
        {
            auto entry = std::make_unique<YLFOParameter>();
            TargetFully(*entry, p1);
            lfo.AppendTarget(std::move(entry));
            // Sets the exposed record of list entry 1 and not the entry itself, so the entry must
            // be in the list before this call. The piece has to carry the value over before it
            // writes.
            lfo.GetTargetRecord(1, YLFO::kMaxValue).SetFloatValue(0.25);
        }
        lfo.automationR = true; // the source value is 2 * 0.75 - 1
        lfo.automatedValue.SetFloatValue(0.75);
        lfo.ProcessModulatorBlock(NoHost(), nullptr, 32, 0);
        EXPECT_DOUBLE_EQ(plugin->GetParameter(p0), c.p0) << c.name;
        EXPECT_DOUBLE_EQ(plugin->GetParameter(p1), c.p1) << c.name;
    }
}

// Starts the two members at different phases, 0.1 and 0.7. From the first piece on, the second
// must give up its own phase and take that of the first.
TEST_F(LFO, EqualRatesOfASyncGroupShareTheFirstMembersPhase)
{
    YLFO& a = Modulator(0);
    YLFO& b = Modulator(1);
    for (YLFO* lfo : {&a, &b})
    {
        lfo->phaseSyncGroup = 2;
        lfo->frequency.SetFloatValue(0.5);
    }
    a.phase = 0.1;
    b.phase = 0.7;
    const YMIDIState transport = NoHost();
    for (int piece = 0; piece < 3; ++piece)
    {
        // Every member begins the piece before any of them is processed, and the first member is
        // processed first, since the other takes over its phase.
        for (int32_t i = 0; i < 2; ++i)
            Modulator(i).BeginPiece();
        const double startA = a.phase;
        a.ProcessModulatorBlock(transport, nullptr, 64, 0);
        b.ProcessModulatorBlock(transport, nullptr, 64, 0);
        EXPECT_DOUBLE_EQ(b.phase, a.phase) << piece;
        // The shared phase advances once per piece and not once per member: by 64 * 0.5 / 48000,
        // about 0.00067.
        EXPECT_DOUBLE_EQ(a.phase, startA + 64 * 0.5 / 48000.0);
    }
}

// Low smoothness holds the random source to steps of a quarter, so the target can only be 0, 0.25,
// 0.5, 0.75 or 1 and four times its value is a whole number.
TEST_F(LFO, RandomStepsTakeQuantisedLevelsTwiceASecondWithoutAHost)
{
    YLFO& lfo = Modulator(0);
    const int32_t p2 = Index("P2");
    TargetFully(lfo.First(), p2);
    lfo.mode = YLFOMode::Random;
    lfo.random.mode = YLFORandomMode::Steps;
    lfo.random.smoothness.SetFloatValue(0.05);
    std::set<double> levels;
    for (int piece = 0; piece < 1500; ++piece) // 1 s at 48 kHz
    {
        lfo.ProcessModulatorBlock(NoHost(), nullptr, 32, 0);
        const double value = plugin->GetParameter(p2);
        EXPECT_NEAR(value * 4.0, std::round(value * 4.0), 1e-9);
        // Rounded before it is stored, so that tiny floating-point differences do not make several
        // entries out of one level.
        levels.insert(std::round(value * 4.0));
    }
    // The clock counts half seconds here: 1500 pieces of 32 samples are 48000 samples, and 48000 /
    // (0.5 * 48000) = 2.
    EXPECT_NEAR(lfo.randomClock, 2.0, 1e-12);
    for (double level : levels)
        EXPECT_TRUE(level >= 0.0 && level <= 4.0);

    // Smoothness 1 gives continuous values.
    lfo.random.smoothness.SetFloatValue(1.0);
    // Puts the clock between two whole counts, where a smoothed value is expected to lie off the
    // quarter levels.
    lfo.randomClock = 7.3;
    lfo.ProcessModulatorBlock(NoHost(), nullptr, 32, 0);
    const double value = plugin->GetParameter(p2);
    EXPECT_GT(std::fabs(value * 4.0 - std::round(value * 4.0)), 1e-9);
}

// Sends the same note twice and changes only the modulator's Enabled record in between. The
// reset's own switch is on from the start, so it cannot be what holds back the first note.
TEST_F(LFO, ANoteRestartsThePhaseOnlyWhileEnabled)
{
    YLFO& lfo = Modulator(0);
    lfo.GetMIDIReset().GetSettings().enabled = true;
    lfo.GetMIDIReset().GetSettings().phase = 0.25;
    lfo.phase = 0.8;
    YMIDINoteEvent note;
    note.kind = YMIDINoteEvent::Kind::NoteOn;
    note.note = 60;
    note.velocity = 0.5;
    note.channelCount = 1;
    lfo.GetMIDIResetProcessor()->ProcessNote(note);
    EXPECT_DOUBLE_EQ(lfo.phase, 0.8);
    lfo.enabledRecord.SetBoolValue(1);
    lfo.GetMIDIResetProcessor()->ProcessNote(note);
    EXPECT_DOUBLE_EQ(lfo.phase, 0.25);
}

// Follows the settings through writing, a reset and reading, then reads an older element and at
// last the partial set. The flag in YStoreContext chooses the direction: true writes, false reads.
TEST_F(LFO, SettingsWriteOnlyWhatDiffersAndReadOlderFiles)
{
    YXMLItem lfos("LFOs");
    StoreLFOList(YStoreContext{true, &lfos}, *plugin, "LFO", 0);
    EXPECT_EQ(lfos.FindSubItem("LFO0"), nullptr); // a fresh modulator writes nothing

    YLFO& lfo = Modulator(0);
    TargetFully(lfo.First(), Index("P1"));
    lfo.follower.project = false;
    lfo.envelope.thresholdOn.SetFloatValue(0.3);
    lfo.frequency.SetFloatValue(0.35);
    StoreLFOList(YStoreContext{true, &lfos}, *plugin, "LFO", 0);
    YXMLItem* element = lfos.FindSubItem("LFO0");
    ASSERT_NE(element, nullptr);
    // Once an element is written at all, Mode is in it even at its default, while an unchanged
    // Enabled is left out.
    EXPECT_EQ(element->GetAttributeWithDefault("Mode", YString()), YString("Normal"));
    EXPECT_FALSE(element->HasAttribute("Enabled"));
    // The element names do not follow the field names: the follower is stored under "Envelope",
    // and the envelope under "AudioEnvelope".
    EXPECT_EQ(element->FindSubItem("Envelope")->GetAttributeWithDefault("Project", YString()), YString("0"));
    // Compared without a tolerance: the stored text has to read back as exactly the double that
    // was set.
    EXPECT_EQ(
        YString::ToDouble(element->FindSubItem("AudioEnvelope")->GetAttributeWithDefault("ThresholdOn", YString())),
        0.3);
    EXPECT_FALSE(element->FindSubItem("AudioEnvelope")->HasAttribute("ThresholdOff"));
    EXPECT_NE(element->FindSubItem("Parameter"), nullptr);

    // Back into a reset modulator.
    lfo.CreateLFOParameters();
    StoreLFOList(YStoreContext{false, &lfos}, *plugin, "LFO", 0);
    EXPECT_DOUBLE_EQ(lfo.frequency.GetFloatValue(), 0.35);
    EXPECT_FALSE(lfo.follower.project);
    // Only the follower's switch was turned off above, yet the envelope's reads back off as well.
    // The older element below, which lacks the attribute, turns both on.
    EXPECT_FALSE(lfo.envelope.project);
    EXPECT_EQ(lfo.First().parameterIndex, Index("P1"));

    // An older element: the follower's "Enabled" chose the mode.
    YXMLItem old("LFO1");
    // This element has no "Mode" attribute, which is what makes the reader fall back on "Enabled".
    old.GetOrCreateSubItem("Envelope")->SetAttribute("Enabled", "1");
    Modulator(1).StoreSettings(YStoreContext{false, &old}, true);
    EXPECT_EQ(Modulator(1).mode, YLFOMode::Envelope);
    EXPECT_EQ(Modulator(1).follower.mode, YLFOFollowerMode::Linear);
    EXPECT_TRUE(Modulator(1).follower.project); // absent: on
    EXPECT_TRUE(Modulator(1).envelope.project);

    // The partial set keeps Enabled and the targets.
    YXMLItem preset("Preset");
    // Enabled is moved off its default first. Were it still off, its absence from the preset would
    // prove nothing, since unchanged values are not written anyway.
    lfo.enabledRecord.SetBoolValue(1);
    lfo.StoreSettings(YStoreContext{true, &preset}, false);
    EXPECT_FALSE(preset.HasAttribute("Enabled"));
    EXPECT_EQ(preset.FindSubItem("Parameter"), nullptr);
    EXPECT_EQ(preset.FindSubItem("ParameterListPreset"), nullptr);
    // Loads into a fresh modulator, so an Enabled or a target that had slipped into the preset
    // would show up as switched on.
    Modulator(2).StoreSettings(YStoreContext{false, &preset}, false);
    EXPECT_FALSE(Modulator(2).IsEnabled());
    EXPECT_FALSE(Modulator(2).First().enabled);
}

// The side-chain equaliser's bands travel in the follower's settings, and a
// reset brings its defaults back.
TEST_F(LFO, TheSideChainEqualiserIsStoredWithTheFollower)
{
    YLFO& lfo = Modulator(0);
    // Creates the path when building an element and finds it again when reading one. If a save
    // wrote nothing there, the search for "SideChainEq" yields null and the assertion reports it.
    auto advancedOf = [](YXMLItem& element)
    { return element.GetOrCreateSubItem("Envelope")->GetOrCreateSubItem("Advanced"); };
    YXMLItem loaded("LFO0");
    YXMLItem* equaliser = advancedOf(loaded)->AddSubItem("SideChainEq");
    equaliser->SetAttribute("AutoListenEnabled", "1");
    YXMLItem* band = equaliser->AddSubItem("Graph")->AddSubItem("point");
    band->SetAttribute("X", "3");
    band->SetAttribute("type", "HighPass");
    lfo.StoreSettings(YStoreContext{false, &loaded}, true);
    // The reference is taken once and read again after the reset, so it relies on the filter
    // keeping the same equaliser object throughout.
    const YEqualizerProcessor& eq = lfo.sideChainFilter.GetEqualizer();
    EXPECT_EQ(eq.GetBand(0).type, YAudioFilters::HighPass);
    // The stored graph holds a single point, which goes to band 0. Band 3 is on by default and
    // must go off, so a load replaces the set of bands and does not merge into it.
    EXPECT_FALSE(eq.GetBand(3).Enabled);
    EXPECT_TRUE(eq.listen.AutoListenEnabled);

    YXMLItem saved("LFO0");
    lfo.StoreSettings(YStoreContext{true, &saved}, true);
    const YXMLItem* written = advancedOf(saved)->FindSubItem("SideChainEq");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->GetAttributeWithDefault("AutoListenEnabled", ""), YString("1"));
    const YXMLItem* point = written->FindSubItem("Graph")->FindSubItem("point");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetAttributeWithDefault("type", ""), YString("HighPass"));

    lfo.CreateLFOParameters(); // back to the defaults
    EXPECT_TRUE(eq.GetBand(3).Enabled);
    EXPECT_EQ(eq.GetBand(0).type, YAudioFilters::LowShelf);
    EXPECT_FALSE(eq.listen.AutoListenEnabled);
}
} // namespace

namespace
{
using LFOSources = ModulationTest;

// The count is of the notes held after the event: 1 for the first key pressed, 0 for the last one
// released. It travels in channelCount.
YMIDINoteEvent Note(bool on, int32_t held)
{
    YMIDINoteEvent event;
    event.kind = on ? YMIDINoteEvent::Kind::NoteOn : YMIDINoteEvent::Kind::NoteOff;
    event.note = 60;
    event.velocity = 0.7;
    event.channelCount = held;
    return event;
}

// Plays a second, a first, a not quite last and a last note in turn. Only a note-on with count 1
// may start the voice, and only a note-off with count 0 may release it.
TEST_F(LFOSources, SingleNoteActionsStartAndStopOnlyOnTheFirstAndLastNote)
{
    YLFO& lfo = Modulator(0);
    lfo.enabledRecord.SetBoolValue(1);
    lfo.mode = YLFOMode::MIDIEnvelope;
    lfo.envelope.trigger = YLFOEnvelopeMode::MIDI;
    YMIDINoteEvent second = Note(true, 2);
    lfo.ProcessEnvelopeNote(second); // another note is held: ignored
    // A voice that has not started holds a hugely negative position, and a started one counts from
    // 0 upwards.
    EXPECT_LT(lfo.voice.position, -1e40);
    YMIDINoteEvent first = Note(true, 1);
    lfo.ProcessEnvelopeNote(first);
    EXPECT_EQ(lfo.triggerState, 1);
    EXPECT_GE(lfo.voice.position, 0.0);
    YMIDINoteEvent stillHeld = Note(false, 1);
    lfo.ProcessEnvelopeNote(stillHeld);
    EXPECT_FALSE(lfo.voice.releasePending || lfo.voice.inRelease);
    YMIDINoteEvent last = Note(false, 0);
    lfo.ProcessEnvelopeNote(last);
    // Any of the three states will do, as the test asks only that the release has been taken up,
    // not how far it has come.
    EXPECT_TRUE(lfo.voice.releasePending || lfo.voice.inRelease || lfo.voice.finished);
    EXPECT_EQ(lfo.triggerState, 0);
}

TEST_F(LFOSources, TheFollowerAnswersWithThePreviousPiecesLevel)
{
    YLFO& lfo = Modulator(0);
    const int32_t p3 = Index("P3");
    TargetFully(lfo.First(), p3);
    lfo.mode = YLFOMode::Envelope;
    lfo.follower.mode = YLFOFollowerMode::Direct;
    std::vector<float> loud(64, 0.5f);
    float* inputs[2] = {loud.data(), loud.data()};
    lfo.ProcessModulatorBlock(NoHost(), inputs, 64, 2);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(p3), 0.0); // the level of no piece yet
    // The level of this piece is already measured here, though the target was written before it
    // could use it.
    EXPECT_GT(lfo.followerValue, 0.5);
    lfo.ProcessModulatorBlock(NoHost(), inputs, 64, 2);
    // The target holds the level of the first piece and followerValue that of the second. They
    // agree because the input is constant.
    EXPECT_NEAR(plugin->GetParameter(p3), lfo.followerValue, 1e-12);

    // With LevelMax at or below LevelMin the window is 1 dB wide.
    lfo.follower.mode = YLFOFollowerMode::Logarithmic;
    // The limits are the wrong way round by 33 dB, and the follower's value must still stay within
    // 0 to 1.
    lfo.follower.levelMin.SetFloatValue(-7.0);
    lfo.follower.levelMax.SetFloatValue(-40.0);
    lfo.ProcessModulatorBlock(NoHost(), inputs, 64, 2);
    EXPECT_GE(lfo.followerValue, 0.0);
    EXPECT_LE(lfo.followerValue, 1.0);
}

// The envelope's voice and the level detector are made with the buffers:
// a modulator that never ran holds neither, and one whose buffers came after
// the set-up follows and triggers exactly as one whose set-up found them.
TEST_F(LFOSources, TheVoiceAndTheDetectorComeWithTheBuffers)
{
    YLFO idle(nullptr, 0);
    idle.Reinitialize(48000.0);
    YXMLItem saved("LFO0");
    idle.StoreSettings(YStoreContext{true, &saved}, true);
    idle.StoreSettings(YStoreContext{false, &saved}, true);
    // A capacity of 1 marks a voice that has not been made yet. PrepareBuffers below is what
    // raises it.
    EXPECT_EQ(idle.voice.computer.GetItemCapacity(), 1) << "neither a set-up nor a load makes it";
    idle.PrepareBuffers();
    EXPECT_GT(idle.voice.computer.GetItemCapacity(), 1);

    YLFO& late = Modulator(0); // buffers made after the set-up
    YLFO& early = Modulator(1);
    early.Reinitialize(48000.0); // a set-up that finds them made
    std::vector<float> wave(256);
    // A ramp that repeats every 50 samples and peaks at 49 / 60, about 0.82, so the level changes
    // within a piece.
    for (size_t i = 0; i < wave.size(); ++i)
        wave[i] = float(i % 50) / 60.0f;
    float* inputs[1] = {wave.data()};
    for (const YLFOMode mode : {YLFOMode::Envelope, YLFOMode::MIDIEnvelope})
    {
        std::vector<double> values[2];
        for (YLFO* lfo : {&late, &early})
        {
            lfo->mode = mode;
            lfo->envelope.trigger = YLFOEnvelopeMode::Audio;
            for (int piece = 0; piece < 6; ++piece)
            {
                lfo->ProcessModulatorBlock(NoHost(), inputs, 256, 1);
                // The comparison serves as the index: false is 0 for late, true is 1 for early.
                values[lfo == &early].push_back(mode == YLFOMode::Envelope ? lfo->followerValue : lfo->envelopeValue);
            }
        }
        EXPECT_EQ(values[0], values[1]);
        // Guards the equality above, which two modulators that both stayed silent would also pass.
        EXPECT_NE(values[0].back(), 0.0);
    }
}

TEST_F(LFOSources, AnAudioGateTriggersTheEnvelopeOnceWhenItOpens)
{
    YLFO& lfo = Modulator(0);
    lfo.mode = YLFOMode::MIDIEnvelope;
    lfo.envelope.trigger = YLFOEnvelopeMode::Audio;
    std::vector<float> quiet(256, 0.0f), loud(256, 0.9f);
    float* silent[1] = {quiet.data()};
    float* sounding[1] = {loud.data()};
    // A silent piece comes first so that the gate is known to be closed and the loud piece really
    // opens it.
    lfo.ProcessModulatorBlock(NoHost(), silent, 256, 1);
    EXPECT_LT(lfo.voice.position, -1e40);
    lfo.ProcessModulatorBlock(NoHost(), sounding, 256, 1);
    EXPECT_EQ(lfo.triggerState, 1);
    EXPECT_DOUBLE_EQ(lfo.voice.position, 256.0); // started before this piece's value was read
    lfo.ProcessModulatorBlock(NoHost(), sounding, 256, 1);
    // The gate stayed open, so the position runs on from 256 to 512. A second start would have
    // left it at 256 again.
    EXPECT_DOUBLE_EQ(lfo.voice.position, 512.0); // not started again
    EXPECT_GT(lfo.envelopeValue, 0.0);
}
} // namespace

namespace
{
using LFOEdges = ModulationTest;

// A tempo of 0 must not stop the phase. Counted as 120, the piece gives 480 * 120 / (240 * 48000)
// = 0.005, times the sync's length factor.
TEST_F(LFOEdges, HostSyncCountsAMissingTempoAs120)
{
    YLFO& lfo = Modulator(0);
    lfo.hostSync.SetEnabled(true);
    YMIDIState transport;
    transport.tempo = 0.0;
    transport.playing = false;
    lfo.phase = 0.0;
    lfo.ProcessPiece(nullptr, 480, transport);
    // Brings the length factor up to date before the expected value reads it.
    lfo.hostSync.UpdateSyncLength();
    EXPECT_NEAR(lfo.phase, 480.0 * 120.0 / (240.0 * 48000.0) * lfo.hostSync.GetLengthFactor(), 1e-12);
}

// A standing host's song position is not read: the host sync keeps the
// modulator's own phase and the random source runs on its own clock.
TEST_F(LFOEdges, AStandingHostsPositionIsNotRead)
{
    YMIDIState standing;
    standing.playing = false;
    standing.tempo = 100.0;
    standing.position = 6.5;

    YLFO& synced = Modulator(0);
    synced.hostSync.SetEnabled(true);
    synced.phase = 0.25;
    synced.ProcessPiece(nullptr, 480, standing);
    synced.hostSync.UpdateSyncLength();
    // The phase goes on from 0.25 by 480 * 100 / (240 * 48000), about 0.0042 times the length
    // factor. The tempo of the standing host still counts; only its position of 6.5 does not.
    EXPECT_NEAR(synced.phase, 0.25 + 480.0 * 100.0 / (240.0 * 48000.0) * synced.hostSync.GetLengthFactor(), 1e-12);

    YLFO& random = Modulator(1);
    random.mode = YLFOMode::Random;
    random.randomClock = 0.0;
    random.ProcessPiece(nullptr, 480, standing);
    // The clock keeps to half seconds and gives 0.02. Beats at the host's tempo of 100 last 0.6 s
    // and would give about 0.0167.
    EXPECT_DOUBLE_EQ(random.randomClock, 480.0 / (0.5 * 48000.0));
}

// Numbers out of range end at the nearest limit, so 77 becomes group 4 and -999 becomes -10, while
// an unknown mode falls back to Normal.
TEST_F(LFOEdges, DamagedSettingsLoadAsNeutralValues)
{
    YLFO& lfo = Modulator(0);
    YXMLItem element("LFO0");
    element.SetAttribute("Frequency", "1e300");
    element.SetAttribute("Mode", "no such mode");
    element.SetAttribute("PhaseSyncGroup", "77");
    // Comparisons with a NaN are false, so limits alone may let it through. It has to arrive as 0.
    element.GetOrCreateSubItem("Random")->SetAttribute("Speed", "nan");
    element.GetOrCreateSubItem("Pitch")->SetAttribute("ShiftOctaves", "-999");
    lfo.StoreSettings(YStoreContext{false, &element}, true);
    EXPECT_DOUBLE_EQ(lfo.frequency.GetFloatValue(), 1.0);
    EXPECT_EQ(lfo.mode, YLFOMode::Normal);
    EXPECT_EQ(lfo.phaseSyncGroup, 4);
    EXPECT_DOUBLE_EQ(lfo.random.speed.GetFloatValue(), 0.0);
    EXPECT_EQ(lfo.pitch.shiftOctaves.GetIntValue(), -10);

    // A phase far out still reads the table.
    lfo.mode = YLFOMode::Random;
    lfo.random.syncToLFO = true;
    // Far beyond any 64-bit integer, where converting the double to an integer type is undefined
    // in C++. The piece must still end with a finite phase.
    lfo.phase = 1e30;
    lfo.ProcessModulatorBlock(NoHost(), nullptr, 32, 0);
    EXPECT_TRUE(std::isfinite(lfo.phase));
}
} // namespace
