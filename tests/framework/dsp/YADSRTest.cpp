// The ADSR envelope generator: stage envelopes, drawn shapes, tremolo and
// tempo sync, voices and settings.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/YRandomState.h"
#include "framework/dsp/YADSR.h"
#include "framework/dsp/YTempoSync.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "tests/framework/dsp/XMLText.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// A plain pair, so that expected envelopes can be written as nested braces.
struct Point
{
    double x, y;
};

// Copies the positions and levels only; bends and smoothing have to be checked on the envelope's
// own points.
std::vector<Point> PointsOf(const YEnvelope& envelope)
{
    std::vector<Point> points;
    for (int32_t i = 0; i < envelope.points.Count(); ++i)
        points.push_back({envelope.points[i].x, envelope.points[i].y});
    return points;
}

void ExpectPoints(const YEnvelope& envelope, const std::vector<Point>& expected)
{
    const std::vector<Point> points = PointsOf(envelope);
    // Stops before the loop could index past the shorter list. The assertion leaves this helper
    // only; the calling test goes on.
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_DOUBLE_EQ(points[i].x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(points[i].y, expected[i].y) << i;
    }
}

// Sets the rate but does not call Update, so a test can change settings first and then build the
// envelope once.
std::unique_ptr<YADSR> At48k()
{
    auto adsr = std::make_unique<YADSR>();
    adsr->sampleRate = 48000.0;
    return adsr;
}

TEST(ADSR, DefaultsAt48kBuildTheStageEnvelope)
{
    auto adsr = At48k();
    // Update returns the release step, one over the release length: 0.05 s at 48000 Hz are 2400
    // samples.
    EXPECT_DOUBLE_EQ(adsr->Update(), 1.0 / 2400.0);
    EXPECT_DOUBLE_EQ(adsr->GetReleaseStep(), 1.0 / 2400.0);
    EXPECT_DOUBLE_EQ(adsr->GetAttackEnd(), 480.0);
    EXPECT_DOUBLE_EQ(adsr->GetHoldEnd(), 480.0);
    EXPECT_DOUBLE_EQ(adsr->GetDecayEnd(), 960.0);
    // The sustain point lies 2400 samples after the decay end, 960 + 2400 = 3360, and the release
    // takes another 2400 to 5760.
    EXPECT_DOUBLE_EQ(adsr->GetSustainPoint(), 3360.0);
    EXPECT_DOUBLE_EQ(adsr->GetReleaseEnd(), 5760.0);
    // The sustain level is held up to a hair before the sustain point. That keeps this point's
    // position distinct from 3360 itself, where a further point may stand, as with a sustain of 0.
    ExpectPoints(adsr->GetStageEnvelope(), {{0, 0}, {480, 1}, {960, 0.5}, {3360 - 1e-10, 0.5}, {5760, 0}});
    EXPECT_DOUBLE_EQ(adsr->GetStageEnvelope().MaxX, 5760.0);
    EXPECT_FALSE(adsr->IsTremoloActive());
    EXPECT_EQ(adsr->GetFadeStep(), 1.0);
}

TEST(ADSR, SustainLevelsDecideTheExtraPoints)
{
    auto adsr = At48k();
    adsr->Sustain = 0.0;
    adsr->Update();
    // With a sustain of 0 the release would have no height to fall from, so an extra point at 3360
    // raises the level to 0.5. The pair at nearly the same position makes this a jump.
    ExpectPoints(adsr->GetStageEnvelope(), {{0, 0}, {480, 1}, {960, 0}, {3360 - 1e-10, 0}, {3360, 0.5}, {5760, 0}});
    adsr->Sustain = 1.0;
    adsr->HoldLevel = 1.0;
    adsr->Update();
    // The hold and sustain levels are equal, so the decay is flat and its end at 960 gets no
    // point, though its 480 samples still count towards 3360.
    ExpectPoints(adsr->GetStageEnvelope(), {{0, 0}, {480, 1}, {3360 - 1e-10, 1}, {5760, 0}});
    adsr->Delay = 0.01;
    adsr->Hold = 0.01;
    adsr->AttackShape = 0.5;
    adsr->Update();
    const YEnvelope& envelope = adsr->GetStageEnvelope();
    // Delay and hold add 480 samples each, which moves the later stages by 960: the sustain point
    // goes from 3360 to 4320 and the end from 5760 to 6720.
    ExpectPoints(envelope, {{0, 0}, {480, 0}, {960, 1}, {1440, 1}, {4320 - 1e-10, 1}, {6720, 0}});
    // The bend is the attack shape with its sign turned, and it is set on the start point as well
    // as on the delay's end.
    EXPECT_DOUBLE_EQ(envelope.points[0].c, -0.5);
    EXPECT_DOUBLE_EQ(envelope.points[1].c, -0.5);
}

TEST(ADSR, ReleaseZeroGivesAStepOfOne)
{
    auto adsr = At48k();
    adsr->Release = 0.0;
    // A release without length has no reciprocal; the step becomes 1, the whole way in one sample.
    EXPECT_EQ(adsr->Update(), 1.0);
}

TEST(ADSR, TremoloFollowsItsRateOrTheTempo)
{
    auto adsr = At48k();
    adsr->Tremolo = 0.5;
    adsr->TempoSync = ParseSyncLengthName("1/4 T");
    ASSERT_EQ(adsr->TempoSync, 16);
    adsr->Update();
    ASSERT_TRUE(adsr->IsTremoloActive());
    // The factor 6 for this length counts cycles per whole note. The result matches a tempo of
    // 120: half a whole note a second makes 3 Hz, and 3 / 48000 = 6.25e-5 cycles per sample.
    EXPECT_DOUBLE_EQ(adsr->GetTremoloIncrement(), 6.25e-5);
    EXPECT_DOUBLE_EQ(adsr->GetTremoloDepth(), 0.5);
    adsr->SetTempo(60.0);
    // SetTempo works out the increment itself, without an Update. Half the tempo gives half the
    // increment.
    EXPECT_DOUBLE_EQ(adsr->GetTremoloIncrement(), 3.125e-5);
    adsr->TempoSync = 0;
    adsr->SetTempo(60.0);
    // With the sync off the tempo no longer matters and the default rate of 6 Hz applies.
    EXPECT_DOUBLE_EQ(adsr->GetTremoloIncrement(), 6.0 / 48000.0);

    // A random start phase needs a fade-in of at least 20 ms.
    adsr->TremoloRandomPhase = true;
    adsr->Update();
    // 20 ms at 48000 Hz are 960 samples.
    EXPECT_DOUBLE_EQ(adsr->GetFadeStep(), 1.0 / 960.0);
    adsr->Tremolo = 0.0;
    adsr->Update();
    // A depth of 0 switches the tremolo off, and with it the fade-in that the random phase asked
    // for.
    EXPECT_EQ(adsr->GetTremoloIncrement(), 0.0);
    EXPECT_EQ(adsr->GetFadeStep(), 1.0);
}

TEST(ADSR, DrawnShapesJoinTheReleaseToTheAttack)
{
    auto adsr = At48k();
    adsr->CustomShape = true;
    adsr->Update();
    EXPECT_DOUBLE_EQ(adsr->GetAttackEnd(), 480.0);
    // The drawn attack shape takes the decay's place, so the decay ends where the attack does and
    // the sustain point follows at 480 + 2400.
    EXPECT_DOUBLE_EQ(adsr->GetDecayEnd(), 480.0);
    EXPECT_DOUBLE_EQ(adsr->GetSustainPoint(), 2880.0);
    EXPECT_DOUBLE_EQ(adsr->GetReleaseEnd(), 5280.0);
    // The attack (0, 0) (0.5, 1) (1, 0.5) over 480 samples; the release
    // (0, 1) (1, 0) scaled to start at 0.5 from the sustain point on.
    ExpectPoints(adsr->GetStageEnvelope(), {{0, 0}, {240, 1}, {480, 0.5}, {2880, 0.5}, {5280, 0}});
    EXPECT_EQ(adsr->EnvelopeAttack.points[1].Flags, 12);
}

TEST(TempoSync, NamesParseAndGiveTheirFactors)
{
    EXPECT_EQ(ParseSyncLengthName("1/4 T"), 16);
    // Case does not matter, but the spelling must otherwise match: spaces around the slash make
    // the name unknown, which reads as 0, the sync switched off.
    EXPECT_EQ(ParseSyncLengthName("1/4 t"), 16);
    EXPECT_EQ(ParseSyncLengthName("1 / 4"), 0);
    EXPECT_EQ(ParseSyncLengthName(""), 0);
    EXPECT_EQ(ParseSyncLengthName("8 T"), 6);
    EXPECT_STREQ(GetSyncLengthName(24), "1/64 T");
    // 24 is the last length; an index past it is answered as off instead of reading beyond the
    // names.
    EXPECT_STREQ(GetSyncLengthName(25), "Off");
    // Odd indices are plain lengths, each next one twice as fast, and the even index after it is
    // the triplet at 1.5 times the factor. Index 15 would thus be 4 cycles per whole note and 16,
    // its triplet, 6.
    EXPECT_DOUBLE_EQ(GetSyncLengthFactor(1), 1.0 / 32.0);
    EXPECT_DOUBLE_EQ(GetSyncLengthFactor(2), 1.5 / 32.0);
    EXPECT_DOUBLE_EQ(GetSyncLengthFactor(16), 6.0);
    EXPECT_DOUBLE_EQ(GetSyncLengthFactor(23), 64.0);
    EXPECT_EQ(GetSyncLengthFactor(0), 0.0);
}

// Runs the voice n samples at a time and returns the levels.
std::vector<double> Advance(YADSR& adsr, YADSR::Voice& voice, int blocks, int32_t n)
{
    std::vector<double> levels;
    for (int i = 0; i < blocks; ++i)
        levels.push_back(adsr.AdvanceVoice(voice, n));
    return levels;
}

TEST(ADSRVoice, RunsThroughItsStagesAndReleases)
{
    auto adsr = At48k();
    adsr->Update();
    YADSR::Voice voice;
    EXPECT_EQ(adsr->StartVoice(voice, 16), 1);
    // A start offset of 16 samples is a negative position, which the voice counts up to 0 before
    // the attack begins.
    EXPECT_DOUBLE_EQ(voice.position, -16.0);
    EXPECT_DOUBLE_EQ(voice.releaseEnd, 5760.0);
    EXPECT_EQ(adsr->AdvanceVoice(voice, 16), 0.0); // the start lies ahead
    EXPECT_DOUBLE_EQ(voice.position, 0.0);
    const std::vector<double> attack = Advance(*adsr, voice, 30, 16);
    // The thirtieth block covers positions 464 to 480; the tolerance leaves open where in the
    // block the level is taken.
    EXPECT_NEAR(attack[29], 464.0 / 480.0, 0.05); // still in the attack
    Advance(*adsr, voice, 400, 16);
    // 400 blocks are 6400 samples, longer than the whole envelope, yet the position stops at 960
    // until the voice is released.
    EXPECT_DOUBLE_EQ(voice.position, 960.0); // the sustain holds at the decay end
    EXPECT_NEAR(adsr->AdvanceVoice(voice, 16), 0.5, 1e-9);

    adsr->ReleaseVoice(voice, true, 32.0);
    // The release is due 32 samples ahead, so it is only noted now. Three blocks of 16 reach 48
    // and carry the voice past it.
    EXPECT_TRUE(voice.releasePending);
    Advance(*adsr, voice, 3, 16);
    EXPECT_TRUE(voice.inRelease);
    const std::vector<double> release = Advance(*adsr, voice, 200, 16);
    EXPECT_LT(release[0], 0.5 + 1e-9);
    // 200 blocks are 3200 samples, more than the release's 2400, so the level must have come down
    // to exactly 0.
    EXPECT_EQ(release[199], 0.0);
    adsr->ReleaseVoice(voice, true, 0.0); // already releasing: nothing
    EXPECT_FALSE(voice.finished);
}

// An Update keeps its envelope when nothing it is built from changed; any
// change, down to the sign of a zero, must build it again as a fresh ADSR
// would, and a voice started afterwards must follow the new envelope.
TEST(ADSRVoice, AnUpdateAfterAChangeMatchesAFreshBuild)
{
    struct Change
    {
        const char* name;
        std::function<void(YADSR&)> apply;
    };
    const Change changes[] = {
        {"rate", [](YADSR& a) { a.sampleRate = 44100.0; }},
        {"delay", [](YADSR& a) { a.Delay = 0.002; }},
        {"attack", [](YADSR& a) { a.Attack = 0.02; }},
        {"hold", [](YADSR& a) { a.Hold = 0.003; }},
        {"decay", [](YADSR& a) { a.Decay = 0.03; }},
        {"sustain", [](YADSR& a) { a.Sustain = 0.25; }},
        {"release", [](YADSR& a) { a.Release = 0.01; }},
        {"hold level", [](YADSR& a) { a.HoldLevel = 0.75; }},
        {"smoothing", [](YADSR& a) { a.Smoothing = 0.4; }},
        {"attack shape", [](YADSR& a) { a.AttackShape = 0.5; }},
        {"attack shape -0", [](YADSR& a) { a.AttackShape = -0.0; }},
        {"decay shape", [](YADSR& a) { a.DecayShape = -0.5; }},
        {"release shape", [](YADSR& a) { a.ReleaseShape = 0.5; }},
        {"drawn shapes", [](YADSR& a) { a.CustomShape = true; }},
    };
    // Compares bit patterns because == treats 0.0 and -0.0 as equal, and the change of the attack
    // shape to -0 would then prove nothing.
    const auto bits = [](double x) { return std::bit_cast<uint64_t>(x); };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        auto updated = At48k();
        updated->Hold = 0.001; // every stage point in place
        // This first Update builds an envelope that could wrongly be kept. The fresh ADSR gets its
        // first Update only after the change, so it has nothing to keep.
        updated->Update();
        auto fresh = At48k();
        fresh->Hold = 0.001;
        change.apply(*updated);
        change.apply(*fresh);
        updated->Update();
        fresh->Update();

        EXPECT_EQ(updated->GetReleaseEnd(), fresh->GetReleaseEnd());
        EXPECT_EQ(updated->GetSustainPoint(), fresh->GetSustainPoint());
        const YEnvelope& got = updated->GetStageEnvelope();
        const YEnvelope& want = fresh->GetStageEnvelope();
        ASSERT_EQ(got.points.Count(), want.points.Count());
        for (int32_t i = 0; i < got.points.Count(); ++i)
        {
            EXPECT_EQ(bits(got.points[i].x), bits(want.points[i].x)) << i;
            EXPECT_EQ(bits(got.points[i].y), bits(want.points[i].y)) << i;
            EXPECT_EQ(bits(got.points[i].c), bits(want.points[i].c)) << i;
            EXPECT_EQ(bits(got.points[i].SmoothX1), bits(want.points[i].SmoothX1)) << i;
        }
        // Both voices are new and silent, so they start at the beginning; a sounding voice would
        // go on from its level and hide a difference.
        YADSR::Voice later;
        YADSR::Voice reference;
        updated->StartVoice(later, 0);
        fresh->StartVoice(reference, 0);
        // Exact equality is meant: the same envelope must give the same levels to the last bit.
        EXPECT_EQ(Advance(*updated, later, 400, 16), Advance(*fresh, reference, 400, 16));

        // Back to the drawn shapes' stage model: built again, not kept.
        if (updated->CustomShape)
        {
            updated->CustomShape = false;
            updated->Update();
            // Start, attack end, hold end, decay end, the point before the sustain point and the
            // release end: the 1 ms hold is what makes them six. The default drawn shapes make
            // five points in the test above, so a kept envelope would show.
            EXPECT_EQ(PointsOf(updated->GetStageEnvelope()).size(), 6u);
        }
    }
}

TEST(ADSRVoice, ADelayedReleaseWaitsForTheDecayToEnd)
{
    auto adsr = At48k();
    adsr->ImmediateRelease = false;
    adsr->Update();
    YADSR::Voice voice;
    adsr->StartVoice(voice, 0);
    adsr->AdvanceVoice(voice, 100);
    adsr->ReleaseVoice(voice, true, 10.0);
    // At position 100 the decay has 860 samples left, and they are added to the offset asked for:
    // 10 + 860 = 870.
    EXPECT_DOUBLE_EQ(voice.releaseStart, 10.0 + 960.0 - 100.0);
}

TEST(ADSRVoice, ARetriggerContinuesFromTheCurrentLevel)
{
    auto adsr = At48k();
    adsr->Update();
    YADSR::Voice voice;
    adsr->StartVoice(voice, 0);
    for (int i = 0; i < 250; ++i)
        adsr->AdvanceVoice(voice, 16); // in the sustain: level 0.5
    adsr->StartVoice(voice, 0);
    // Half of the 480-sample attack. Starting again at 0 would make the level drop from 0.5 to
    // silence.
    EXPECT_DOUBLE_EQ(voice.position, 240.0); // the straight attack reaches 0.5 there

    adsr->AttackShape = 0.5; // a bent attack is searched
    adsr->Update();
    adsr->StartVoice(voice, 0);
    for (int i = 0; i < 250; ++i)
        adsr->AdvanceVoice(voice, 16);
    // Saved first, because the restart works on the same voice.
    const double level = voice.level;
    adsr->StartVoice(voice, 0);
    // The search for the position is approximate, so the level found there is compared with a
    // tolerance.
    EXPECT_NEAR(adsr->GetStageEnvelope().GetValueAt(voice.position), level, 1e-4);

    // A finished or never started voice starts from the beginning.
    YADSR::Voice fresh;
    adsr->StartVoice(fresh, 5);
    EXPECT_DOUBLE_EQ(fresh.position, -5.0);
    YADSR::Voice unstarted;
    adsr->ReleaseVoice(unstarted, true, 0.0);
    // A release without a start ends the voice at once, unlike the second release of a sounding
    // voice, which changes nothing.
    EXPECT_TRUE(unstarted.finished);
}

TEST(ADSRVoice, TremoloDipsTheLevelOnceFadedIn)
{
    auto adsr = At48k();
    adsr->Sustain = 1.0;
    adsr->Tremolo = 1.0;
    adsr->TremoloRate = 1.0; // 10 Hz
    adsr->Update();
    YADSR::Voice voice;
    adsr->StartVoice(voice, 0);
    double lowest = 1.0;
    for (int i = 0; i < 3000; ++i)
        lowest = std::min(lowest, adsr->AdvanceVoice(voice, 16));
    EXPECT_LT(lowest, 0.5);
    // 3000 blocks of 16 samples are one second, about ten turns at 10 Hz. The phase counts whole
    // turns and is not wrapped, so it must have passed 9.
    EXPECT_GT(voice.tremoloPhase, 9.0);
}

TEST(ADSRSettings, StoreAndLoad)
{
    auto adsr = At48k();
    adsr->Attack = 0.2;
    adsr->HoldLevel = 0.8;
    adsr->Tremolo = 0.3;
    adsr->TempoSync = 6;
    adsr->ImmediateRelease = false;
    YXMLItem item("MIDIEnvelope");
    // The flag in the context picks the direction: true writes the settings to the item, false
    // reads them from it.
    adsr->Store(YStoreContext{true, &item});
    // The sync length is stored by name, not by index.
    EXPECT_EQ(item.GetAttributeWithDefault("TempoSync", ""), YString("8 T"));
    EXPECT_EQ(item.GetAttributeWithDefault("ImmediateRelease", ""), YString("0"));
    // Settings left at their defaults are not written, here the custom shape and the tremolo rate;
    // the changed hold level is.
    EXPECT_FALSE(item.HasAttribute("CustomShape"));
    EXPECT_FALSE(item.HasAttribute("TremoloRate"));
    EXPECT_TRUE(item.HasAttribute("HoldLevel"));
    EXPECT_EQ(item.FindSubItem("EnvelopeAttack"), nullptr);
    EXPECT_NE(item.FindSubItem("TremoloShape"), nullptr);

    auto loaded = At48k();
    loaded->Store(YStoreContext{false, &item});
    EXPECT_DOUBLE_EQ(loaded->Attack, 0.2);
    EXPECT_DOUBLE_EQ(loaded->HoldLevel, 0.8);
    EXPECT_DOUBLE_EQ(loaded->Tremolo, 0.3);
    EXPECT_EQ(loaded->TempoSync, 6);
    EXPECT_FALSE(loaded->ImmediateRelease);
    // The attack end comes from the stage build, so it proves that loading rebuilt the envelope
    // without a separate Update.
    EXPECT_DOUBLE_EQ(loaded->GetAttackEnd(), 0.2 * 48000.0); // a load updates

    // Drawn shapes travel only when they are on; out-of-range numbers are kept in range.
    adsr->CustomShape = true;
    adsr->EnvelopeRelease.points[0].y = 0.75;
    YXMLItem custom("MIDIEnvelope");
    adsr->Store(YStoreContext{true, &custom});
    EXPECT_FALSE(custom.HasAttribute("Delay"));
    custom.SetAttribute("TremoloRate", "400");
    custom.SetAttribute("Release", "-3");
    auto fromCustom = At48k();
    fromCustom->Store(YStoreContext{false, &custom});
    EXPECT_TRUE(fromCustom->CustomShape);
    EXPECT_DOUBLE_EQ(fromCustom->EnvelopeRelease.points[0].y, 0.75);
    // Out-of-range text is clamped to the nearest bound, not rejected: 400 becomes 2 and -3
    // becomes 0.
    EXPECT_DOUBLE_EQ(fromCustom->TremoloRate, 2.0);
    EXPECT_DOUBLE_EQ(fromCustom->Release, 0.0);

    YXMLItem empty("MIDIEnvelope");
    // Loading an item without attributes must put the defaults back over the values loaded before,
    // since a missing attribute stands for its default.
    fromCustom->Store(YStoreContext{false, &empty});
    EXPECT_FALSE(fromCustom->CustomShape);
    EXPECT_TRUE(fromCustom->ImmediateRelease);
    EXPECT_EQ(fromCustom->TempoSync, 0);
    EXPECT_DOUBLE_EQ(fromCustom->Tremolo, 0.0);
}

// The tremolo shape is made on first use: an ADSR that never made it stores
// what one that made it stores, and the maker runs once on the shape,
// whenever it comes.
TEST(ADSRSettings, ATremoloShapeMadeOnFirstUseChangesNothingStored)
{
    auto untouched = At48k();
    auto made = At48k();
    int finished = 0;
    // Setting the maker must not create the shape; the count stays 0 until the shape is first
    // asked for.
    made->SetTremoloShapeMaker([&finished](YSignalGenerator&) { ++finished; });
    EXPECT_EQ(finished, 0);
    YSignalGenerator& shape = made->GetTremoloShape();
    // A second request returns the same object and does not run the maker again.
    EXPECT_EQ(&made->GetTremoloShape(), &shape);
    EXPECT_EQ(finished, 1);
    made->SetTremoloShapeMaker([&finished](YSignalGenerator&) { finished += 10; });
    // The shape exists by now, so a new maker runs on it at once. It adds 10 to tell it from the
    // first: 1 + 10 = 11 shows that the first did not run again.
    EXPECT_EQ(finished, 11);

    YXMLItem fromUntouched("MIDIEnvelope");
    YXMLItem fromMade("MIDIEnvelope");
    untouched->Store(YStoreContext{true, &fromUntouched});
    made->Store(YStoreContext{true, &fromMade});
    EXPECT_EQ(XMLText(fromUntouched), XMLText(fromMade));
    EXPECT_NE(fromUntouched.FindSubItem("TremoloShape"), nullptr);
}

TEST(ADSRSettings, RandomizeSwitchesTheTremoloOffInTwoDrawsOfThree)
{
    auto adsr = At48k();
    // The generator's state is global, so a fixed seed makes the draws the same in each run.
    g_RandomState32.Set(12345);
    int kept = 0;
    for (int i = 0; i < 300; ++i)
    {
        // Set again each round; otherwise a tremolo switched off once would stay off and the count
        // would mean nothing.
        adsr->Tremolo = 0.5;
        // Worked out before the call, because Randomize moves the global state on. The first draw
        // is the upper 16 bits of the next state.
        const uint32_t expected = YRandomState32::Step(g_RandomState32.Get()) >> 16;
        const int32_t draw = adsr->Randomize();
        ASSERT_EQ(uint32_t(draw), expected);
        EXPECT_EQ(adsr->Tremolo == 0.5, draw % 3 == 0);
        kept += adsr->Tremolo == 0.5 ? 1 : 0;
    }
    // One draw in three keeps the tremolo, about 100 of 300; the bounds leave 40 either way.
    EXPECT_GT(kept, 60);
    EXPECT_LT(kept, 140);
}
} // namespace
