/*
 * Turns the envelope settings into a curve timed in samples, which the voices copy, and into
 * per-sample steps for the tremolo and the release. Update drives it: it makes room for the
 * points, builds stageEnvelope_ from the stage values or the drawn shapes, prepares computer_ from
 * it and lets SetTempo derive the tremolo. An unchanged stage envelope is kept. Update and
 * PrepareVoice take the same optional lock; SetTempo takes none.
 */
#include "framework/dsp/YADSR.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/dsp/YDspMath.h"
#include "framework/dsp/YSettingsPresetManager.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/dsp/YTempoSync.h"
#include "framework/platform/LockGuard.h"

namespace
{
// The sustain the envelope holds before its release segment, seconds.
constexpr double kSustainHold = 0.05;
// The shortest fade-in of a tremolo with a random start phase, seconds.
constexpr double kRandomPhaseFade = 0.02;
// The most points of the stage model: start, delay, attack, hold, decay,
// sustain, release from silence, release end.
constexpr int32_t kMostStagePoints = 8;

YEnvelopePoint& AddStagePoint(YEnvelope& envelope, double x, double y, double curvature)
{
    YEnvelopePoint& point = envelope.AddPoint(x, y);
    point.c = curvature;
    return point;
}

void SetSmoothing(YEnvelopePoint& point, double smoothing) noexcept
{
    point.SmoothX1 = smoothing;
    point.SmoothX2 = smoothing;
}

// Multiplies every X and the X range by the factor, then moves them by the offset.
void ScaleX(YEnvelope& envelope, double factor, double offset)
{
    for (int32_t i = 0; i < envelope.points.Count(); ++i)
        envelope.points[i].x = envelope.points[i].x * factor + offset;
    envelope.MinX = envelope.MinX * factor + offset;
    envelope.MaxX = envelope.MaxX * factor + offset;
}
} // namespace

YADSR::YADSR()
{
    // Both envelopes share one pool of spare points, which is why ReserveRoom counts the points of
    // all three lists together.
    stageEnvelope_.points.SetSpareRecords(&sparePoints_);
    releaseShape_.points.SetSpareRecords(&sparePoints_);
    EnvelopeAttack.InitEndPoints(0.0, 0.5);
    EnvelopeAttack.points.InsertAt(1, std::make_unique<YEnvelopePoint>(YEnvelopePoint{.x = 0.5, .y = 1.0}));
    EnvelopeRelease.InitEndPoints(1.0, 0.0);
}

YSignalGenerator& YADSR::GetTremoloShape()
{
    if (YSignalGenerator* const shape = tremoloShape_.Get())
        return *shape;
    // The new shape is finished before Publish, so no other thread can get it half set up.
    auto made = std::make_unique<YSignalGenerator>();
    if (finishTremoloShape_)
        finishTremoloShape_(*made);
    tremoloShape_.Publish(std::move(made)); // another thread's may come first
    return *tremoloShape_.Get();
}

void YADSR::SetTremoloShapeMaker(std::function<void(YSignalGenerator&)> finish)
{
    finishTremoloShape_ = std::move(finish);
    // A shape made before the maker was set is finished now, since GetTremoloShape will not do it
    // again.
    if (YSignalGenerator* const shape = tremoloShape_.Get(); shape && finishTremoloShape_)
        finishTremoloShape_(*shape);
}

void YADSR::PrepareBuffers()
{
    GetTremoloShape().PrepareBuffers();
}

YADSR::~YADSR() = default;

void YADSR::SetPresetManager(std::unique_ptr<YSettingsPresetManager> manager) noexcept
{
    presetManager_ = std::move(manager);
}

YADSR::StageInputs YADSR::CurrentStageInputs() const noexcept
{
    // Must list each setting that BuildStageModel reads: Update compares only these values, and a
    // setting left out could change without the envelope being rebuilt.
    return {sampleRate, Delay,     Attack,    Hold,        Decay,      Sustain,
            Release,    HoldLevel, Smoothing, AttackShape, DecayShape, ReleaseShape};
}

void YADSR::BuildStageModel()
{
    // All marks are running sums in samples. At 48000 Hz with no delay or hold, attack 0.01, decay
    // 0.1 and release 0.2, attackEnd_ is 480, decayEnd_ 5280, sustainPoint_ 7680 and releaseEnd_
    // 17280.
    const double r = sampleRate;
    delayEnd_ = Delay * r;
    attackEnd_ = delayEnd_ + Attack * r;
    holdEnd_ = attackEnd_ + Hold * r;
    decayEnd_ = holdEnd_ + Decay * r;
    sustainPoint_ = decayEnd_ + kSustainHold * r;
    releaseEnd_ = sustainPoint_ + Release * r;

    YEnvelope& envelope = stageEnvelope_;
    // A point's curvature shapes the segment that starts there. With a delay, the attack starts at
    // the second point, so that one carries the attack's curvature too.
    AddStagePoint(envelope, 0.0, 0.0, -AttackShape);
    if (delayEnd_ > 0.0)
        SetSmoothing(AddStagePoint(envelope, delayEnd_, 0.0, -AttackShape), Smoothing);
    SetSmoothing(AddStagePoint(envelope, attackEnd_, 1.0, DecayShape), Smoothing);
    // Without a hold this point would fall on the attack's end, so it is left out.
    if (attackEnd_ < holdEnd_ - kEpsilon)
        SetSmoothing(AddStagePoint(envelope, holdEnd_, HoldLevel, DecayShape), Smoothing);
    // With sustain and hold level both at 1 there is no decay to draw, and the sustain point below
    // is enough.
    if (std::fabs(Sustain - 1.0) >= kEpsilon || std::fabs(HoldLevel - 1.0) >= kEpsilon)
        AddStagePoint(envelope, decayEnd_, Sustain, 0.0).SmoothX1 = Smoothing;
    // Set just before sustainPoint_, so that the point for a release from silence can stand at
    // sustainPoint_ itself with a different value.
    AddStagePoint(envelope, sustainPoint_ - 1e-10, Sustain, ReleaseShape);
    // A release from silence still needs a shape that the voices can scale.
    if (Sustain < 1e-5)
        AddStagePoint(envelope, sustainPoint_, 0.5, ReleaseShape);
    AddStagePoint(envelope, releaseEnd_, 0.0, 0.0);
    envelope.MinX = 0.0;
    envelope.MaxX = releaseEnd_;
}

void YADSR::BuildDrawnShapes()
{
    const double r = sampleRate;
    const double attack = Attack * r;
    const double release = Release * r;
    // Drawn shapes have no delay, hold or decay: those marks fall together, and the sustain
    // follows the attack directly.
    delayEnd_ = 0.0;
    attackEnd_ = attack;
    holdEnd_ = attack;
    decayEnd_ = attack;
    sustainPoint_ = attack + kSustainHold * r;
    releaseEnd_ = sustainPoint_ + release;

    stageEnvelope_ = EnvelopeAttack;
    ScaleX(stageEnvelope_, attack, 0.0);
    // ScaleX fitted the range to the attack alone; it has to span the release points added below
    // as well.
    stageEnvelope_.MinX = 0.0;
    stageEnvelope_.MaxX = releaseEnd_;

    YEnvelope& releaseShape = releaseShape_;
    releaseShape = EnvelopeRelease;
    // The shape is stretched first and then moved: with a release of 9600 samples and
    // sustainPoint_ at 2880, an x of 0.5 lands at 7680.
    ScaleX(releaseShape, release, sustainPoint_);
    YEnvelopePointList& attackPoints = stageEnvelope_.points;
    YEnvelopePointList& releasePoints = releaseShape.points;
    if (!attackPoints.IsEmpty() && !releasePoints.IsEmpty())
    {
        const double attackLast = attackPoints[attackPoints.Count() - 1].y;
        const double releaseFirst = releasePoints[0].y;
        // A value near zero on either side gives no usable ratio, so the release then keeps its
        // drawn height. With the constructor's shapes the attack ends at 0.5 and the release
        // starts at 1.0, so join is 0.5.
        if (attackLast >= 1e-5 && releaseFirst >= 1e-5)
        {
            // The release starts where the attack ends.
            const double join = attackLast / releaseFirst;
            for (int32_t i = 0; i < releasePoints.Count(); ++i)
                releasePoints[i].y *= join;
            releaseShape.MinY *= join;
            releaseShape.MaxY *= join;
        }
    }
    releaseShape.StretchValues();
    for (int32_t i = 0; i < releasePoints.Count(); ++i)
    {
        // The points are copied and releaseShape_ keeps its own, which is why ReserveRoom counts
        // the release points twice.
        std::unique_ptr<YEnvelopePoint> point = attackPoints.NewRecord();
        *point = releasePoints[i];
        attackPoints.Add(std::move(point));
    }
    stageEnvelope_.ValidatePoints();
}

void YADSR::ReserveRoom()
{
    const int32_t releaseCount = EnvelopeRelease.points.Count();
    // Covers both ways of building, so switching CustomShape needs no new room. A drawn attack of
    // 3 points and a release of 2 make 5, so the 8 stage points decide, and 10 records are needed
    // in all.
    const int32_t stageCount = std::max(kMostStagePoints, EnvelopeAttack.points.Count() + releaseCount);
    if (stageCount <= reservedPoints_ && releaseCount <= releaseShape_.points.Records().Capacity())
        return;
    const int32_t records = stageCount + releaseCount;
    sparePoints_.ReserveCount(records);
    stageEnvelope_.points.Records().ReserveCount(stageCount);
    releaseShape_.points.Records().ReserveCount(releaseCount);
    // Points in use count as well as spare ones, so only the shortfall is allocated.
    for (int32_t owned = stageEnvelope_.points.Count() + releaseShape_.points.Count() + sparePoints_.Count();
         owned < records; ++owned)
        sparePoints_.Add(std::make_unique<YEnvelopePoint>());
    computer_.Reserve(stageCount);
    reservedPoints_ = std::max(reservedPoints_, stageCount);
}

void YADSR::PrepareVoice(Voice& voice)
{
    LockGuardOptional guard(lock);
    // The lower bound gives a voice enough room for the stage model even if ReserveRoom has not
    // run yet.
    voice.computer.Reserve(std::max(reservedPoints_, kMostStagePoints));
}

double YADSR::Update()
{
    LockGuardOptional guard(lock);
    ReserveRoom();
    const StageInputs inputs = CurrentStageInputs();
    // Compared byte by byte: 0.0 and -0.0 count as different, which costs only a rebuild. The
    // drawn points are not among the inputs, so a custom shape is rebuilt each time.
    if (!CustomShape && stageModelBuilt_ &&
        std::memcmp(inputs.data(), builtStageInputs_.data(), sizeof(StageInputs)) == 0)
        computer_.Rewind(); // the same envelope: only the computer's cache starts again
    else
    {
        stageModelBuilt_ = false; // until the rebuild below has succeeded
        stageEnvelope_.points.RemoveAll();
        stageEnvelope_.MinY = 0.0;
        stageEnvelope_.MaxY = 1.0;
        if (CustomShape)
            BuildDrawnShapes();
        else
            BuildStageModel();
        BuildEnvelopeComputer(computer_, stageEnvelope_);
        builtStageInputs_ = inputs;
        stageModelBuilt_ = !CustomShape;
    }
    // Voices copy the computer again after every Update, kept or not, as
    // they always have.
    ++computerGeneration_;

    // Has to be set before SetTempo, which reads it.
    tremoloActive_ = Tremolo > 1e-5;
    SetTempo(tempo_);

    const double release = Release * sampleRate;
    // Set after SetTempo, which writes 1.0 here when no tremolo is active. A release of 9600
    // samples gives 1/9600; one shorter than a sample gives 1.0, which also avoids dividing by
    // zero.
    releaseStep_ = release < 1.0 ? 1.0 : 1.0 / release;
    return releaseStep_;
}

void YADSR::SetTempo(double tempo) noexcept
{
    tempo_ = tempo;
    if (!tremoloActive_)
    {
        tremoloIncrement_ = 0.0;
        tremoloDepth_ = 0.0;
        fadeStep_ = 1.0;
        releaseStep_ = 1.0;
        return;
    }
    const double r = sampleRate;
    // The increment is in cycles per sample. At 48000 Hz, tempo 120 and a length factor of 4, a
    // cycle takes 240 * 48000 / 480 = 24000 samples. Without sync, TremoloRate is a power of ten:
    // 1 means 10 cycles per second.
    if (!(r > 0.0))
        tremoloIncrement_ = 0.0;
    else if (tempo >= 0.0 && TempoSync > 0)
        tremoloIncrement_ = 1.0 / (240.0 * r / (GetSyncLengthFactor(TempoSync) * tempo));
    else
        tremoloIncrement_ = std::pow(10.0, TremoloRate) / r;
    tremoloDepth_ = Tremolo;

    double fadeIn = TremoloFadeIn;
    // A random phase can start anywhere in the cycle, so a short fade keeps the tremolo from
    // setting in with a jump; at 48000 Hz it lasts at least 960 samples.
    if (TremoloRandomPhase && fadeIn <= kRandomPhaseFade)
        fadeIn = kRandomPhaseFade;
    const double fadeSamples = fadeIn * r;
    fadeStep_ = fadeSamples < 1.0 ? 1.0 : 1.0 / fadeSamples;
}
