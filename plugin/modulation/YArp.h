#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/core/YObject.h"
#include "framework/core/YString.h"
#include "framework/dsp/YMIDIProcessor.h"
#include "plugin/adapter/YAdapterModulation.h"
#include "plugin/core/YPluginParameterInfo.h"

class YXMLItem;
struct YStoreContext;

// The arpeggiator: turns the notes held at the plug-in's input into a pattern
// locked to the host's tempo and song position. A grid of up to 32 steps,
// played at a number of steps per beat, says per step which notes play (the
// note matrix picks them from the held notes), in which octave, how loud, how
// long and how likely. The notes go to the plug-in's MIDI processor (its
// children and its own note handling) and out to the host.
//
// Threads: Process and the note handling run on the audio thread inside the
// processing lock and allocate nothing; settings and the random patterns
// change on the main thread under the adapter lock.
class YArp final : public YAdapterArpeggiator
{
public:
    static constexpr int32_t kSteps = 32;
    static constexpr int32_t kNoteRows = 25;
    static constexpr int32_t kOctaveRows = 5;
    static constexpr int32_t kStepRows = 4;
    static constexpr int32_t kMaxStepsPerCall = 100;

    // processor receives the generated notes and sends them to the host (not
    // owned; may be null: the notes then go nowhere).
    explicit YArp(YMIDIProcessor* processor = nullptr);

    // --- The adapter's seam ---------------------------------------------------------
    bool IsOn() const noexcept override { return enabled.GetBoolValue() != 0; }
    // The clock and next step to −10 beats, the held notes forgotten, the
    // velocities 1, the grid and the patterns from their beginnings.
    void ResetRunningState() override;
    void ProcessPiece(int32_t count, const YMIDIState& transport) override { Process(count, transport); }
    // A note-on records its velocity and restarts the grid at the next step.
    void ProcessNote(YMIDINoteEvent& event) override;

    // One piece of n samples at the processor's rate.
    void Process(int32_t n, const YMIDIState& transport);
    void SetSampleRate(double rate) noexcept { sampleRate_ = rate; }

    // Steps per beat of a Rate index: 2^(Rate div 2), × 1.5 for odd Rate.
    static double StepsPerBeat(int32_t rate) noexcept;

    // Settings (Enabled only when withEnabled: the plug-in's state has it,
    // presets do not).
    void StoreArpSettings(const YStoreContext& context, bool withEnabled);
    // The presets' load hook: the settings without Enabled; returns 1.
    int32_t LoadFromPreset(YXMLItem& item);
    // Its presets, which the presets subsystem makes and the arpeggiator
    // keeps (null until then); the editor shows them in its caption.
    void UsePresetManager(std::unique_ptr<YObject> presets) noexcept { presets_ = std::move(presets); }
    YObject* GetPresetManager() const noexcept { return presets_.get(); }
    // Random matrices.
    void RandomizeArpPattern();
    void RandomizeArpNoteMatrix();
    void RandomizeArpOctaveMatrix();
    void RandomizeArpStepMatrix(uint8_t* matrix);

    // Matrix bytes, row × 32 + step.
    uint8_t& Note(int32_t row, int32_t step) noexcept { return noteMatrix[size_t(row * kSteps + step)]; }

    YPluginParameterInfo enabled, steps, rate, octaves, noteLength, shuffle, sequenceLength;
    bool enabledCopy = false;
    bool monophonic = false;
    bool ignoreVelocity = true;
    YString currentPresetID, currentPresetName;
    std::array<uint8_t, kNoteRows * kSteps> noteMatrix{};
    std::array<uint8_t, kOctaveRows * kSteps> octaveMatrix{};
    std::array<uint8_t, kStepRows * kSteps> velocityMatrix{};
    std::array<uint8_t, kStepRows * kSteps> lengthMatrix{};
    std::array<uint8_t, kStepRows * kSteps> probabilityMatrix{};

    double GetPosition() const noexcept { return position_; }
    int32_t GetStepIndex() const noexcept { return stepIndex_; }
    // Pieces in which at least one step passed (an open editor shows the step).
    int32_t GetStepNotifications() const noexcept { return stepNotifications_; }

private:
    // Matrix defaults (a failed read): up in every column, no octave shift,
    // full velocity, length and probability.
    void SetDefaultMatrices(bool note, bool octave, bool velocity, bool length, bool probability) noexcept;
    void PlayNote(int32_t offset, double x, double xOff, int32_t duration, int32_t note, double velocity,
                  int32_t threshold);
    void SendEvent(int32_t offset, double position, int32_t note, double velocity, bool on);

    YMIDIProcessor* processor_;
    double sampleRate_ = 44100.0;
    double position_ = -10.0; // beats
    double nextStep_ = -10.0; // beats
    // Cleared together: the restart flag, the step index and the pattern counters.
    bool restart_ = false;
    int32_t stepIndex_ = 0;
    std::array<int32_t, 6> counters_{}; // rows 18 to 23
    std::array<double, 128> velocities_{};
    int32_t stepNotifications_ = 0;
    std::unique_ptr<YObject> presets_;
};
