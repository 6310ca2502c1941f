#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YEvent.h"
#include "framework/core/YEventParams.h"
#include "gui/control/YWindow.h"
#include "gui/widgets/YButtonBar.h"
#include "gui/widgets/YOpenDialogs.h"
#include "gui/widgets/YValueControlCreation.h"
#include "presets/instances/YSignalGeneratorWindowPresetManager.h"

class YCaptionButton;
class YEnvelope;
class YEnvelopeEditorControl;
class YPanel;
class YSignalGenerator;
class YValue;

// The window of a signal generator's advanced shape settings: a custom
// sample (one period of an audio file) mixed in by a depth, four shape
// transformations, the levels and phases of harmonics 1 to 8, and the shape
// and amplitude transformation curves with their enable switches. Every
// control writes straight into the generator. Every change fires the
// window's change event; a change of the harmonics 2 to 8 also fires
// HarmonicChanged and one of the four transformations TransformationsChanged,
// each with the changed control as sender. The window has its own presets
// of these settings ("YSignalGenerator_AdvancedSettings").
//
// The signal generator editor opens it and listens to its events; the
// generator outlives the window. GUI thread only.
class YSignalGeneratorEditorAdvanced : public YWindow, public YSignalGeneratorWindowPresetOwner
{
public:
    using ChangeEvent = YEvent<YOnNotifyParams, YHandlerNoAdditionals>;
    static constexpr int32_t kMinimalWidth = 300;
    static constexpr int32_t kCurveEditorSize = 220;

    YSignalGeneratorEditorAdvanced(YSignalGenerator& generator, YValueControlKind kind);
    ~YSignalGeneratorEditorAdvanced() override;

    // Asks for an audio file and makes its first period the custom sample;
    // a failure is shown and changes nothing.
    void OnLoadCustomSample(const YOnItemParams<YCaptionButton*>& params);

    // A harmonic's control changed; the item is 2·(n − 2) for the level of
    // harmonic n, one more for its phase.
    using HarmonicEvent = YEvent<YOnItemParams<int32_t>>;
    HarmonicEvent& GetHarmonicChangedEvent() noexcept { return harmonicChanged_; }
    ChangeEvent& GetTransformationsChangedEvent() noexcept { return transformationsChanged_; }
    YSignalGeneratorWindowPresetManager& GetPresetManager() noexcept { return presets_; }
    YPanel& GetCustomSamplePanel() const noexcept { return *customSamplePanel_; }
    // Whether the custom sample takes part, as the panel shows it.
    bool IsCustomSampleEnabled() const noexcept { return customSampleEnabled_; }
    YControl& GetTransformationsPanel() const noexcept { return *transformations_; }
    YEnvelopeEditorControl& GetTransformEditor() const noexcept { return *transformEditor_; }
    YEnvelopeEditorControl& GetAmplitudeTransformEditor() const noexcept { return *amplitudeTransformEditor_; }
    YCaptionButton& GetTransformEnableButton() const noexcept { return *transformEnable_; }
    YCaptionButton& GetAmplitudeTransformEnableButton() const noexcept { return *amplitudeTransformEnable_; }
    const YOkCancelButtonBar& GetButtonBar() const noexcept { return buttons_; }

    // After a preset: the switches, the custom sample panel and the curves.
    void ShowLoadedPreset() override;

private:
    void BuildCustomSamplePanel(YControl& left);
    void BuildShapePanel(YControl& left);
    void AddShapeValue(YControl& panel, const char* identifier, const char* label, std::unique_ptr<YValue> value);
    void BuildHarmonicsPanel(YControl& right);
    void BuildTransformations();
    YEnvelopeEditorControl& AddCurveEditor(YControl& panel, const char* identifier, const char* caption,
                                           YEnvelope& curve, uint8_t& enabled, YCaptionButton*& button,
                                           const char* help);
    // The enable bytes and the custom sample flag from the generator.
    void ShowGeneratorSwitches();
    void OnControlChanged(const YOnNotifyParams& params) { GetChangeEvent().Forward(params); }
    void OnTransformationChanged(const YOnNotifyParams& params) { transformationsChanged_.Forward(params); }
    void OnCurveChanged(const YOnNotifyParams&) { FireNotify(); }
    void OnEnableClicked(const YOnItemParams<YCaptionButton*>& params);

    YOkCancelButtonBar buttons_;
    YSignalGenerator& generator_;
    YValueControlKind kind_;
    YEnvelopeEditorControl* transformEditor_ = nullptr;
    YEnvelopeEditorControl* amplitudeTransformEditor_ = nullptr;
    YPanel* customSamplePanel_ = nullptr;
    YControl* transformations_ = nullptr;
    YCaptionButton* transformEnable_ = nullptr;
    YCaptionButton* amplitudeTransformEnable_ = nullptr;
    bool customSampleEnabled_ = false;
    uint8_t transformEnabled_ = 0;
    uint8_t amplitudeTransformEnabled_ = 0;
    HarmonicEvent harmonicChanged_;
    ChangeEvent transformationsChanged_;
    YSignalGeneratorWindowPresetManager presets_;
    YOpenDialogs dialogs_; // the file dialog, closed unanswered when the window goes
};
