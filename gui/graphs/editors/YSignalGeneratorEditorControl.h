#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/dsp/YSignalGenerator.h"
#include "framework/dsp/YSignalShapes.h"
#include "framework/dsp/YSpecialParameterEditors.h"
#include "gui/control/YChild.h"
#include "gui/control/YControl.h"
#include "gui/graphs/YAxisRendererList.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/editors/YEditLink.h"
#include "gui/graphs/editors/YHarmonicsBarGraph.h"
#include "gui/graphs/editors/YSignalGeneratorEditorAdvanced.h"
#include "gui/graphs/editors/YSignalGeneratorEditorHarmonicsGenerator.h"
#include "gui/graphs/editors/YSignalGeneratorViewer.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YValueControlCreation.h"

class YBitmap;
class YControlValue;
class YEditorPresets;
class YLayoutSwitch;
class YOpenPopupMenu;
class YSignalGeneratorStepSequencerEditor;
class YValue;
class YWindow;

// The control that edits a signal generator: in the normal mode the main
// shape, the custom-shape and step-sequencer depths and the smoothness with a
// viewer whose drag moves the phase; in the harmonics mode the harmonics'
// count, levels and phases. The mode is the generator's own. Every change is
// written into the generator, which renders its table again, and fires the
// change event and the matching event of YSignalGeneratorEditor (which the
// generator's parameters forward to the host). The caller's generator must
// outlive the control. GUI XML "signalgeneratoreditor" (its own generator,
// the shape named by "type"). GUI thread only.
class YSignalGeneratorEditorControl final : public YControl, public YSignalGeneratorEditor
{
public:
    // The shape menu's commands after the 16 shapes.
    static constexpr int32_t kMenuPresets = 100;
    static constexpr int32_t kMenuRandomize = 101;
    static constexpr int32_t kMenuNormalize = 102;
    static constexpr int32_t kShapeMenuColumns = 2;

    // No kind: the program-wide editor mode. Compact (always with value
    // buttons) puts two value rows in each grid row.
    YSignalGeneratorEditorControl(YControl* parent, const YString& identifier, YEditLink<YSignalGenerator> link,
                                  std::optional<YValueControlKind> kind, bool compact);
    // The GUI description's editor: a generator of its own, the editor mode's
    // controls, compact.
    YSignalGeneratorEditorControl(YControl* parent, const YString& identifier);
    ~YSignalGeneratorEditorControl() override;

    YSignalGenerator& GetGenerator() const noexcept { return *generator_; }
    YValueControlKind GetKind() const noexcept { return kind_; }
    YSignalGeneratorViewer& GetViewer() const noexcept { return *viewer_; }
    YControl& GetNormalPanel() const noexcept { return *normalPanel_; }
    YControl& GetHarmonicsPanel() const noexcept { return *harmonicsPanel_; }
    YButton& GetModeButton(YSignalGeneratorMode mode) const noexcept;
    YButton& GetConvertButton() const noexcept { return *convertButton_; }
    YGraphEditor& GetMagnitudeEditor() const noexcept { return *magnitudeEditor_; }
    YGraphEditor& GetPhaseEditor() const noexcept { return *phaseEditor_; }
    const YAxisRendererList& GetHarmonicsAxis() const noexcept { return harmonicsAxis_; }
    YHarmonicsBarGraph& GetMagnitudeGraph() noexcept { return magnitudeGraph_; }
    YHarmonicsBarGraph& GetPhaseGraph() noexcept { return phaseGraph_; }
    // The open custom-shape and step sequencer windows, or null.
    YWindow* GetCustomShapeWindow() const noexcept { return customShapeWindow_.get(); }
    YSignalGeneratorStepSequencerEditor* GetStepSequencerWindow() const noexcept { return stepSequencerWindow_.get(); }
    YSignalGeneratorEditorAdvanced* GetAdvancedWindow() const noexcept { return advancedWindow_.get(); }
    YSignalGeneratorEditorHarmonicsGenerator* GetHarmonicsGeneratorWindow() const noexcept
    {
        return harmonicsGeneratorWindow_.get();
    }
    // The presets of the edited generator, or null without preset managers.
    YEditorPresets* GetPresets() const noexcept { return presets_; }

    // The shape menu in two columns: the 16 shapes with their pictures, then
    // after two separators presets and randomize (with preset managers) and
    // normalize.
    void ShowShapeMenu();
    // The menu's picture of a predefined shape, or null before the menu
    // first opened.
    const YBitmap* GetShapeIcon(int32_t shape) const noexcept { return shapeIcons_[size_t(shape)].get(); }
    void OnShapeMenuCommand(int32_t id);

    // Puts the control into the slot where the parameters of the edited
    // object find their editor; the slot is cleared when the control dies.
    void FillEditorSlot(YSignalGeneratorEditor*& slot) noexcept
    {
        slot = this;
        slot_ = &slot;
    }

    // ---- YSignalGeneratorEditor ----------------------------------------------------
    // Loads the controls from the generator and renders its table.
    void Repaint() override;
    void InvalidateViewer() override;
    // Updates the step sequencer window when one is open.
    void InvalidateStepSequencer() override;
    void UpdateHarmonicsView() override;

    // ---- YControl ------------------------------------------------------------------
    // The base's attributes, then "type": one of the 16 shape names.
    void LoadFromXML(YXMLItem& element) override;
    YGrowFlag GetLayoutFlags() override;
    void UpdatePosition() override;
    // The help text followed by the signal generator's documentation.
    void CollectHelpInfo(YXMLItem& element) override;
    bool HasCustomHelp() override { return true; }
    // The generator back to its defaults with some of each part blended in,
    // so the documentation shows all parts of a shape.
    void PrepareGenerateDoc() override;
    // The harmonics panel's page, with the current shape converted into
    // harmonics; the editor is left in the normal mode.
    void GenerateDoc(YDocumentationContext& context) override;
    // The generator's settings go in the sub-element "value".
    bool SaveState(YXMLItem& element) override;
    void LoadState(YXMLItem& element) override;

private:
    void Build(bool compact);
    void BuildTopBar();
    void BuildNormalPanel(bool compact);
    void BuildHarmonicsPanel();
    YGraphEditor& MakeHarmonicsGraphEditor(YChild<YGraphEditor>& editor, YControl& panel, const char* identifier,
                                           const char* label, const char* help);
    void SyncMode();
    void UpdateHarmonicsAxis();
    void Changed();

    void OnValueChanged(const YOnNotifyParams&);
    void OnViewerChanged(const YOnNotifyParams&);
    void OnModeClick(const YOnNotifyParams& params);
    void OnConvertToHarmonics(const YOnClickParams&);
    void OnHarmonicsCountChanged(const YOnNotifyParams&);
    void OnRandomizeHarmonics(const YOnClickParams& params);
    void OnShapeMenuRequest(const YOnClickParams&) { ShowShapeMenu(); }
    void OnRandomizeFromPresets(const YOnClickParams&);
    // A preset, a paste or random settings reached the generator.
    void OnPresetLoaded(const YOnNotifyParams&);
    void OnMagnitudeBarChanged(const YOnItemParams<int32_t>& params);
    void OnPhaseBarChanged(const YOnItemParams<int32_t>& params);
    // Open the window, closing an open one of the same kind first.
    void OnEditCustomShape(const YOnClickParams&);
    void OnEditStepSequencer(const YOnClickParams&);
    void OnWindowChanged(const YOnNotifyParams& params) { OnValueChanged(params); }
    // A step's value or shape changed in the step sequencer window.
    void OnStepValueEdited(const YOnItemParams<int32_t>& params);
    void OnStepTypeEdited(const YOnItemParams<int32_t>& params);
    // Buttons whose windows this editor does not open.
    void OnShowAdvanced(const YOnClickParams&);
    void OnAdvancedTransformation(const YOnNotifyParams&);
    // A harmonic control of the advanced window: its item index tells the
    // harmonic and whether the level or the phase changed.
    void OnAdvancedItem(const YOnItemParams<int32_t>& params);
    void OnShowHarmonicsGenerator(const YOnClickParams&);
    void OnHarmonicsGeneratorWindow(const YOnNotifyParams&);
    // The documentation of the buttons' windows: a window of the kind the
    // button opens, built for its page only.
    void OnAdvancedDoc(const YOnItemParams<YDocumentationContext*>& params);
    void OnCustomShapeDoc(const YOnItemParams<YDocumentationContext*>& params);
    void OnStepSequencerDoc(const YOnItemParams<YDocumentationContext*>& params);
    void OnHarmonicsGeneratorDoc(const YOnItemParams<YDocumentationContext*>& params);
    void ConvertToHarmonics();

    YSignalGenerator own_;
    YSignalGenerator* generator_;
    YValueControlKind kind_;
    double shape_ = 5.0;
    double envelopeDepth_ = 0.0;
    double stepDepth_ = 0.0;
    double smoothness_ = 0.0;
    std::unique_ptr<YValue> shapeValue_;
    std::unique_ptr<YValue> envelopeDepthValue_;
    std::unique_ptr<YValue> stepDepthValue_;
    std::unique_ptr<YValue> smoothnessValue_;
    std::vector<YControlValue*> valueControls_; // in the panels
    YControl* shapeControl_ = nullptr;          // in the normal panel
    YLayoutSwitch* panels_ = nullptr;
    YAxisRendererList harmonicsAxis_;
    YHarmonicsBarGraph magnitudeGraph_;
    YHarmonicsBarGraph phaseGraph_;
    std::unique_ptr<YWindow> customShapeWindow_;
    std::unique_ptr<YSignalGeneratorStepSequencerEditor> stepSequencerWindow_;
    std::unique_ptr<YSignalGeneratorEditorAdvanced> advancedWindow_;
    std::unique_ptr<YSignalGeneratorEditorHarmonicsGenerator> harmonicsGeneratorWindow_;
    std::array<std::unique_ptr<YBitmap>, YSignalShapeTables::kWaveCount> shapeIcons_;
    std::unique_ptr<YOpenPopupMenu> shapeMenu_;
    YEditorPresets* presets_ = nullptr; // the generator's, which outlives this editor
    YSignalGeneratorEditor** slot_ = nullptr;
    // After the generator, the values, the graphs and the axis they show, so
    // they die first.
    YChild<YButton> convertButton_;
    std::array<YChild<YButton>, 2> modeButtons_;
    YChild<YPanel> normalPanel_;
    YChild<YSignalGeneratorViewer> viewer_;
    YChild<YPanel> harmonicsPanel_;
    YChild<YGraphEditor> magnitudeEditor_;
    YChild<YGraphEditor> phaseEditor_;
};
