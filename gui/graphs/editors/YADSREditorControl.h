#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/dsp/YADSR.h"
#include "framework/dsp/YEnvelope.h"
#include "framework/dsp/YSpecialParameterEditors.h"
#include "gui/control/YControlLink.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/editors/YEditLink.h"
#include "gui/graphs/envelope/YEnvelopeGraph.h"
#include "gui/widgets/YControlContainer.h"
#include "gui/widgets/YValueControlCreation.h"

class YCaptionButton;
class YControlValue;
class YEditorPresets;
class YGraphEditor;
class YLayoutSwitch;
class YSelector;
class YValue;
class YWindow;

// The span, in samples, over which a stage envelope ending at lastX samples
// is shown: at least 0.3 s, else a whole second up to 1 s, else its own length.
double ADSRDisplaySpan(double lastX, double sampleRate) noexcept;
// Scales a stage envelope in samples to 0..1 of its display span; a given
// graph editor's X axis then shows the span in milliseconds.
void ScaleADSREnvelopeForDisplay(YEnvelope& envelope, double sampleRate, YGraphEditor* editor);

// The control that edits an ADSR: value controls under a preview of the
// resulting envelope, or, in custom-shape mode, the attack and release
// drawn as envelopes. Every change updates the ADSR at once, fires the
// change event and OnChange (which the ADSR's parameters forward to the
// host). The caller's ADSR must outlive the control; the drawn stages are
// edited under the ADSR's lock. GUI thread only.
class YADSREditorControl final : public YControlContainer, public YADSREditor
{
public:
    // The custom view's stages.
    enum class Stage : int32_t
    {
        Preview = 0,
        Attack = 1,
        Release = 2,
    };

    // captionHost takes the custom-shape and immediate-release caption
    // buttons (null: the editor itself).
    YADSREditorControl(YControl* parent, const YString& identifier, YEditLink<YADSR> link, YValueControlKind kind,
                       YControl* captionHost = nullptr);
    ~YADSREditorControl() override;

    YADSR& GetADSR() const noexcept { return *adsr_; }
    YValueControlKind GetKind() const noexcept { return kind_; }
    YEnvelopeGraph& GetPreviewGraph() noexcept { return previewGraph_; }
    YEnvelopeGraph& GetCustomGraph() noexcept { return customGraph_; }
    YGraphEditor& GetPreviewEditor() const noexcept { return *previewEditor_; }
    YGraphEditor& GetCustomEditor() const noexcept { return *customEditor_; }
    YControl& GetNormalPanel() const noexcept { return *normalPanel_; }
    YControl& GetCustomPanel() const noexcept { return *customPanel_; }
    YSelector& GetSelector() const noexcept { return *selector_; }
    // Shows a stage in the custom view, as a pick in the selector does.
    void SelectStage(Stage stage);
    YCaptionButton& GetCustomShapeButton() const noexcept { return *customShapeButton_; }
    YCaptionButton& GetImmediateReleaseButton() const noexcept { return *immediateReleaseButton_; }
    // The open tremolo settings window, or null.
    YWindow* GetTremoloSettings() const noexcept { return tremoloSettings_.get(); }
    // The presets of the edited ADSR, or null without preset managers.
    YEditorPresets* GetPresets() const noexcept { return presets_; }

    // Puts the control into the slot where the parameters of the edited
    // object find their editor; the slot is cleared when the control dies.
    void FillEditorSlot(YADSREditor*& slot) noexcept
    {
        slot = this;
        slot_ = &slot;
    }

    // Refreshes the controls and the graphs from the ADSR.
    void Repaint() override;
    void UpdatePosition() override;

    // A value control changed: the ADSR is updated and the owner notified.
    void OnValueChanged(const YOnNotifyParams&);
    // Opens the tremolo settings, closing an open one first.
    void OnTremoloSettings(const YOnClickParams&);
    // The settings button's documentation: a screenshot of a tremolo
    // settings window of its own, deleted afterwards.
    void OnTremoloSettingsDoc(const YOnItemParams<YDocumentationContext*>& params);

private:
    struct ValueSpec;

    void BuildNormalPanel();
    void BuildCustomPanel();
    YControl& AddValueControl(YControl& panel, const char* name, bool labelled);
    YValue& ValueNamed(const char* name) const;
    void OnCustomShape(const YOnItemParams<YCaptionButton*>&);
    void OnSelectorChanged(const YOnNotifyParams&);
    void OnImmediateRelease(const YOnItemParams<YCaptionButton*>&);
    void OnCustomGraphChanged(const YOnNotifyParams&);
    // A preset, a paste or random settings reached the ADSR.
    void OnPresetLoaded(const YOnNotifyParams&);
    void ApplyCustomShape();
    void NotifyEdited();
    // Copies the ADSR's resulting envelope, scaled for display, into the target.
    void CopyStageEnvelope(YEnvelope& target, YGraphEditor& editor);

    YADSR own_;
    YADSR* adsr_;
    YValueControlKind kind_;
    std::vector<std::unique_ptr<YValue>> values_;
    std::vector<const char*> valueNames_;
    YEnvelopeGraph previewGraph_;
    YEnvelopeGraph customGraph_;
    YEnvelope customPreview_;
    YControl* normalPanel_ = nullptr;
    YControl* customPanel_ = nullptr;
    YLayoutSwitch* panels_ = nullptr;
    YSelector* selector_ = nullptr;
    // Links: an owner's DeleteChildren may delete them before this editor.
    YControlLinkTo<YGraphEditor> previewEditor_;
    YControlLinkTo<YGraphEditor> customEditor_;
    YCaptionButton* customShapeButton_ = nullptr;
    YCaptionButton* immediateReleaseButton_ = nullptr;
    uint8_t customShapeState_ = 0;
    uint8_t immediateReleaseState_ = 0;
    std::vector<YControlValue*> refreshed_;
    std::unique_ptr<YWindow> tremoloSettings_;
    YEditorPresets* presets_ = nullptr; // the ADSR's, which outlives this editor
    YADSREditor** slot_ = nullptr;
};
