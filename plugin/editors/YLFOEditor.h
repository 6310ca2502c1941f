#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/control/YChild.h"
#include "gui/control/YWindow.h"
#include "gui/graphs/editors/YADSREditorControl.h"
#include "gui/graphs/editors/YSignalGeneratorEditorControl.h"
#include "plugin/editors/YParameterAttachment.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YButton;
class YCaptionButton;
class YDynamicsProcessorAdvancedSettings;
class YLabel;
class YLFO;
class YLFOEnvelopeLink;
class YLFOShapeLink;
class YModulatorPresetManager;
class YNonBlockingDialog;
class YXMLItem;

// A modulator's editor window: its switch and rate, its targets (one shown
// at a time: its parameter, Value, MaxValue and Range, added and removed),
// "Learn" and "Clear & Learn", copy and paste of the modulator's whole
// settings through the clipboard, the modulator presets in its caption, the
// target-list presets in the caption of its targets' panel
// ("LFOParameters"), the level detector's advanced settings window, and the
// editors of its LFO shape
// ("SignalGenerator") and of its envelope's ADSR ("Envelope.ADSR"). The
// shape and the ADSR are edited in copies whose edits reach the modulator
// as settings changes (YLFOShapeLink, YLFOEnvelopeLink); the records through
// the plug-in parameters made over them; the target list under its lock.
// The modulator owns the window through the editor openers and outlives
// it. GUI thread only.
class YLFOEditor final : public YWindow
{
public:
    static constexpr const char* kClipboardRoot = "LFO";

    YLFOEditor(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index, YLFO& modulator);
    ~YLFOEditor() override;

    // Puts the shape and envelope links into the modulator's editor slots,
    // where its parameters find them, and takes them out again.
    void AttachToModulator() noexcept;
    void DetachFromModulator() noexcept;
    // Shows the modulator's targets and settings anew.
    void Actualise();

    // "Learn" (clear off) and "Clear & Learn": the window hides, the
    // modulator learns its targets from the parameters the user moves.
    void StartLearning(bool clear);
    // The full settings, targets included, to and from the clipboard;
    // pasting throws "The clipboard holds no modulator settings." when it
    // holds none.
    void CopySettings();
    void PasteSettings();
    // Random: settings mixed from the modulator presets, after the full
    // settings were kept as an undo copy; with undo (Shift held), the copy
    // comes back instead (nothing happens without one).
    void Randomize(bool undo);
    // The shown target: its choice, a new one after the last (shown then),
    // and its removal (the list keeps at least one).
    void SelectTarget(int32_t target);
    int32_t GetSelectedTarget() const noexcept { return selected_; }
    void AddTarget();
    void RemoveTarget();
    // Points the shown target at a parameter of the plug-in.
    bool RetargetSelected(int32_t parameter);
    // "Advanced": the level detector's advanced settings window
    // ("AdvancedDetectorSettings") over this one, replacing one still open.
    YControl& OpenAdvancedDetectorSettings();

    YLFO& GetModulator() const noexcept { return modulator_; }
    int32_t GetIndex() const noexcept { return index_; }
    YSignalGeneratorEditorControl& GetShapeEditor() const noexcept { return *shapeEditor_; }
    YADSREditorControl& GetEnvelopeEditor() const noexcept { return *envelopeEditor_; }
    YLFOShapeLink& GetShapeLink() const noexcept { return *shapeLink_; }
    YLFOEnvelopeLink& GetEnvelopeLink() const noexcept { return *envelopeLink_; }
    YButton& GetLearnButton(bool clear) const noexcept { return clear ? *clearLearnButton_ : *learnButton_; }
    YButton& GetParameterButton() const noexcept { return *parameterButton_; }

private:
    class TargetAccess;

    void BuildPresetsBar();
    void BuildCommands(YControl& row);
    void BuildRecords(YControl& row);
    void BuildTargets(YControl& row);
    // The target list's presets in the caption of the targets' panel.
    void BuildTargetListPresetsBar(YControl& panel);
    YButton& AddButton(YControl& parent, const char* identifier, const char* caption, const char* help);
    // Loads full settings as a paste does.
    void LoadFullSettings(YXMLItem& settings);

    void OnPresetLoaded(const YOnItemParams<YModulatorPresetManager*>& params);
    void OnRandom(const YOnItemParams<YCaptionButton*>& params);
    void OnAdvancedDetector(const YOnClickParams& params);
    void OnDetectorSettingsChanged(const YOnNotifyParams& params);
    void OnLearn(const YOnClickParams& params);
    void OnClearLearn(const YOnClickParams& params);
    void OnCopy(const YOnClickParams& params);
    void OnPaste(const YOnClickParams& params);
    void OnPrevious(const YOnClickParams& params);
    void OnNext(const YOnClickParams& params);
    void OnAdd(const YOnClickParams& params);
    void OnRemove(const YOnClickParams& params);
    void OnParameter(const YOnClickParams& params);

    YAudioEffectPluginToAudioPluginAdapter& adapter_;
    YLFO& modulator_;
    int32_t index_;
    int32_t selected_ = 0;
    YButton* learnButton_ = nullptr;
    YButton* clearLearnButton_ = nullptr;
    YButton* parameterButton_ = nullptr;
    YLabel* targetLabel_ = nullptr;
    // The commands, records and targets: it outlives the bindings that tick
    // its controls.
    YChild<YContainer> top_;
    std::unique_ptr<YLFOShapeLink> shapeLink_;
    std::unique_ptr<YLFOEnvelopeLink> envelopeLink_;
    YParameterAttachments attachments_;
    std::unique_ptr<YNonBlockingDialog> parameterChoice_;  // the last parameter selector, kept until the next one
    std::unique_ptr<YXMLItem> randomUndo_;                 // the full settings before the last Random
    std::unique_ptr<YNonBlockingDialog> advancedDetector_; // the level detector's advanced settings
    YDynamicsProcessorAdvancedSettings* advancedWindow_ = nullptr; // its window, while it is kept
    // After the links that watch them, so they die first.
    YChild<YContainer> editors_;
    YChild<YSignalGeneratorEditorControl> shapeEditor_;
    YChild<YADSREditorControl> envelopeEditor_;
};
