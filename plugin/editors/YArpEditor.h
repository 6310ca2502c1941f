#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/control/YChild.h"
#include "gui/control/YWindow.h"
#include "gui/widgets/YCheckGrid.h"
#include "gui/widgets/YPanel.h"
#include "plugin/editors/YParameterAttachment.h"
#include "plugin/modulation/YArp.h"

class YArpPresetManager;
class YAudioEffectPluginToAudioPluginAdapter;
class YButton;
class YControlValue;

// The arpeggiator's editor window "Arp_Editor": its six parameters (Steps,
// Rate, Octaves, NoteLength, Shuffle, SequenceLength), its presets and its
// switches (Enable, Monophonic, Ignore velocity) as caption buttons, and its
// five step matrices as check grids of 32 steps lined up in a ring (the note
// matrix "Matrix" with the octave, velocity, length and probability matrices
// under it), each with "Randomize" and "Clear" buttons. Steps past the "Steps"
// parameter lie outside every grid's active range; a marker follows the step
// played last. Blocks read the matrices, so the grids show the window's copy
// and every edit reaches the arpeggiator as a settings change. The
// arpeggiator owns the window through the editor openers and outlives it.
// GUI thread only.
class YArpEditor final : public YWindow
{
public:
    enum class Matrix : int32_t
    {
        Note = 0,
        Octave = 1,
        Velocity = 2,
        Length = 3,
        Probability = 4,
    };
    static constexpr int32_t kMatrixCount = 5;
    static constexpr int32_t kUpRow = 18;      // the note matrix's "Up"
    static constexpr int32_t kNoOctaveRow = 2; // the octave matrix's 0-octave row

    YArpEditor(YArp& arp, YAudioEffectPluginToAudioPluginAdapter& adapter);
    ~YArpEditor() override;

    // Shows the arpeggiator's matrices, switches and parameters anew: the
    // active ranges end at "Steps", the note matrix keeps one cell a column
    // while Monophonic is on, and the markers move.
    void Actualise();
    // The marked column of every grid: the step the arpeggiator played last.
    void MoveMarkers();
    // The buttons' work on one matrix.
    void RandomizeMatrix(Matrix matrix);
    void ClearMatrix(Matrix matrix);
    // The caption buttons' work.
    void SetEnabled(bool on);
    void SetMonophonic(bool on);

    YCheckGrid& GetGrid(Matrix matrix) const noexcept { return *grids_[size_t(matrix)]; }
    // In creation order: Steps, Rate, Octaves, NoteLength, Shuffle, SequenceLength.
    const std::vector<YControlValue*>& GetParameterControls() const noexcept { return controls_; }
    YButton& GetButton(Matrix matrix, bool clear) const noexcept
    {
        return *(clear ? clearButtons_ : randomizeButtons_)[size_t(matrix)];
    }
    YArp& GetArp() const noexcept { return arp_; }

private:
    class StepWatch;

    // The arpeggiator's bytes of a matrix, its row count and the window's copy.
    uint8_t* ArpBytes(Matrix matrix) const noexcept;
    static int32_t RowCount(Matrix matrix) noexcept;
    uint8_t* ShownBytes(Matrix matrix) noexcept;
    YCheckGrid& AddGrid(YControl& parent, Matrix matrix, const char* identifier);
    void BuildPresetsBar();
    void BuildCaptionButtons();
    void BuildParameters();
    void BuildMatrices();
    // The window's copy into the arpeggiator, and back.
    void PublishMatrices();
    void ReadMatrices();

    void OnPresetLoaded(const YOnItemParams<YArpPresetManager*>& params);
    void OnGridChanged(const YOnNotifyParams& params);
    void OnStepsChanged(const YOnNotifyParams& params);
    void OnEnableClick(const YOnItemParams<YCaptionButton*>& params);
    void OnMonophonicClick(const YOnItemParams<YCaptionButton*>& params);
    void OnIgnoreVelocityClick(const YOnItemParams<YCaptionButton*>& params);

    YAudioEffectPluginToAudioPluginAdapter& adapter_;
    YArp& arp_;
    std::array<YButton*, kMatrixCount> randomizeButtons_{};
    std::array<YButton*, kMatrixCount> clearButtons_{};
    std::vector<YControlValue*> controls_;
    // The parameters' panel outlives the bindings that tick its controls.
    YChild<YContainer> parameters_;
    YParameterAttachments attachments_;
    std::unique_ptr<StepWatch> stepWatch_;
    // What the grids show and edit.
    std::array<uint8_t, YArp::kNoteRows * YArp::kSteps> notes_{};
    std::array<uint8_t, YArp::kOctaveRows * YArp::kSteps> octaves_{};
    std::array<uint8_t, YArp::kStepRows * YArp::kSteps> velocities_{};
    std::array<uint8_t, YArp::kStepRows * YArp::kSteps> lengths_{};
    std::array<uint8_t, YArp::kStepRows * YArp::kSteps> probabilities_{};
    uint8_t enabledState_ = 0;
    uint8_t monophonicState_ = 0;
    uint8_t ignoreVelocityState_ = 0;
    // After the copies their cells point into, so they die first; the note
    // matrix, which holds the others, last.
    std::array<YChild<YCheckGrid>, kMatrixCount> grids_;
};
