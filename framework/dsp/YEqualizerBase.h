#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "framework/dsp/YEqualizerAreas.h"
#include "framework/dsp/YEqualizerSections.h"

struct YStoreContext;

// The six-band equaliser's model: the bands (points of a frequency graph),
// the listening state, the optional pass stage and the design of the filter
// sections from them.
//
// Threads: the bands, the listening state and the settings belong to the
// thread that edits settings (the owner serialises its editors and
// automation). UpdateFilters may run on any thread, the audio thread
// included: it never waits and allocates nothing; when another thread is
// designing, it leaves the new design to that thread, which designs again
// before it lets go.
class YEqualizerBase
{
public:
    static constexpr int32_t kBandCount = 6;
    static constexpr int32_t kHarmonicFlagCount = 16;
    static constexpr int32_t kMaxHarmonicSections = 17;
    static constexpr int32_t kMaxOrder = 9; // as the band settings offer it
    static constexpr int32_t kMaxBandType = 8;
    static constexpr int32_t kParametersPerBand = 7;
    static constexpr int32_t kParameterCount = kBandCount * kParametersPerBand;
    static constexpr double kMinX = 1.3010299956639813; // log10 20
    static constexpr double kMaxX = 4.301029995663981;  // log10 20000
    static constexpr double kMinGain = -24.0;
    static constexpr double kMaxGain = 24.0;
    static constexpr double kDefaultWidth = 0.8746168546108518; // Q 0.70710678

    struct Harmonics
    {
        double Depth = 0.0; // gain factor from one harmonic to the next, -1..1
        int32_t MaxCount = 16;
        double Semitones = 12.0;
        bool Linear = false;
        // Entry j switches extra section j + 1 on.
        std::array<bool, kHarmonicFlagCount> flags = MakeAllOn();

        static constexpr std::array<bool, kHarmonicFlagCount> MakeAllOn()
        {
            std::array<bool, kHarmonicFlagCount> on{};
            on.fill(true);
            return on;
        }
    };

    // One band: a point of the band graph.
    struct BandPoint
    {
        double X = kMinX; // log10 of the frequency in Hz
        double Y = 0.0;   // gain in dB
        bool Enabled = true;
        double width = kDefaultWidth; // 0..1; see QFromWidth
        int32_t type = 0;             // YAudioFilters::FilterType 0..8
        int32_t Order = 0;            // extra identical sections of the types 3..8
        bool L = true;                // channel flags, stored only
        bool R = true;
        Harmonics harmonics;

        // Exchanges the band with a "point" element in either direction.
        void Store(const YStoreContext& context);
        // X and Y to the graph's ranges, width to 0..1, type to 0..8, Order to 0..9.
        void Clamp() noexcept;
    };

    // Who is listened to: one band alone, or a region of the spectrum.
    struct ListenState
    {
        bool AutoListenEnabled = false;
        int32_t listenedBand = -1; // -1: none
        bool regionListen = false; // wins over the band solo
        double regionFrequency = 1000.0;
        double regionWidth = kDefaultWidth;

        bool IsSoloing() const noexcept { return AutoListenEnabled && listenedBand >= 0; }
    };

    YEqualizerBase();
    YEqualizerBase(const YEqualizerBase&) = delete;
    YEqualizerBase& operator=(const YEqualizerBase&) = delete;
    virtual ~YEqualizerBase() = default;

    // Q = 20 - 19.95 * width^0.25 and back (Q held within 0.05..20 on the way back).
    static double QFromWidth(double width) noexcept;
    static double WidthFromQ(double q) noexcept;

    // Back to the six default bands (only the fourth on); unless forced,
    // nothing happens to a complete band set.
    void ResetBands(bool force);
    // A new equaliser's settings: default bands, no listening, no areas.
    void ResetSettings();
    BandPoint& GetBand(int32_t index) noexcept { return bands_[size_t(index)]; }
    const BandPoint& GetBand(int32_t index) const noexcept { return bands_[size_t(index)]; }

    // Starts processing: snapshots the automation values, keeps the rate and
    // the depth (a multiplier of the band gains) and designs the sections.
    void InitProcessing(double sampleRate, double depth);
    double GetSampleRate() const noexcept { return sampleRate_; }
    float GetDepth() const noexcept { return depth_; }

    // Designs the sections from the bands, the listening state, the rate and
    // the depth, and hands them to processing. Any thread; see the class.
    void UpdateFilters();
    // Designs into the caller's sections without handing them to processing:
    // what an editor draws. The thread that edits the bands; never waits.
    void DesignInto(YEqualizerSections& sections) const { DesignSections(sections); }

    // The optional pass stage: frequencies (log10 Hz) that an owner keeps and
    // binds; none bound, the stage stays off and is not stored.
    void BindPassFrequencies(double* highPassLog10, double* lowPassLog10) noexcept;
    bool HasHighPass() const noexcept { return highPassLog10_ != nullptr; }
    bool HasLowPass() const noexcept { return lowPassLog10_ != nullptr; }
    int32_t HighPassSlope = 1; // slope index 0..10: 6, 12, 24 ... 120 dB/oct
    int32_t LowPassSlope = 1;

    // The equaliser's settings element ("Graph", "Areas", "AutoListenEnabled").
    void Store(const YStoreContext& context);

    // The last values sent to automation, one per band parameter.
    std::array<double, kParameterCount>& LastSentValues() noexcept { return lastSent_; }

    ListenState listen;
    YEqualizerAreas areas;

protected:
    // Writes a design into the sections: the base designs the pass stage.
    virtual void DesignSections(YEqualizerSections& sections) const;
    // Designs and hands the design to processing (the designing thread,
    // which UpdateFilters chose).
    virtual void Redesign() {}

private:
    void DesignPassStage(YEqualizerSections& sections) const;

    std::array<BandPoint, kBandCount> bands_;
    double sampleRate_ = 0.0;
    float depth_ = 1.0f;
    double* highPassLog10_ = nullptr; // the owner's; not owned
    double* lowPassLog10_ = nullptr;
    std::array<double, kParameterCount> lastSent_;

    std::atomic<bool> designing_{false};
    std::atomic<bool> updateRequested_{false};
};
