#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/YPublishedOnce.h"
#include "framework/core/YSynchronizer.h"
#include "framework/dsp/YEnvelope.h"
#include "framework/dsp/YEnvelopeComputer.h"
#include "framework/dsp/YPresetBaseWithStore.h"

class YSettingsPresetManager;
class YSignalGenerator;

// The envelope generator of notes: Delay, Attack, Hold, Decay, Sustain and
// Release stages with a curvature each and a smoothing amount, or two drawn
// shapes in their place, and a tremolo with its own wave, rate or tempo sync
// and fade-in. Update turns the settings into one envelope in samples and
// its computer; voices copy what they need when they start, so a later
// Update leaves sounding notes alone.
//
// Threads: Store, Randomize and PrepareVoice belong to the main thread;
// Update runs there and, for automated settings, on the audio thread (it
// takes the owner's lock when one is set); SetTempo and the voice operations
// run on the audio thread under the same lock. Update rebuilds the envelope
// and its computer in storage kept from the Update before, and a voice
// starting after an Update copies the computer into its own kept storage, so
// once the ADSR is updated and its voices prepared, none of them allocates.
// The room covers the stage model and the drawn shapes' point counts of the
// last Update that grew it: only drawn shapes with more points (a settings
// or preset load, on the main thread, whose Store updates and whose owner
// prepares its voices again) make Update and PrepareVoice allocate.
class YADSR : public YPresetBaseWithStore
{
public:
    // The name of the ADSR's preset manager, which the owner attaches.
    static constexpr const char* kPresetManagerName = "YADSR";

    // One sounding note.
    struct Voice
    {
        // Stage ends in samples, copied from the ADSR when the voice starts.
        double delayEnd = -1e50;
        double attackEnd = -1e50;
        double holdEnd = -1e50; // where the decay starts
        double decayEnd = -1e50;
        double sustainPoint = -1e50; // where the release starts
        double releaseEnd = -1e50;
        double fadeStep = -1e50;    // tremolo fade-in per sample
        double releaseStep = -1e50; // tremolo fade-out per sample in release
        YEnvelopeComputer computer;
        bool inRelease = false;
        bool releasePending = false;
        bool finished = false;
        double position = -1e50;    // samples; negative while the start lies ahead
        double releaseStart = 1e50; // samples until a pending release begins
        double releaseScale = 1.0;  // joins the release to the level it starts from
        double tremoloPhase = 0.0;  // cycles
        double tremoloFade = 0.0;   // 0..1
        double level = 0.0;         // the last level AdvanceVoice returned
        uint64_t computerGeneration = 0;
    };

    YADSR();
    ~YADSR() override;
    YADSR(const YADSR&) = delete;
    YADSR& operator=(const YADSR&) = delete;

    // Builds the stage envelope and its computer from the settings and the
    // sample rate; returns the release step.
    double Update();
    // The host tempo in beats per minute: recomputes the tremolo increment,
    // depth and fade-in.
    void SetTempo(double tempo) noexcept;

    // Gives the voice's envelope computer room for this ADSR's envelope, so
    // that StartVoice copies it without allocating; call where voices are
    // set up and after a settings load. Takes the owner's lock.
    void PrepareVoice(Voice& voice);

    // Starts or restarts a voice offset samples into the block; a voice that
    // is still sounding continues from its level. Returns 1 when the tremolo
    // has no audible fade-in, else 0.
    int32_t StartVoice(Voice& voice, int32_t offset);
    // Releases the voice time samples from now, or after its decay stage
    // unless the release is immediate and ImmediateRelease is on.
    void ReleaseVoice(Voice& voice, bool immediate, double time) noexcept;
    // The voice's level at its position, then advances it by count samples.
    double AdvanceVoice(Voice& voice, int32_t count) noexcept;

    void Store(const YStoreContext& context) override;
    // Switches the tremolo off in two draws of three.
    int32_t Randomize() override;

    void SetPresetManager(std::unique_ptr<YSettingsPresetManager> manager) noexcept;
    YSettingsPresetManager* GetPresetManager() const noexcept { return presetManager_.get(); }
    // The tremolo shape, made on first use (GUI or host thread: allocates);
    // until then the tremolo reads the silence of a shape without its table.
    YSignalGenerator& GetTremoloShape();
    // Runs on the tremolo shape as it is made, or at once when it exists
    // (the presets attach its own manager).
    void SetTremoloShapeMaker(std::function<void(YSignalGenerator&)> finish);
    // Makes the tremolo shape and its table, silent until then (GUI or host
    // thread: allocates).
    void PrepareBuffers();

    // Results of Update and SetTempo.
    const YEnvelope& GetStageEnvelope() const noexcept { return stageEnvelope_; }
    double GetDelayEnd() const noexcept { return delayEnd_; }
    double GetAttackEnd() const noexcept { return attackEnd_; }
    double GetHoldEnd() const noexcept { return holdEnd_; }
    double GetDecayEnd() const noexcept { return decayEnd_; }
    double GetSustainPoint() const noexcept { return sustainPoint_; }
    double GetReleaseEnd() const noexcept { return releaseEnd_; }
    double GetFadeStep() const noexcept { return fadeStep_; }
    double GetReleaseStep() const noexcept { return releaseStep_; }
    double GetTremoloIncrement() const noexcept { return tremoloIncrement_; }
    double GetTremoloDepth() const noexcept { return tremoloDepth_; }
    bool IsTremoloActive() const noexcept { return tremoloActive_; }

    // Settings: times in seconds, levels 0..1, shapes −1..1.
    double Delay = 0.0;
    double Attack = 0.01;
    double Hold = 0.0;
    double Decay = 0.01;
    double Release = 0.05;
    double TremoloFadeIn = 0.0;
    double Sustain = 0.5;
    double Smoothing = 0.0;
    double HoldLevel = 1.0;
    double Tremolo = 0.0; // depth
    double AttackShape = 0.0;
    double DecayShape = 0.0; // hold and decay segments
    double ReleaseShape = 0.0;
    double TremoloRate = 0.7781512503836436; // log10 of the rate in Hz (6 Hz)
    int32_t TempoSync = 0;                   // a sync length (YTempoSync.h); 0 = the rate above
    bool CustomShape = false;                // the drawn shapes replace the stages
    YEnvelope EnvelopeAttack;                // X 0..1
    YEnvelope EnvelopeRelease;               // X 0..1
    bool ImmediateRelease = true;
    bool TremoloInDecayStage = false;
    bool TremoloInReleaseStage = false;
    bool TremoloRandomPhase = false;

    double sampleRate = 30000.0;   // set by the owner
    YSynchronizer* lock = nullptr; // the owner's, taken by Update

private:
    // Makes room for the points and items of the stage model and of the drawn shapes.
    void ReserveRoom();
    // The stage model's inputs: the rate, the times, levels, shapes and smoothing.
    using StageInputs = std::array<double, 12>;
    StageInputs CurrentStageInputs() const noexcept;
    void BuildStageModel();
    void BuildDrawnShapes();
    double TremoloAt(double phase) const noexcept;
    double AttackPositionOf(double level) noexcept;

    double delayEnd_ = -1e50;
    double attackEnd_ = -1e50;
    double holdEnd_ = -1e50;
    double decayEnd_ = -1e50;
    double sustainPoint_ = -1e50;
    double releaseEnd_ = -1e50;
    double fadeStep_ = -1e50;
    double releaseStep_ = -1e50;
    YEnvelopeComputer computer_;
    uint64_t computerGeneration_ = 0;
    // The inputs of the stage model the envelope and its computer were last
    // built from, bit for bit: an Update with the same ones (a state load's
    // set-up at an unchanged rate) keeps them. Drawn shapes clear the flag.
    StageInputs builtStageInputs_{};
    bool stageModelBuilt_ = false;
    double tempo_ = 120.0;
    double tremoloIncrement_ = 0.0; // cycles per sample
    double tremoloDepth_ = 0.0;
    bool tremoloActive_ = false;
    YEnvelope stageEnvelope_;
    YEnvelope releaseShape_;                        // the drawn release, scaled to join the attack
    YList<YEnvelopePoint> sparePoints_;             // records the two envelopes above reuse
    int32_t reservedPoints_ = 0;                    // envelope points the computers have room for
    YPublishedOnce<YSignalGenerator> tremoloShape_; // the audio thread reads it once published
    std::function<void(YSignalGenerator&)> finishTremoloShape_;
    std::unique_ptr<YSettingsPresetManager> presetManager_;
};
