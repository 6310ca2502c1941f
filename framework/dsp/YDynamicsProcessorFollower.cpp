/*
 * Follows the level of a signal given as powers. Setup reduces the settings to coefficients, a
 * release rule and two curve pointers, and InitChannel then fits a channel's windows to them.
 * ProcessBlock averages and holds the powers in RunStage, takes square roots, applies the sliding
 * maximum and moves the level one curve step per sample, while UpdateReleaseTime adapts the
 * release now and then. The follower's derived values are shared by its channels; what must last
 * between blocks lives in ChannelState.
 */
#include "framework/dsp/YDynamicsProcessorFollower.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "framework/dsp/YDspEnumNames.h"
#include "framework/dsp/YDspMath.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YStoreContext.h"

namespace
{
using Follower = YDynamicsProcessorFollower;

// Keeps the output off zero so that the logarithms of the curves stay finite.
constexpr double kOffset = 1e-15;
// The longest RMS and hold windows, in samples (more than 5 s at 384 kHz): a
// damaged setting cannot ask for more memory than this.
constexpr double kLongestWindow = double(1 << 21);
// The release time is recomputed every this many samples.
constexpr int8_t kReleaseUpdatePeriod = 16;

// exp(−1/n), 0 when n is (within 1e-20 of) 0. A negative time, which a
// coefficient above 1 would turn into a runaway level, counts as 0 too.
double SmoothingCoefficient(double samples) noexcept
{
    // A time of 10 ms at 44100 Hz is 441 samples and gives about 0.9977, the share of the old
    // level kept per sample.
    return samples >= kEpsilon ? std::exp(-1.0 / samples) : 0.0;
}

// Times and speeds below 0 (and NaN) count as 0.
double NotNegative(double value) noexcept
{
    // The comparison is written so that NaN fails it and becomes 0.
    return value > 0.0 ? value : 0.0;
}

// One step from y towards x in the log domain.
double Mix(double y, double x, double a) noexcept
{
    // A geometric blend: from 0.01 towards 1 with a = 0.5 it lands on 0.1, where a linear blend
    // would give 0.505. The offset keeps both logarithms finite at 0.
    return std::exp((1.0 - a) * std::log(y + kOffset) + a * std::log(x + kOffset));
}

// In the curves y is the current level, x the new input and k the share of y to keep; Mix wants
// the share to move, hence 1 − k.
double CurveLogarithmic(Follower&, double y, double x, double k) noexcept
{
    return Mix(y, x, 1.0 - k);
}

double CurveSquareRoot(Follower&, double y, double x, double k) noexcept
{
    // Blends the square roots: from 1 towards 0 with k = 0.5 the result is 0.25, against 0.5 for
    // the linear curve and about 0.71 for the square one.
    const double root = (std::sqrt(y) - std::sqrt(x)) * k + std::sqrt(x);
    return root * root;
}

double CurveAdaptiveLog(Follower&, double y, double x, double k) noexcept
{
    // The step grows with the distance, from 0.9 · (1 − k) near the target to 1.9 · (1 − k) at
    // distance 1. The cap at 1 stops it from overshooting x.
    return Mix(y, x, std::min(1.0, (x - y + 0.9) * (1.0 - k)));
}

double CurveLinear(Follower&, double y, double x, double k) noexcept
{
    return (y - x) * k + x;
}

double CurveSquare(Follower&, double y, double x, double k) noexcept
{
    return std::sqrt((y * y - x * x) * k + x * x);
}

double CurveAdaptiveLogFast(Follower&, double y, double x, double k) noexcept
{
    return Mix(y, x, std::min(1.0, (4.0 * (x - y) + 0.9) * (1.0 - k)));
}

double CurveAdaptiveLogRelease(Follower&, double y, double x, double k) noexcept
{
    // On release y is the larger value, so the distance is turned round to stay positive.
    return Mix(y, x, std::min(1.0, (y - x + 0.9) * (1.0 - k)));
}

double CurveAdaptiveLogReleaseFast(Follower&, double y, double x, double k) noexcept
{
    // Up to a distance of about 0.095 the speed stays at 0.9; at distance 1 it is 2.8, which
    // squared makes the step 7.84 · (1 − k) before the cap.
    const double speed = std::max(0.9, 2.1 * (y - x) + 0.7);
    return Mix(y, x, std::min(1.0, speed * speed * (1.0 - k)));
}

// The step of a custom curve: the shape's value s at the distance gives
// a = min(1, (s² + 1e-10) · (1 − k)).
double CustomStep(YEnvelopeComputer& shape, double distance, double k) noexcept
{
    // The shape's time axis is the distance between level and input here. A value of 1 gives
    // nearly the plain step 1 − k and a value of 2 four times that; the small addend keeps the
    // level moving where the shape is 0, as long as k is below 1.
    shape.Seek(distance);
    const double s = shape.GetValue(distance);
    return std::min(1.0, (s * s + 1e-10) * (1.0 - k));
}
} // namespace

// Moves linearly by the custom step; ProcessBlock takes the attack curve only for y < x, so the
// shape is read at a positive distance.
double Follower::CurveCustomAttack(Follower& follower, double y, double x, double k) noexcept
{
    return y + CustomStep(follower.attackComputer_, x - y, k) * (x - y);
}

double Follower::CurveCustomLogAttack(Follower& follower, double y, double x, double k) noexcept
{
    return Mix(y, x, CustomStep(follower.attackComputer_, x - y, k));
}

double Follower::CurveCustomRelease(Follower& follower, double y, double x, double k) noexcept
{
    return y - CustomStep(follower.releaseComputer_, y - x, k) * (y - x);
}

double Follower::CurveCustomLogRelease(Follower& follower, double y, double x, double k) noexcept
{
    return Mix(y, x, CustomStep(follower.releaseComputer_, y - x, k));
}

// The attack curves of modes 0..7, then the release curves of modes 0..7.
const Follower::Curve Follower::kCurveTable[16] = {
    CurveLogarithmic,
    CurveSquareRoot,
    CurveAdaptiveLog,
    CurveLinear,
    CurveSquare,
    CurveAdaptiveLogFast,
    CurveCustomAttack,
    CurveCustomLogAttack,
    CurveSquare,
    CurveLinear,
    CurveSquareRoot,
    CurveLogarithmic,
    CurveAdaptiveLogRelease,
    CurveAdaptiveLogReleaseFast,
    CurveCustomRelease,
    CurveCustomLogRelease,
};

// Setting up with the defaults fills both curve pointers, which ProcessBlock calls without a
// check.
YDynamicsProcessorFollower::YDynamicsProcessorFollower()
{
    ResetCurves();
    Setup(Settings{});
}

// Touches the shapes only. The curves read the envelope computers, which are built from the shapes
// in Setup, so call Setup after changing a shape.
void YDynamicsProcessorFollower::ResetCurves()
{
    for (YEnvelope* shape : {&customAttackShape, &customReleaseShape})
    {
        shape->MinY = 0.0;
        shape->MaxY = 4.0;
        // A shape of one point (as every reset leaves it) is reset in place:
        // a state load resets each modulator's follower, and the point need
        // not be freed and made again.
        if (shape->points.Count() == 1)
        {
            YEnvelopePoint& point = shape->points[0];
            point = YEnvelopePoint{};
            point.x = 1.0;
            point.y = 1.0;
            continue;
        }
        shape->points.Clear();
        shape->AddPoint(1.0, 1.0);
    }
}

// Channels keep their old windows and Manual release coefficient until InitChannel runs, so call
// that for each channel before the next ProcessBlock.
void YDynamicsProcessorFollower::Setup(const Settings& settings)
{
    const double rate = NotNegative(settings.sampleRate);
    sampleRate_ = rate;
    attackCoefficient_ = SmoothingCoefficient(NotNegative(settings.Attack) * rate);
    floor_ = settings.floor;

    rmsLength_ = std::min(NotNegative(settings.RMSLength) * rate, kLongestWindow);
    rmsOn_ = rmsLength_ >= kEpsilon;
    rmsCoefficient_ = SmoothingCoefficient(rmsLength_);
    trueRMS_ = settings.TrueRMS;

    const double hold = std::min(NotNegative(settings.PeakHold) * rate, kLongestWindow);
    holdCoefficient_ = SmoothingCoefficient(hold);
    holdLength_ = int32_t(RoundHalfUp(hold));
    // A sliding maximum over one sample would change nothing, so a rounded length of 1 uses the
    // decaying hold even with TrueHold set.
    trueHoldActive_ = settings.TrueHold && holdLength_ > 1;

    // The adaptive modes take the attack time as their shortest release, but at least 1 ms: an
    // attack of 0.2 ms gives 1 ms, one of 20 ms gives 20 ms.
    minimumRelease_ = std::max(NotNegative(settings.Attack), 0.001);
    release_ = NotNegative(settings.Release);
    minimumReleaseSamples_ = minimumRelease_ * rate;
    releaseSamples_ = release_ * rate;
    threshold_ = settings.Threshold;
    // Scaled by 16 because the time is adapted once per 16 samples: a speed of 0.1 makes a step of
    // 1.6 samples per update.
    autoStep_ = double(kReleaseUpdatePeriod) * NotNegative(settings.AutoReleaseSpeed);
    manualReleaseCoefficient_ = SmoothingCoefficient(releaseSamples_);

    // At threshold 0 the subtraction of T and the division by 1 − T fall away, so two modes have a
    // shorter formula.
    const bool noThreshold = std::fabs(threshold_) < kEpsilon;
    switch (settings.releaseTimeMode)
    {
    case ReleaseTimeMode::Automatic:
        releaseFunction_ = ReleaseFunction::Automatic;
        break;
    case ReleaseTimeMode::AutomaticFast:
        releaseFunction_ = ReleaseFunction::AutomaticFast;
        break;
    case ReleaseTimeMode::Linear1:
        releaseFunction_ = ReleaseFunction::Linear1;
        break;
    case ReleaseTimeMode::Linear2:
        releaseFunction_ = noThreshold ? ReleaseFunction::Linear2NoThreshold : ReleaseFunction::Linear2;
        break;
    case ReleaseTimeMode::Opto:
        releaseFunction_ = noThreshold ? ReleaseFunction::OptoNoThreshold : ReleaseFunction::Opto;
        break;
    default:
        releaseFunction_ = ReleaseFunction::Manual;
        break;
    }

    // Clamping keeps the table index within 0..15 even for a mode read from damaged settings.
    // Release mode 3 takes entry 11, the logarithmic curve.
    const int32_t attackMode = std::clamp(int32_t(settings.AttackMode), 0, 7);
    const int32_t releaseMode = std::clamp(int32_t(settings.ReleaseMode), 0, 7);
    attackCurve_ = kCurveTable[attackMode];
    releaseCurve_ = kCurveTable[8 + releaseMode];
    if (attackMode >= int32_t(Mode::Custom))
        BuildEnvelopeComputer(attackComputer_, customAttackShape);
    if (releaseMode >= int32_t(Mode::Custom))
        BuildEnvelopeComputer(releaseComputer_, customReleaseShape);
}

// The window contents are left alone. The release coefficient becomes 0, so in Manual mode
// InitChannel has to follow to put it back.
void YDynamicsProcessorFollower::ClearChannel(ChannelState& channel) noexcept
{
    channel.stageValue = 0.0;
    channel.level = 0.0;
    channel.blockMaximum = 0.0;
    channel.releaseCoefficient = 0.0;
    channel.releaseTime = 0.0;
    channel.counter = 0;
}

void YDynamicsProcessorFollower::InitChannel(ChannelState& channel)
{
    channel.counter = 0;
    channel.follower = this;
    // RunStage indexes this window directly, so it needs its length before the first block with a
    // true RMS.
    if (rmsOn_ && trueRMS_)
        channel.runningMean.SetLength(rmsLength_);
    if (trueHoldActive_)
        channel.slidingMaximum.SetLength(holdLength_);
    // In the adaptive modes the previous coefficient stays in force until the next update replaces
    // it.
    if (releaseFunction_ == ReleaseFunction::Manual)
        channel.releaseCoefficient = manualReleaseCoefficient_;
}

// Works in place on powers, not amplitudes. A true hold is not applied here but in ProcessBlock,
// after the square root.
void YDynamicsProcessorFollower::RunStage(ChannelState& channel, float* values, int32_t count) const noexcept
{
    const bool decayingHold = holdLength_ >= 1 && !trueHoldActive_;
    const double kh = holdCoefficient_;
    double v = channel.stageValue;
    if (!rmsOn_)
    {
        if (!decayingHold)
            return; // the powers pass unchanged
        for (int32_t i = 0; i < count; ++i)
        {
            // With kh = 0.9 the inputs 1, 0, 0.85 become 1, 0.9, 0.85: the held peak decays until
            // an input exceeds it.
            v = std::max(double(values[i]), v * kh);
            values[i] = float(v);
        }
        channel.stageValue = v;
        return;
    }
    if (trueRMS_)
    {
        YMovingAverage& mean = channel.runningMean;
        float* slots = mean.window.Items();
        const int32_t length = mean.window.Count();
        int32_t position = mean.position;
        double sum = mean.sum;
        for (int32_t i = 0; i < count; ++i)
        {
            const float x = values[i];
            // Swaps the oldest sample for the new one without adding up the window: a sum of 6
            // over 1, 2, 3 becomes 9 when 4 replaces 1.
            sum = x + (sum - slots[position]);
            slots[position] = x;
            if (++position == length)
                position = 0;
            // Rounding can leave the running sum slightly below 0, and the later square root would
            // turn that into NaN.
            const double average = std::max(sum * mean.reciprocalLength, 0.0);
            v = decayingHold ? std::max(average, v * kh) : average;
            values[i] = float(v);
        }
        mean.position = position;
        mean.sum = sum;
        channel.stageValue = v;
        return;
    }
    const double f = rmsCoefficient_;
    for (int32_t i = 0; i < count; ++i)
    {
        // The average continues from the held value, not from the bare average. With f = 0.5, kh =
        // 0.9, v = 1 and input 0, the average is 0.5 but v becomes 0.9, where the next sample
        // starts.
        const double average = v * f + (1.0 - f) * values[i];
        v = decayingHold ? std::max(average, v * kh) : average;
        values[i] = float(v);
    }
    channel.stageValue = v;
}

// Returns the new release time in samples and keeps it in the channel, because the two automatic
// modes step on from the previous time.
double YDynamicsProcessorFollower::ComputeReleaseTime(ChannelState& channel, double y) const noexcept
{
    const double rate = sampleRate_;
    const double m = minimumRelease_;
    const double r = release_;
    const double t = threshold_;
    // The threshold modes divide by 1 − T: at T = 1 they stay below it.
    const bool above = y > t && 1.0 - t >= kEpsilon;
    double& time = channel.releaseTime;
    switch (releaseFunction_)
    {
    case ReleaseFunction::Automatic:
        // The step is proportional to the distance from the threshold: T = 0.3, y = 0.8 and a step
        // of 1.6 lengthen the release by 0.8 samples. Below T it shortens towards the minimum.
        time = y > t ? std::min(releaseSamples_, time + (y - t) * autoStep_)
                     : std::max(minimumReleaseSamples_, time - (t - y) * autoStep_);
        return time;
    case ReleaseFunction::AutomaticFast:
        time = y > t ? std::min(releaseSamples_, time + autoStep_) : std::max(minimumReleaseSamples_, time - autoStep_);
        return time;
    case ReleaseFunction::Linear1:
        // With m = 0.001, r = 0.101, T = 0.2 and y = 0.4 the root is 0.5, giving 0.051 s, or 2448
        // samples at 48 kHz.
        time = above ? (m + (r - m) * std::sqrt((y - t) / (1.0 - t))) * rate : m * rate;
        return time;
    case ReleaseFunction::Linear2:
        time = above ? std::max(m + (r - m) * std::min(y - t, 1.0) / (1.0 - t), 0.0001) * rate
                     : std::max(m, 0.0001) * rate;
        return time;
    case ReleaseFunction::Linear2NoThreshold:
        time = (m + (r - m) * std::min(y, 1.0)) * rate;
        return time;
    case ReleaseFunction::Opto:
        // Linear2 with the ends exchanged: the full release time applies up to the threshold, and
        // louder levels shorten it, reaching m at y = 1.
        time = above ? std::max(r + (m - r) * std::min(y - t, 1.0) / (1.0 - t), 0.0001) * rate
                     : std::max(r, 0.0001) * rate;
        return time;
    case ReleaseFunction::OptoNoThreshold:
        time = (r + (m - r) * std::min(y, 1.0)) * rate;
        return time;
    default:
        return time;
    }
}

void YDynamicsProcessorFollower::UpdateReleaseTime(ChannelState& channel, double y) const noexcept
{
    if (releaseFunction_ == ReleaseFunction::Manual)
        return;
    // The counter lives in the channel, so the spacing of 16 samples does not depend on block
    // sizes. It also spares an exponential per sample.
    if (++channel.counter < kReleaseUpdatePeriod)
        return;
    channel.counter = 0;
    channel.releaseCoefficient = SmoothingCoefficient(ComputeReleaseTime(channel, y));
}

void YDynamicsProcessorFollower::ProcessBlock(ChannelState& channel, float* powers, int32_t count) noexcept
{
    if (count <= 0)
    {
        channel.blockMaximum = 0.0;
        return;
    }
    // NaN fails both comparisons and infinity the second. Either would otherwise stay in the
    // running sum for good, since each sum is built from the one before.
    for (int32_t i = 0; i < count; ++i)
        if (!(powers[i] >= 0.0f && powers[i] <= FLT_MAX))
            powers[i] = 0.0f;

    RunStage(channel, powers, count);
    for (int32_t i = 0; i < count; ++i)
        powers[i] = std::sqrt(powers[i]) + float(kOffset);
    // Runs on amplitudes, after the root, whereas the decaying hold has already worked on the
    // powers.
    if (trueHoldActive_)
        channel.slidingMaximum.Process(powers, count);

    const bool useFloor = floor_ >= 1e-5;
    double y = channel.level + kOffset;
    double maximum = 0.0;
    for (int32_t i = 0; i < count; ++i)
    {
        const double x = powers[i];
        // Equal values take the release curve, at distance 0.
        y = y < x ? attackCurve_(*this, y, x, attackCoefficient_)
                  : releaseCurve_(*this, y, x, channel.releaseCoefficient);
        // Sees the level before the floor is applied; the new coefficient takes effect from the
        // next sample.
        UpdateReleaseTime(channel, y);
        if (useFloor)
            y = std::max(y, floor_);
        // The floored level is both the output and the start of the next step, so a release never
        // has to climb back from below the floor.
        powers[i] = float(y);
        maximum = std::max(maximum, y);
    }
    // A level that left the finite numbers starts again from silence.
    channel.level = std::isfinite(y) ? y : 0.0;
    channel.blockMaximum = maximum;
}

void YDynamicsProcessorFollower::StoreSettings(Settings& settings, const YStoreContext& context)
{
    const Settings defaults;
    ExchangeDouble(context, "Attack", settings.Attack, defaults.Attack, kAlways, kKeep);
    ExchangeDouble(context, "Release", settings.Release, defaults.Release, kAlways, kKeep);
    ExchangeDouble(context, "AutoReleaseSpeed", settings.AutoReleaseSpeed, defaults.AutoReleaseSpeed, kAlways, kKeep);
    ExchangeDouble(context, "Threshold", settings.Threshold, defaults.Threshold, kAlways, kKeep);
    // The largest double below 1 is the upper limit, which keeps the divisor 1 − T of the release
    // formulas above 0.
    if (context.IsLoading())
        settings.Threshold = std::clamp(settings.Threshold, 0.0, std::nextafter(1.0, 0.0));
    ExchangeDouble(context, "RMSLength", settings.RMSLength, defaults.RMSLength, kAlways, kKeep);
    ExchangeDouble(context, "PeakHold", settings.PeakHold, defaults.PeakHold, kAlways, kKeep);
    ExchangeFlag(context, "TrueRMS", settings.TrueRMS, defaults.TrueRMS, kAlways, kKeep);
    // The default handed over is false, while a fresh Settings holds true, so defaults.TrueHold is
    // no substitute here.
    ExchangeFlag(context, "TrueHold", settings.TrueHold, false, YWriteRule::UnlessDefault, kDefault);

    const YEnumNameTable& releaseTimeNames = GetEnumNameTable<kReleaseTimeModeNames>();
    const YEnumNameTable& curveNames = GetEnumNameTable<kAttackReleaseModeNames>();
    constexpr int32_t kManual = int32_t(ReleaseTimeMode::Manual);
    constexpr int32_t kFast = int32_t(Mode::Fast);
    // The names are exchanged through integers, so the enumerations are copied out first and
    // written back after all three calls.
    int32_t releaseTimeMode = int32_t(settings.releaseTimeMode);
    int32_t attackMode = int32_t(settings.AttackMode);
    int32_t releaseMode = int32_t(settings.ReleaseMode);
    ExchangeName(context, "ReleaseTimeMode", releaseTimeMode, releaseTimeNames, kManual, kAlways, kManual, kDefault);
    ExchangeName(context, "AttackMode", attackMode, curveNames, kFast, kAlways, kFast, kDefault);
    ExchangeName(context, "ReleaseMode", releaseMode, curveNames, kFast, kAlways, kFast, kDefault);
    settings.releaseTimeMode = ReleaseTimeMode(releaseTimeMode);
    settings.AttackMode = Mode(attackMode);
    settings.ReleaseMode = Mode(releaseMode);
}
