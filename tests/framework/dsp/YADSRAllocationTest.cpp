// The ADSR rebuilds its envelope in place: once set up, an Update after any
// setting change and the next voice start allocate nothing, and the levels
// stay exactly what a fresh build gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "framework/dsp/YADSR.h"
#include "tests/support/AllocationCounter.h"

namespace
{
// FNV-1a over the bits of the values.
struct Fingerprint
{
    uint64_t hash = 14695981039346656037ull;

    void Add(double value) noexcept
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int byte = 0; byte < 8; ++byte)
        {
            hash ^= (bits >> (8 * byte)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
};

using Setting = std::function<void(YADSR&)>;

// Settings that reach every branch of the stage model and of the drawn shapes.
std::vector<Setting> SettingChanges()
{
    return {
        [](YADSR& a) { a.Attack = 0.02; },       [](YADSR& a) { a.Delay = 0.01; },
        [](YADSR& a) { a.Hold = 0.005; },        [](YADSR& a) { a.HoldLevel = 0.7; },
        [](YADSR& a) { a.Sustain = 0.0; },       [](YADSR& a) { a.Sustain = 1.0; },
        [](YADSR& a) { a.HoldLevel = 1.0; },     [](YADSR& a) { a.Decay = 0.03; },
        [](YADSR& a) { a.Release = 0.2; },       [](YADSR& a) { a.Smoothing = 0.4; },
        [](YADSR& a) { a.AttackShape = 0.6; },   [](YADSR& a) { a.DecayShape = -0.5; },
        [](YADSR& a) { a.ReleaseShape = 0.3; },  [](YADSR& a) { a.Sustain = 0.4; },
        [](YADSR& a) { a.Tremolo = 0.3; },       [](YADSR& a) { a.TremoloInDecayStage = true; },
        [](YADSR& a) { a.Delay = 0.0; },         [](YADSR& a) { a.CustomShape = true; },
        [](YADSR& a) { a.Attack = 0.05; },       [](YADSR& a) { a.Release = 0.01; },
        [](YADSR& a) { a.Attack = 0.0; },        [](YADSR& a) { a.Attack = 0.03; },
        [](YADSR& a) { a.CustomShape = false; },
    };
}

// Drawn shapes with smoothed corners and the smooth segment types.
void DrawShapes(YADSR& adsr)
{
    YEnvelope& attack = adsr.EnvelopeAttack;
    attack.points.Clear();
    attack.InitEndPoints(0.0, 0.8);
    YEnvelopePoint& middle = attack.AddPoint(0.3, 1.0);
    middle.Type = YEnvelopePointType::SmoothSlopes;
    middle.SmoothX1 = 0.2;
    middle.SmoothX2 = 0.2;
    attack.AddPoint(0.6, 0.5).Type = YEnvelopePointType::SmoothSecants;
    attack.ValidatePoints();
    YEnvelope& release = adsr.EnvelopeRelease;
    release.points.Clear();
    release.InitEndPoints(1.0, 0.0);
    release.AddPoint(0.5, 0.6).c = 0.4;
    release.ValidatePoints();
}

// The ADSR's results and a voice's levels through attack, sustain and release.
void AddResults(Fingerprint& print, YADSR& adsr, YADSR::Voice& voice)
{
    for (int32_t i = 0; i < adsr.GetStageEnvelope().points.Count(); ++i)
    {
        print.Add(adsr.GetStageEnvelope().points[i].x);
        print.Add(adsr.GetStageEnvelope().points[i].y);
    }
    for (double value : {adsr.GetDelayEnd(), adsr.GetAttackEnd(), adsr.GetHoldEnd(), adsr.GetDecayEnd(),
                         adsr.GetSustainPoint(), adsr.GetReleaseEnd(), adsr.GetFadeStep(), adsr.GetReleaseStep()})
        print.Add(value);
    print.Add(adsr.StartVoice(voice, 3));
    print.Add(double(voice.computer.GetItemCount()));
    for (int32_t block = 0; block < 200; ++block)
    {
        if (block == 120)
            adsr.ReleaseVoice(voice, true, 5.0);
        print.Add(adsr.AdvanceVoice(voice, 32));
    }
    double rendered[64];
    voice.computer.Seek(0.0);
    voice.computer.RenderBlock(rendered, 64, 0.0, adsr.GetReleaseEnd() / 63.0);
    for (double value : rendered)
        print.Add(value);
}

TEST(ADSRAllocation, EveryLevelStaysAsBuiltBefore)
{
    YADSR adsr;
    adsr.PrepareBuffers(); // the tremolo's shape, as a running modulator has it
    adsr.sampleRate = 48000.0;
    DrawShapes(adsr);
    adsr.Update();
    YADSR::Voice voice;
    Fingerprint print;
    for (const Setting& change : SettingChanges())
    {
        change(adsr);
        adsr.Update();
        AddResults(print, adsr, voice);
    }
    EXPECT_EQ(print.hash, 2486123888396256051ull);
}

TEST(ADSRAllocation, UpdateAndVoiceStartAllocateNothingOnceSetUp)
{
    for (bool drawn : {false, true})
    {
        YADSR adsr;
        adsr.sampleRate = 48000.0;
        DrawShapes(adsr);
        adsr.CustomShape = drawn;
        adsr.Update();
        YADSR::Voice voice;
        adsr.PrepareVoice(voice);
        for (const Setting& change : SettingChanges())
        {
            change(adsr);
            AllocationCounter counter;
            adsr.Update();
            adsr.StartVoice(voice, 0);
            adsr.AdvanceVoice(voice, 64);
            adsr.ReleaseVoice(voice, true, 0.0);
            adsr.AdvanceVoice(voice, 64);
            EXPECT_EQ(counter.GetCount(), 0)
                << "drawn " << drawn << ", stage points " << adsr.GetStageEnvelope().points.Count();
        }
    }
}

// A rebuilt envelope equals one built by a fresh ADSR with the same settings.
TEST(ADSRAllocation, RebuildingInPlaceMatchesAFreshBuild)
{
    YADSR reused;
    reused.sampleRate = 48000.0;
    DrawShapes(reused);
    reused.Update();
    int32_t step = 0;
    for (const Setting& change : SettingChanges())
    {
        change(reused);
        reused.Update();
        YADSR fresh;
        fresh.sampleRate = 48000.0;
        DrawShapes(fresh);
        int32_t replayed = 0;
        for (const Setting& again : SettingChanges())
            if (replayed++ <= step)
                again(fresh);
        fresh.Update();
        // Voices that start from silence: a sounding one goes on from its level.
        YADSR::Voice reusedVoice;
        reused.PrepareVoice(reusedVoice);
        YADSR::Voice freshVoice;
        Fingerprint a, b;
        AddResults(a, reused, reusedVoice);
        AddResults(b, fresh, freshVoice);
        EXPECT_EQ(a.hash, b.hash) << step;
        ++step;
    }
}

// A load that brings drawn shapes with more points grows the room once;
// after that the larger shapes rebuild without allocating.
TEST(ADSRAllocation, LargerDrawnShapesGrowTheRoomOnce)
{
    YADSR adsr;
    adsr.sampleRate = 48000.0;
    adsr.CustomShape = true;
    adsr.Update();
    YADSR::Voice voice;
    adsr.PrepareVoice(voice);
    YEnvelopePointList& points = adsr.EnvelopeAttack.points;
    for (int32_t i = 1; i < 20; ++i)
        points.InsertAt(points.Count() - 1, std::make_unique<YEnvelopePoint>(
                                                YEnvelopePoint{.x = 0.5 + 0.02 * i, .y = 0.5, .SmoothX1 = 0.3}));
    adsr.EnvelopeAttack.ValidatePoints();
    adsr.Update();
    adsr.PrepareVoice(voice);
    AllocationCounter counter;
    for (double attack : {0.0, 0.01, 0.2})
    {
        adsr.Attack = attack;
        adsr.Update();
        adsr.StartVoice(voice, 0);
    }
    EXPECT_EQ(counter.GetCount(), 0);
    EXPECT_GT(adsr.GetStageEnvelope().points.Count(), 20);
}
} // namespace
