#pragma once

#include <cstdint>

#include "framework/dsp/YEnvelope.h"
#include "framework/dsp/YEnvelopeComputer.h"
#include "framework/dsp/YMovingAverage.h"
#include "framework/dsp/YMovingMaximum.h"

struct YStoreContext;

// The detector of a dynamics processor: turns a signal's power into a
// smoothed level through an optional RMS window, an optional peak hold and an
// attack/release smoother whose curves have eight shapes and whose release
// time adapts to the level in six ways. The owner squares the side-chain
// samples (summing the squares of the channels it combines) and passes the
// powers block by block; the follower returns a level per sample.
//
// Threads: Setup, InitChannel and the settings exchange run where the owner
// changes its settings (they may allocate); ProcessBlock runs on the audio
// thread and allocates nothing. The follower has no lock of its own: the
// owner's processing lock keeps the two apart.
class YDynamicsProcessorFollower
{
public:
    struct YAttackReleaseProcessor
    {
        // The shape of an attack or release curve, by name in kAttackReleaseModeNames.
        enum class Mode : int32_t
        {
            Slowest = 0,
            Slow = 1,
            Medium = 2,
            Fast = 3,
            Fastest = 4,
            Extreme = 5,
            Custom = 6,
            CustomLogarithmic = 7,
        };
    };
    using Mode = YAttackReleaseProcessor::Mode;

    // By name in kReleaseTimeModeNames.
    enum class ReleaseTimeMode : int32_t
    {
        Manual = 0,
        Automatic = 1,
        AutomaticFast = 2,
        Linear1 = 3,
        Linear2 = 4,
        Opto = 5,
    };

    // What the owner sets and stores; times in seconds, levels linear.
    struct Settings
    {
        double sampleRate = 44100.0;
        double Attack = 0.001;
        double floor = 0.0; // the lowest output, used from 1e-5 on; not stored
        double Release = 0.01;
        double AutoReleaseSpeed = 0.1;
        double Threshold = 0.3; // for the adaptive release times; 0 <= Threshold < 1
        double RMSLength = 0.0; // 0: no RMS stage
        double PeakHold = 0.0;  // 0: no hold
        bool TrueRMS = true;    // a running mean (else an exponential average)
        bool TrueHold = true;   // a sliding maximum (else a decaying peak)
        ReleaseTimeMode releaseTimeMode = ReleaseTimeMode::Manual;
        Mode AttackMode = Mode::Fast;
        Mode ReleaseMode = Mode::Fast;
    };

    // The running state of one channel; carries over from block to block.
    struct ChannelState
    {
        double stageValue = 0.0; // last output of the RMS/peak stage
        double level = 0.0;
        double blockMaximum = 0.0;
        double releaseCoefficient = 0.0; // kr
        double releaseTime = 0.0;        // adaptive release time, samples
        YMovingAverage runningMean;      // the TrueRMS window
        YMovingMaximum slidingMaximum;   // the TrueHold window
        int8_t counter = 0;              // calls since the last release-time update
        YDynamicsProcessorFollower* follower = nullptr;
    };

    YDynamicsProcessorFollower();
    YDynamicsProcessorFollower(const YDynamicsProcessorFollower&) = delete;
    YDynamicsProcessorFollower& operator=(const YDynamicsProcessorFollower&) = delete;

    // The defaults; the owner's sample rate stays.
    static void InitSettings(Settings& settings) noexcept
    {
        const double rate = settings.sampleRate;
        settings = Settings{};
        settings.sampleRate = rate;
    }
    // Both custom shapes back to one point at (1, 1) in the Y range 0..4.
    void ResetCurves();

    // Derives the coefficients, windows and curves from the settings.
    void Setup(const Settings& settings);
    // Level, stage value, block maximum, kr, t and counter become 0.
    static void ClearChannel(ChannelState& channel) noexcept;
    // Sizes the channel's windows for the current set-up and, in Manual
    // mode, sets its release coefficient. Owners call Setup, then for each
    // channel ClearChannel (when the rate changed) and InitChannel.
    void InitChannel(ChannelState& channel);

    // Replaces count powers by levels and records the block maximum. Powers
    // that are negative or not finite count as 0.
    void ProcessBlock(ChannelState& channel, float* powers, int32_t count) noexcept;

    // Exchanges the stored keys of the settings with the context's item.
    static void StoreSettings(Settings& settings, const YStoreContext& context);

    // The custom attack and release shapes (modes Custom and Custom
    // (logarithmic)); the owner stores them with its own settings.
    YEnvelope customAttackShape;
    YEnvelope customReleaseShape;

    // The derived coefficients, for the owner's display and for tests.
    double GetAttackCoefficient() const noexcept { return attackCoefficient_; }
    double GetManualReleaseCoefficient() const noexcept { return manualReleaseCoefficient_; }
    double GetHoldCoefficient() const noexcept { return holdCoefficient_; }
    int32_t GetHoldLength() const noexcept { return holdLength_; }

private:
    using Curve = double (*)(YDynamicsProcessorFollower& follower, double y, double x, double k) noexcept;

    // How the release time is chosen, with the threshold-free variants.
    enum class ReleaseFunction : int32_t
    {
        Manual,
        Automatic,
        AutomaticFast,
        Linear1,
        Linear2,
        Linear2NoThreshold,
        Opto,
        OptoNoThreshold,
    };

    static double CurveCustomAttack(YDynamicsProcessorFollower& follower, double y, double x, double k) noexcept;
    static double CurveCustomLogAttack(YDynamicsProcessorFollower& follower, double y, double x, double k) noexcept;
    static double CurveCustomRelease(YDynamicsProcessorFollower& follower, double y, double x, double k) noexcept;
    static double CurveCustomLogRelease(YDynamicsProcessorFollower& follower, double y, double x, double k) noexcept;
    static const Curve kCurveTable[16];

    void RunStage(ChannelState& channel, float* values, int32_t count) const noexcept;
    void UpdateReleaseTime(ChannelState& channel, double y) const noexcept;
    double ComputeReleaseTime(ChannelState& channel, double y) const noexcept;

    // Derived by Setup.
    double sampleRate_ = 44100.0;
    double attackCoefficient_ = 0.0; // ka
    double floor_ = 0.0;
    double rmsLength_ = 0.0; // samples
    bool rmsOn_ = false;
    double rmsCoefficient_ = 0.0;  // f
    double holdCoefficient_ = 0.0; // kh
    int32_t holdLength_ = 0;       // h
    bool trueRMS_ = true;
    bool trueHoldActive_ = false;
    double minimumReleaseSamples_ = 0.0; // m·r
    double releaseSamples_ = 0.0;        // R·r
    double minimumRelease_ = 0.0;        // m, seconds
    double release_ = 0.0;               // R, seconds
    double threshold_ = 0.0;             // T
    double autoStep_ = 0.0;              // 16 · AutoReleaseSpeed
    double manualReleaseCoefficient_ = 0.0;
    ReleaseFunction releaseFunction_ = ReleaseFunction::Manual;
    Curve attackCurve_ = nullptr;
    Curve releaseCurve_ = nullptr;
    YEnvelopeComputer attackComputer_;
    YEnvelopeComputer releaseComputer_;
};
