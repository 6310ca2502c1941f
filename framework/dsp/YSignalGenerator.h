#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "framework/core/YString.h"
#include "framework/dsp/YAudioSample.h"
#include "framework/dsp/YEnvelope.h"
#include "framework/dsp/YEnvelopeComputer.h"
#include "framework/dsp/YGaussianSmoother.h"
#include "framework/dsp/YSampleHarmonics.h"
#include "framework/platform/YLock.h"
#include "sdk/signal/SigRealFFT.h"

class YSettingsPresetManager;
class YXMLItem;
struct YSignalAnalysisWorker;
struct YStoreContext;

enum class YSignalGeneratorMode : int32_t
{
    Normal = 0,    // a morph of the built-in waves mixed with envelope, steps and sample, then transformed
    Harmonics = 1, // additive synthesis of up to 256 harmonics
};

// Every setting of a signal generator: what presets carry and what editors
// and parameter objects change (under the generator's lock).
struct YSignalGeneratorSettings
{
    enum class YHarmonicDetectionMode : int32_t
    {
        Quick = 0,               // periods stretched linearly
        AccurateByDetection = 1, // Catmull-Rom over the measured period
        AccurateByPitch = 2,     // Catmull-Rom over the detected pitch's period
    };

    static constexpr int32_t kTableSize = 8192;
    static constexpr int32_t kTableOrder = 13;
    static constexpr int32_t kMaxHarmonics = 256;
    static_assert(kMaxHarmonics == YSampleHarmonics::kCount);
    static constexpr int32_t kMaxSteps = 32;
    static constexpr int32_t kAddedHarmonics = 7; // Harmonic2 .. Harmonic8
    // A new generator's step values: +1 and -1 in turn.
    static constexpr float InitialStepValue(int32_t step) noexcept { return step % 2 == 0 ? 1.0f : -1.0f; }

    // Normal mode.
    YSignalGeneratorMode Mode = YSignalGeneratorMode::Normal;
    double Shape = 5.0; // 0..15: the morph position among the waves
    bool Normalize = true;
    YEnvelope CustomEnvelope; // X 0..1, Y -1..1
    double EnvelopeDepth = 0.0;
    double CustomSampleDepth = 0.0;
    double Smoothness = 0.0; // 0..1
    float StepValues[kMaxSteps] = {};
    int32_t StepItemCount = 8; // 1..32
    uint8_t StepTypes[kMaxSteps] = {};
    bool StepBaseLowest = true;
    int32_t StepQuantization = 1; // used by the step editor only
    double StepDepth = 0.0;

    // Transformations.
    double Phase = 0.0;
    double Skew = 0.0;
    double FullSkew = 0.0;
    double Halve = 0.0;
    double AddedHarmonic[kAddedHarmonics] = {};      // Harmonic2 .. Harmonic8
    double AddedHarmonicPhase[kAddedHarmonics] = {}; // HarmonicPhase2 .. HarmonicPhase8
    double Fundamental = 1.0;
    bool TransformEnable = false;
    bool AmplitudeTransformEnable = false;
    YEnvelope Transform;          // X 0..1, Y 0..1
    YEnvelope AmplitudeTransform; // X -1..1, Y -1..1

    // Harmonic table: entry j is harmonic j + 1, amplitude Magnitude², phase in cycles.
    int32_t Count = 32; // 0..256
    float Magnitudes[kMaxHarmonics] = {};
    float Phases[kMaxHarmonics] = {};

    // Harmonics generator.
    double Harmonicity = 0.5;         // -1..1
    double Slope = -0.5;              // -1..1
    double Fullness = 0.5;            // 0..1
    double FundamentalMinimum = 0.75; // 0..1
    uint64_t Seed = 0;
    double SampleRatio = 1.0;     // 0..1: the analysed sample's share
    double SamplePosition = 0.2;  // 0..1
    double SampleAveraging = 1.0; // periods
    YHarmonicDetectionMode DetectionMode = YHarmonicDetectionMode::AccurateByPitch;

    // Sample analysis.
    YString SampleFilePath;
    bool SampleAvailable = false;
    YSampleHarmonics SampleHarmonics; // SampleMagnitudes and SamplePhases
    YString AnalysisMessage;

    // Post-processing of generated harmonics.
    double Sharpen = 0.0; // -1..1
    double Noise = 0.0;   // 0..1
    double Clean = 0.0;
    double Compress = 0.0;
    double Harmonize = 0.0;
};

// One cycle of a periodic shape as an 8192-point float table, read by the
// modulators as their LFO shape, by the ADSR as its tremolo and drawn by the
// editors.
//
// Threads: the settings (the public fields) are shared by the GUI or host
// thread and the audio thread and guarded by the generator's lock
// (GetLock()): writers hold it, rendering takes it for the whole render.
// UpdateTable, settings exchange, analysis and the constructor run on the GUI
// or host thread and may allocate; the table and the work buffers are made by
// PrepareBuffers (or by what needs them: a custom sample, an analysis), and
// until then the table is silent and renders wait; ProcessDeferredUpdate runs on the audio
// thread, allocates nothing and only tries the lock (busy: the update waits
// for the next call). Edits of the envelopes take effect at the next
// UpdateTable. The deferred-update flags are atomic and may be set from any
// thread.
class YSignalGenerator : public YSignalGeneratorSettings
{
public:
    YSignalGenerator();
    ~YSignalGenerator();
    YSignalGenerator(const YSignalGenerator&) = delete;
    YSignalGenerator& operator=(const YSignalGenerator&) = delete;

    // Copies every setting, table and buffer; the copy is then guarded by the
    // source's lock (an editor's copy); its preset manager stays its own.
    void CopyFrom(const YSignalGenerator& other);
    // Back to the defaults, keeping Shape, Normalize, the custom envelope and
    // the step values and types, with a new Seed; renders.
    void Reset();

    // Makes the table and the work buffers and renders; nothing when they
    // exist. GUI or host thread: allocates.
    void PrepareBuffers();
    // Whether PrepareBuffers ran (any thread).
    bool HasBuffers() const noexcept { return buffersReady_.load(std::memory_order_acquire); }

    // Renders the table from the settings (rebuilding the envelopes'
    // computers); without buffers the computers wait for PrepareBuffers.
    void UpdateTable();
    // Asks the audio thread to render at its next ProcessDeferredUpdate.
    void RequestUpdate(bool regenerateHarmonics) noexcept;
    // Withdraws a requested regeneration of the harmonics (an edit of the
    // harmonics themselves supersedes it); the render request stays.
    void CancelHarmonicsRegeneration() noexcept { regenerateHarmonics_.store(false, std::memory_order_relaxed); }
    // Audio thread, once per block: renders when an update was requested.
    bool ProcessDeferredUpdate();

    // The table: kTableSize points and two guard values repeating the first
    // two, so a reader may interpolate at index kTableSize − 1 (zeros until
    // the buffers are made).
    const float* GetTable() const noexcept;
    double GetMorphFraction() const noexcept { return morphFraction_; }

    // 8192 values of the step sequence with the step values scaled by multiplier.
    void RenderStepSequence(float* out, double multiplier) const noexcept;
    // Takes channel 0 of the sample resampled to 8192 points and normalised;
    // throws "Specified sample is empty" for an empty sample.
    void SetCustomSample(const YAudioSample& sample);
    bool HasCustomSample() const noexcept { return customSamplePresent_; }
    const float* GetCustomSample() const noexcept;

    // Settings exchange (presets, host state, clipboard).
    bool SaveSettings(YXMLItem& element);
    void LoadSettings(YXMLItem& element);
    void Store(const YStoreContext& context);
    // The Normal mode's settings alone ("value", "Smoothness",
    // "EnvelopeDepth", "Envelope", "Step", the transformations and the
    // custom sample), whatever the mode: Store exchanges them in Normal mode.
    void StoreNormalSettings(const YStoreContext& context);
    void StoreTransformations(const YStoreContext& context);
    void StoreHarmonics(const YStoreContext& context);
    void StoreHarmonicsGenerator(const YStoreContext& context);
    // The "CustomSample" child: written while the depth is above 1e-8; read
    // only when it holds exactly 8192 values, else there is no custom sample.
    void StoreCustomSample(const YStoreContext& context);
    // Asks for a preset name on the element and stores into it; false when
    // cancelled or there is no preset manager.
    bool StoreAsNewPreset(YXMLItem& element);

    // Harmonics.
    void GenerateHarmonics();
    void RandomizeHarmonicsGenerator(double amount);
    void RandomizeHarmonics();
    // Magnitudes (normalised, square roots of the spectrum's) and phases
    // (cycles) of harmonics 1..256 of an 8192-point cycle; switches to
    // "Harmonics" and renders.
    void AnalyzeHarmonics(const float* cycle, float* magnitudes, float* phases);
    // Turns the source sample into SampleMagnitudes and SamplePhases; the
    // result text is in AnalysisMessage.
    void AnalyzeSample();

    // The editor's spectrum worker (borrowed; null detaches).
    void SetAnalysisWorker(YSignalAnalysisWorker* worker);
    // Copies the analysis spectrum (kTableSize packed values) and the count
    // of significant bins and frees the buffer for the next render; false
    // when there is none. Any thread.
    bool TakeAnalysisSpectrum(float* spectrum, int32_t& significantBins);

    // The lock that guards the settings: the generator's own, or the source's after CopyFrom.
    YSynchronizer& GetLock() noexcept { return *lockInUse_; }

    void SetPresetManager(std::unique_ptr<YSettingsPresetManager> manager) noexcept;
    YSettingsPresetManager* GetPresetManager() const noexcept { return presetManager_.get(); }

    // The sample analysis reads (loaded by the harmonics generator window).
    YAudioSample SourceSample;
    // The cycle the last analysis produced.
    YAudioSample AnalyzedPeriod;

private:
    struct Buffers;

    // Under the lock: the buffers and the table rendered into them, when
    // there are none yet.
    void MakeBuffers();
    void RebuildComputers();
    // Without buffers nothing: PrepareBuffers renders.
    void Render() noexcept;
    void RenderNormal() noexcept;
    void RenderHarmonics() noexcept;
    float* ApplyTransformations(float* current, float* spare, float* copy) noexcept;
    // fill(spectrum buffer) → the count of significant bins.
    template <class Fill>
    void HandOverSpectrum(Fill fill) noexcept;
    void StoreSteps(const YStoreContext& context);

    double morphFraction_ = 0.0;
    std::unique_ptr<Buffers> buffers_;
    bool customSamplePresent_ = false;
    YGaussianSmoother smoother_;
    YEnvelopeComputer customComputer_;
    YEnvelopeComputer transformComputer_;
    YEnvelopeComputer amplitudeComputer_;
    // The computers wait for the buffers: UpdateTable without them leaves
    // the envelopes unbuilt.
    bool computersStale_ = false;
    YSynchronizer* lockInUse_;
    YLock lock_;
    std::unique_ptr<YSettingsPresetManager> presetManager_;
    std::unique_ptr<sig::RealFFT> fft_;
    std::atomic<YSignalAnalysisWorker*> worker_{nullptr};
    std::atomic<bool> spectrumFilled_{false};
    int32_t significantBins_ = 1;
    std::atomic<bool> updatePending_{false};
    std::atomic<bool> buffersReady_{false};
    std::atomic<bool> regenerateHarmonics_{false};
};

// The indexed attributes of the step sequence: key + index for count values
// from firstIndex. On load a child element of that name (its "value"
// attribute) wins over the attribute; a missing value gives 0 (the default).
void StoreFloatArray(const YStoreContext& context, float* values, int32_t count, const char* key, int32_t firstIndex);
// Bytes are written only when they differ from the default.
void StoreByteArray(const YStoreContext& context, uint8_t* values, int32_t count, const char* key, int32_t firstIndex,
                    uint8_t defaultValue);
