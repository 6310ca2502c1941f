#pragma once

#include <cstdint>

#include "framework/core/YEvent.h"
#include "framework/core/YEventParams.h"
#include "gui/control/YChild.h"
#include "gui/control/YWindow.h"
#include "gui/graphs/YAudioImageGraph.h"
#include "gui/graphs/YAxisRendererLabels.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/YLineGraphVertical.h"
#include "gui/widgets/YButtonBar.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YOpenDialogs.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSwitcher.h"
#include "gui/widgets/YValueControlCreation.h"
#include "presets/instances/YSignalGeneratorWindowPresetManager.h"

class YAudioSample;
class YSignalGenerator;

// The window in which the user builds the harmonic content of a signal
// generator: a random timbre generator, a post-processor, and a sample
// analyser that loads an audio file, finds one averaged period at a chosen
// position and mixes its harmonics in by a ratio. Every control writes
// straight into the generator's harmonics-generator settings; every change
// regenerates the harmonics and the wave table, repaints the editor and
// runs its change operation. The window has its own presets of these
// settings ("YSignalGenerator_HarmonicGenerator"), which show here once
// applied.
//
// The signal generator editor opens it (it is the window's owner and must
// outlive it) and listens to GetHarmonicsChangedEvent(), which passes on
// every control's change after the window handled it. The generator
// outlives the window. GUI thread only.
class YSignalGeneratorEditorHarmonicsGenerator : public YWindow, public YSignalGeneratorWindowPresetOwner
{
public:
    using ChangeEvent = YEvent<YOnNotifyParams, YHandlerNoAdditionals>;
    static constexpr int32_t kGraphWidth = 250;
    static constexpr int32_t kGraphHeight = 150;

    YSignalGeneratorEditorHarmonicsGenerator(YSignalGenerator& generator, YControl& editor, YValueControlKind kind);
    ~YSignalGeneratorEditorHarmonicsGenerator() override;

    // The 256 harmonics and the table from the settings, with the log and
    // the period shown anew; the editor hears of it.
    void RegenerateHarmonics();
    // Shows the analyser's controls for what the sample holds.
    void UpdateSampleState();
    // Loads the sample from the stored path again (a failure leaves it as the loader left it).
    void ReloadSample();

    void OnGeneratorChanged(const YOnNotifyParams& params);
    void OnNewSeed(const YOnClickParams& params);
    void OnAnalysisChanged(const YOnNotifyParams& params);
    void OnLoadFile(const YOnClickParams& params);

    ChangeEvent& GetHarmonicsChangedEvent() noexcept { return harmonicsChanged_; }
    YSignalGeneratorWindowPresetManager& GetPresetManager() noexcept { return presets_; }
    YGraphEditor& GetSampleGraphEditor() const noexcept { return *sampleEditor_; }
    YGraphEditor& GetPeriodGraphEditor() const noexcept { return *periodEditor_; }
    YMultiLineEdit& GetLogEdit() const noexcept { return *logEdit_; }
    YControl& GetSampleRatioControl() const noexcept { return *sampleRatioControl_; }
    YControl& GetAveragingControl() const noexcept { return *averagingControl_; }
    YControl& GetDetectionModeControl() const noexcept { return *detectionModeControl_; }
    YLineGraphVertical& GetPositionMark() noexcept { return positionMark_; }
    const YAudioImageGraph& GetSampleImage() const noexcept { return sampleImage_; }

    // After a preset: the sample from its path, the harmonics and the
    // analyser's controls; after random settings the same without the sample.
    void ShowLoadedPreset() override;
    void ShowRandomSettings() override;

private:
    YControl& AddValue(YControl& panel, const char* label, const char* identifier, std::unique_ptr<YValue> value,
                       bool analysis, const char* help);
    YPanel& AddPanel(YChild<YPanel>& panel, const char* identifier, const char* caption, const char* help);
    YControl& BuildGeneratorPanel(int32_t columns);
    YControl& BuildPostProcessorPanel(int32_t columns);
    // The switcher edits a copy of the generator's mode, written back here.
    void OnDetectionModeChanged(const YOnNotifyParams& params);
    void BuildSampleAnalyzer();
    YGraphEditor& AddSampleGraphEditor(YChild<YGraphEditor>& editor, YControl& panel, const char* identifier,
                                       const char* caption, const char* help);
    void ForwardChange(const YOnNotifyParams& params) { harmonicsChanged_.Forward(params); }

    YSignalGenerator& generator_;
    YControl& editor_;
    YValueControlKind kind_;
    YCloseButtonBar closeBar_;
    YAudioImageGraph sampleImage_;
    YAudioImageGraph periodImage_;
    YControl* sampleRatioControl_ = nullptr; // in the analyzer's panel
    YControl* averagingControl_ = nullptr;   // in the analyzer's panel
    YAudioSample& sample_;
    YAudioSample& period_;
    int32_t detectionMode_ = 0;
    YLineGraphVertical positionMark_;
    YAxisRendererPercents percentAxis_;
    ChangeEvent harmonicsChanged_;
    YSignalGeneratorWindowPresetManager presets_;
    YOpenDialogs dialogs_; // the file dialog, closed unanswered when the window goes
    // After the graphs, the axis, the mode and the event they show and
    // report to, so they die first.
    YChild<YPanel> generatorPanel_;
    YChild<YPanel> postProcessorPanel_;
    YChild<YPanel> analyzerPanel_;
    YChild<YSwitcher> detectionModeControl_;
    YChild<YMultiLineEdit> logEdit_;
    YChild<YGraphEditor> sampleEditor_;
    YChild<YGraphEditor> periodEditor_;
};
