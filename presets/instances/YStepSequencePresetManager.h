#pragma once

#include <cstdint>

#include "presets/YPresetManagerT.h"
#include "presets/instances/YStepSequencePreset.h"

class YContent;
class YControl;
class YXMLItem;

// What the step-sequence presets ask of the step sequencer window: the
// sequence it edits, whether its steps have shapes (only with a signal
// generator), and showing a loaded sequence. GUI thread.
class YStepSequencePresetOwner
{
public:
    virtual YStepSequence GetStepSequence() const = 0;
    virtual bool HasStepShapes() const noexcept = 0;
    // Takes the sequence (in range), fires the window's change event and
    // shows it.
    virtual void ShowStepSequence(const YStepSequence& sequence) = 0;

protected:
    ~YStepSequencePresetOwner() = default;
};

// The presets of step sequences, "YStepSequence": one store for the step
// sequencer of a signal generator and the envelope's, whose presets have no
// shapes. A member of its window, which must outlive it. GUI thread.
class YStepSequencePresetManager
{
public:
    using Manager = YPresetManagerT<YStepSequencePresetManager>;
    static constexpr const char* kName = "YStepSequence";

    explicit YStepSequencePresetManager(YStepSequencePresetOwner& owner);
    YStepSequencePresetManager(const YStepSequencePresetManager&) = delete;
    YStepSequencePresetManager& operator=(const YStepSequencePresetManager&) = delete;

    // Adds the preset buttons to the window's caption bar.
    void AddCaptionButtons(YControl& window);
    Manager& GetPresets() noexcept { return presets_; }

    // The owner hooks: the row text, writing the sequence (after the name
    // prompt unless noPrompt; false when cancelled) and applying one.
    bool GetPresetName(YXMLItem& preset, YContent& caption, YControl* control);
    bool SavePreset(YXMLItem& preset, int32_t presetCount, YControl* parent, bool noPrompt);
    bool LoadPreset(YXMLItem& settings, YControl* parent);

private:
    YStepSequencePresetOwner& owner_;
    Manager presets_;
};
