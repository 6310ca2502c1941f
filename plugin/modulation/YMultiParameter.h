#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/YString.h"
#include "plugin/adapter/YAdapterFactory.h"
#include "plugin/adapter/YAdapterModulation.h"
#include "plugin/modulation/YModulationTarget.h"
#include "plugin/modulation/YParameterToEditContainer.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YAutomationAdapter;

// One item of a multiparameter's context menu, as the menu widgets show it.
struct YMultiParameterMenuItem
{
    YString text;
    YString help;
    YString icon;
    int32_t command = 0;
    bool enabled = true;
    bool separator = false;
};

// A multiparameter's target: a modulator's target plus the values per bank.
struct YMultiParameterParameter : YLFOParameter
{
    static constexpr int32_t kMaxBanks = 33;

    std::array<float, kMaxBanks> banks;
    bool interpolate = true; // blend neighbouring banks (else the nearest)

    YMultiParameterParameter() { banks.fill(0.5f); }
    // Everything of the entry, the banks and Interpolate included.
    using YLFOParameter::CopyFrom;
    void CopyFrom(const YMultiParameterParameter& other)
    {
        YLFOParameter::CopyFrom(other);
        banks = other.banks;
        interpolate = other.interpolate;
    }
};

enum class YMultiParameterMode : int32_t
{
    Normal = 0,
    Switch = 1,
    Trigger = 2,
    Banks = 3,
};

enum class YMultiParameterValueMode : int32_t
{
    Percents = 0,
    ByFirstParameter = 1,
};

// One knob that moves several plug-in parameters: its position is its Value
// record (0..1), which its targets map through their ranges, or which blends
// the targets' bank values, or which a press moves from one end to the other
// (modes Switch and Trigger) over the switch time.
//
// Threads: ProcessPiece and the activity check run on the audio thread inside
// the processing lock and allocate nothing; the target lists are guarded by
// the multiparameter lock; settings, learning and the menu commands run on
// the main thread.
class YMultiParameter final : public YAdapterMultiParameter, public YParameterToEditContainer<YMultiParameterParameter>
{
public:
    // Menu commands.
    static constexpr int32_t kAttachMIDIController = 10;
    static constexpr int32_t kToggleLock = 11;
    static constexpr int32_t kReorderFirst = 20;

    YMultiParameter(YAudioEffectPluginToAudioPluginAdapter* adapter, int32_t index);
    ~YMultiParameter() override;

    // --- The adapter's seam ---------------------------------------------------------
    YString GetName() const override { return name; }
    // The check before each block: in the modes Switch and Trigger it also
    // presses the multiparameter when its automated Value says so.
    bool IsMoving() const noexcept override;
    bool IsLearning() const noexcept override { return learning_; }
    void Prepare(double sampleRate) override;
    void LearnTarget(int32_t parameterIndex, double value) override { LearnTargetParameter(parameterIndex, value); }
    YAdapterPresetManager* GetPresetManager() noexcept override { return presets_.get(); }
    // Replaces the manager of its presets (the presets subsystem makes it).
    void UsePresetManager(std::unique_ptr<YAdapterPresetManager> presets);
    void ProcessPiece(int32_t count) override { ProcessMultiParameterMovement(count); }
    bool GetPublishedRecords(YMultiParameterRecords& records) override;
    void SetValueParameter(YAutomationAdapter* parameter) noexcept override { valueAdapter = parameter; }
    YPluginParameterInfo* GetValueRecord() noexcept override { return &valueRecord; }
    void ApplyValue(bool notify) override;
    void ValidateTargets(YAudioPlugin& plugin) override;
    // The multiparameter's element of the settings document, a preset or the
    // reordering, both directions; a load ends any movement.
    void StoreSettings(const YStoreContext& context) override;
    bool IsInUse() const noexcept override;
    void ResetSettings() override { Reset(); }

    // --- The multiparameter ------------------------------------------------------------
    // Every setting back to its default; the targets down to the first, off.
    // The records stay the same objects (the host's parameters hold them).
    void Reset();
    // The movement per piece of n samples (audio thread); a glide queues
    // the Value parameter for an editor refresh.
    void ProcessMultiParameterMovement(int32_t n);
    // A press in the modes Switch and Trigger; returns the new Value.
    double AdvanceCycleDirection() noexcept;
    // The per-block activity check of the modes Switch and Trigger.
    bool IsMultiParameterSwitchActive() noexcept;

    // The first target's value at a position (the position itself in mode
    // Banks), and the position whose first-target value is t, by bisection
    // between low and high.
    double PositionToTargetValue(double position);
    double FindPositionForValue(double t, double tolerance, double low, double high);
    // The position as the knob shows it (by the value mode), and a typed text
    // back into the position, which is then applied. Main thread.
    YString GetValueText();
    void SetValueFromText(const YString& text);
    // The text of position p by the value mode.
    YString PositionToText(double p);

    // Gives the multiparameter a free MIDI controller entry (or the one that
    // already names it) and returns its index, or −1 when the adapter has
    // none; throws "Sorry, all controllers are already in use." when every
    // entry is taken.
    int32_t AttachMIDIController(const YString& parameterName);
    // The context menu's items: "Attach MIDI controller" (when the adapter
    // has controller entries), "Lock", a separator, and one reorder entry per
    // multiparameter (this one's own disabled). Main thread.
    std::vector<YMultiParameterMenuItem> BuildMenu() const;
    // A context-menu command; a failure's message for the error box, else
    // empty. Main thread.
    YString ExecuteMenu(int32_t command);

    int32_t GetIndex() const noexcept { return index_; }
    double GetCurrentValue() const noexcept { return currentValue; }
    bool IsMovementRunning() const noexcept { return moving; }
    double GetPosition() const noexcept { return position; }
    // Whether its switch shows as on: in mode Switch while a movement runs
    // upwards, or at rest in the upper half; in mode Trigger never.
    bool IsSwitchedOn() const noexcept
    {
        return mode == YMultiParameterMode::Switch && (moving ? direction > 0.0 : position >= 0.5);
    }

    YString name, group, help;
    bool held = false; // while set, applying the position does nothing
    uint8_t guiSize = 1;
    uint8_t guiSameRow = 0;
    double sampleRate = 0.0;
    double currentValue = 0.5;
    YPluginParameterInfo enabledRecord, valueRecord, speed, switchTime;
    YAutomationAdapter* valueAdapter = nullptr; // the Value parameter's, when the plug-in made one
    YMultiParameterValueMode valueMode = YMultiParameterValueMode::Percents;
    YMultiParameterMode mode = YMultiParameterMode::Normal;
    int32_t bankCount = 4;
    YString currentPresetID, currentPresetName;
    // Its settings window, made by the editor side on first opening and kept
    // for the next one, and the same window while it is shown (null while
    // hidden). Main thread.
    std::unique_ptr<YObject> settingsWindow;
    YObject* shownSettingsWindow = nullptr;

private:
    std::unique_ptr<YMultiParameterParameter> NewEntry() const override
    {
        return std::make_unique<YMultiParameterParameter>();
    }
    void StoreEntry(YMultiParameterParameter& entry, const YStoreContext& context) override;
    // The position's text callback: the text by the value mode, and back.
    static YString& PositionText(YString& result, YPluginParameterInfo& record, const YString& text);
    int32_t UsedBankCount() const noexcept;
    // The value an entry receives in mode Banks at position p.
    double BankValue(const YMultiParameterParameter& entry, double p) const noexcept;
    // What a typed text does to the position.
    enum class TextResult
    {
        Ignored,        // nothing changes
        Unchanged,      // the position stays, yet is applied again
        Position,       // a new position (its ramp start stays)
        PositionAndRamp // a new position, the ramp start with it
    };
    TextResult ParsePosition(const YString& text, double& position);

    YAudioEffectPluginToAudioPluginAdapter* adapter_;
    int32_t index_;
    bool moving = false;
    double position = 0.0;
    double direction = 1.0;
    bool applying_ = false;
    std::unique_ptr<YAdapterPresetManager> presets_;
};

// Whether the multiparameters' settings windows are locked (shared by all,
// not stored). Main thread.
bool IsMultiParameterLockOn() noexcept;
