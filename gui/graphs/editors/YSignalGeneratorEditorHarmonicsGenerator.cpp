/*
 * Builds the window that edits a generator's harmonics settings: random harmonics, post-processing
 * and the analysis of one period of a sample file. The bound controls edit the generator's fields
 * in place, and their change handlers meet in RegenerateHarmonics, which makes the harmonics,
 * refreshes the log and period graph, renders the table and notifies the owning editor. Changes to
 * analysis settings run AnalyzeSample before that. The detection mode alone is edited through an
 * integer copy, which must be kept in step with the generator. UpdateSampleState shows or hides
 * the analyzer's controls and has to follow whatever may load or clear the sample.
 */
#include "gui/graphs/editors/YSignalGeneratorEditorHarmonicsGenerator.h"

#include <memory>

#include "framework/core/YRandomState.h"
#include "framework/core/YTranslation.h"
#include "framework/dsp/YAudioFile.h"
#include "framework/dsp/YDspEnumNames.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/values/YValueEnum.h"
#include "framework/values/YValueScaleSqr.h"
#include "framework/values/YValueUnitKinds.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/editors/YAudioFileChooser.h"
#include "gui/graphs/editors/YEditorValue.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YDialogBuilding.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSwitcher.h"

namespace
{
using DetectionModeValue = YValueEnum<kHarmonicDetectionModeNames, 2>;

// The help texts are kept untranslated here and go through YTranslate when the panels are built.
const char* const kWindowHelp = "<name>Harmonics generator</name> creates harmonics-based timbres. It can also "
                                "analyze a sample file and extract its harmonics.";
const char* const kGeneratorHelp =
    "<name>Generator</name> creates random harmonics. Touching any parameter changes the harmonics; only the "
    "random seed changes their structure completely.";
const char* const kPostProcessorHelp =
    "<name>Post-processor</name> transforms the harmonics after the generator's and the analyzer's harmonics were "
    "mixed by the sample ratio.";
const char* const kAnalyzerHelp =
    "<name>Sample analyzer</name> is off without a sample. It analyzes one period at a chosen position of the "
    "sample. Only the file path and the analyzed harmonics are stored with the settings, so with a missing file "
    "the last harmonics stay, but their parameters cannot be changed.";

// Builds the content from text first, then changes that same content to carry the icon, so a
// button can show both. The icon is given by name and parsed here.
YContent HarmonicsTextWithIcon(const YString& text, const char* icon)
{
    YContent content = YContent::FromText(text);
    YContentData::ForChange(content).SetStdIcon(ParseStdIconName(icon));
    return content;
}
} // namespace

// The generator and the editor are used by the handlers for as long as the window exists, so both
// must outlive it. Construction never calls RegenerateHarmonics, so opening the window neither
// makes new harmonics nor fires the editor's change event.
YSignalGeneratorEditorHarmonicsGenerator::YSignalGeneratorEditorHarmonicsGenerator(YSignalGenerator& generator,
                                                                                   YControl& editor,
                                                                                   YValueControlKind kind)
    : YWindow(&editor, "SignalGenerator_Harmonics_Generator", YString(), 1), generator_(generator), editor_(editor),
      kind_(kind), sample_(generator.SourceSample), period_(generator.AnalyzedPeriod),
      presets_(generator, YSignalGeneratorPresetPart::HarmonicsGenerator, *this)
{
    percentAxis_.SetRange(-100, 100, 50);
    SetCaption(YTranslate("Harmonics generator"), YCaptionType::Normal);
    SetHelp(YTranslate(kWindowHelp));
    // The controls show fields that belong to the generator, so their state is not saved a second
    // time as sub-control state of this window.
    EditFlags().saveSubControlState = false;
    CreateCloseButtonBar(closeBar_, *this);

    presets_.AddCaptionButtons(*this);

    // The generator panel has four values: two rows of two for the tracker kind, one row of four
    // otherwise. The post-processor's five values need three rows or two.
    const int32_t columns = kind == YValueControlKind::Tracker ? 2 : 4;
    // Two top strips: the post-processor below the generator.
    MakeLayout<YLayoutTop>().Add(BuildGeneratorPanel(columns));
    MakeLayout<YLayoutTop>().Add(BuildPostProcessorPanel(columns));
    // Must come before UpdateSampleState, which dereferences the ratio and averaging controls, the
    // switcher, the log and both graph editors made here.
    BuildSampleAnalyzer();
    UpdateSampleState();
}

YSignalGeneratorEditorHarmonicsGenerator::~YSignalGeneratorEditorHarmonicsGenerator() = default;

// Makes one captioned panel of this window in the given child slot. Caption and help are
// translated, while the identifier is used as it is and so stays the same in every language.
YPanel& YSignalGeneratorEditorHarmonicsGenerator::AddPanel(YChild<YPanel>& child, const char* identifier,
                                                           const char* caption, const char* help)
{
    YPanel& panel = child.Make(*this, identifier, true);
    panel.SetCaption(YTranslate(caption), YCaptionType::Normal);
    panel.SetHelp(YTranslate(help));
    return panel;
}

// Creates a value control of the window's kind that owns its value object; the value in turn edits
// a field of the generator, which is why the handlers copy nothing. The analysis flag selects the
// handler: true for settings the sample analysis depends on, so that it runs again, false where
// generating the harmonics anew is enough. ForwardChange is attached in both cases.
YControl& YSignalGeneratorEditorHarmonicsGenerator::AddValue(YControl& panel, const char* label, const char* identifier,
                                                             std::unique_ptr<YValue> value, bool analysis,
                                                             const char* help)
{
    YControl* control = CreateValueControl(panel, kind_, YContent::FromText(YTranslate(label)), identifier,
                                           YValueBinding::Own(std::move(value)));
    control->SetHelp(YTranslate(help));
    if (analysis)
        control->GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorHarmonicsGenerator::OnAnalysisChanged);
    else
        control->GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorHarmonicsGenerator::OnGeneratorChanged);
    control->GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorHarmonicsGenerator::ForwardChange);
    return *control;
}

YControl& YSignalGeneratorEditorHarmonicsGenerator::BuildGeneratorPanel(int32_t columns)
{
    YPanel& panel = AddPanel(generatorPanel_, "Generator", "Generator", kGeneratorHelp);
    panel.MakeLayout<YLayoutGrid>(columns, 0);
    YSignalGenerator& g = generator_;
    AddValue(panel, "Harmonicity", "Harmonicity", MakeEditorValue<YValuePercents>(g.Harmonicity, -1.0, 1.0, "0.5"),
             false,
             "<name>Harmonicity</name> is the share of natural against disharmonic harmonics: 100% gives octaves "
             "only, 0% all frequencies, below 0% disharmonic ones are preferred.");
    AddValue(panel, "Slope", "Slope", MakeEditorValue<YValuePercents>(g.Slope, -1.0, 1.0, "-0.5"), false,
             "<name>Slope</name> is the level of the higher harmonics against the lower ones: below 0% the timbre "
             "is darker, above 0% brighter.");
    AddValue(panel, "Fullness", "Fullness", MakeEditorValue<YValuePercents>(g.Fullness, 0.0, 1.0, "0.5"), false,
             "<name>Fullness</name> is the number of generated harmonics.");
    AddValue(panel, "Fundamental", "FundamentalMinimum",
             MakeEditorValue<YValuePercents>(g.FundamentalMinimum, 0.0, 1.0, "0.75"), false,
             "<name>Fundamental</name> is the minimum level of the fundamental.");
    // The button has no value behind it; OnNewSeed writes the seed itself. It is placed in a strip
    // at the bottom of the panel rather than in the grid with the values.
    auto& seed = panel.Make<YButton>("NewSeed", HarmonicsTextWithIcon(YTranslate("Random seed"), "randomize"));
    seed.SetHelp(YTranslate("<name>Random seed</name> creates a new series of harmonics."));
    seed.GetPressEvent().AddHandler(this, &YSignalGeneratorEditorHarmonicsGenerator::OnNewSeed);
    panel.MakeLayout<YLayoutBottom>().Add(seed);
    return panel;
}

YControl& YSignalGeneratorEditorHarmonicsGenerator::BuildPostProcessorPanel(int32_t columns)
{
    YPanel& panel = AddPanel(postProcessorPanel_, "PostProcessor", "Post-processor", kPostProcessorHelp);
    panel.MakeLayout<YLayoutGrid>(columns, 0);
    YSignalGenerator& g = generator_;
    AddValue(panel, "Sharpen", "Sharpen", MakeEditorValue<YValuePercents>(g.Sharpen, -1.0, 1.0, "0"), false,
             "<name>Sharpen</name> works as a soft compressor or expander of the harmonics.");
    AddValue(panel, "Noise", "Noise", MakeEditorValue<YValuePercents>(g.Noise, 0.0, 1.0, "0"), false,
             "<name>Noise</name> adds noise to the timbre.");
    AddValue(panel, "Clean", "Clean", MakeEditorValue<YValuePercents>(g.Clean, 0.0, 1.0, "0"), false,
             "<name>Clean</name> is the threshold of a gate on the harmonics.");
    AddValue(panel, "Compress", "Compress", MakeEditorValue<YValuePercents>(g.Compress, 0.0, 1.0, "0"), false,
             "<name>Compress</name> gives the harmonics a smaller dynamic range.");
    AddValue(panel, "Harmonize", "Harmonize", MakeEditorValue<YValuePercents>(g.Harmonize, 0.0, 1.0, "0"), false,
             "<name>Harmonize</name> adds higher harmonics made from the existing ones.");
    return panel;
}

// Gives the sample and the period graph the same small caption style and minimum size. Graphs,
// axis and options are added by BuildSampleAnalyzer once both editors exist.
YGraphEditor& YSignalGeneratorEditorHarmonicsGenerator::AddSampleGraphEditor(YChild<YGraphEditor>& child,
                                                                             YControl& panel, const char* identifier,
                                                                             const char* caption, const char* help)
{
    YGraphEditor& editor = child.Make(panel, identifier);
    editor.SetCaption(YTranslate(caption), YCaptionType::Small);
    editor.SetHelp(YTranslate(help));
    editor.SetMinimalClientSize(YSize{kGraphWidth, kGraphHeight});
    return editor;
}

// Builds the panel that fills the space left by the two top strips. Controls that depend on a
// sample are made in any case and only hidden later by UpdateSampleState, so the other methods can
// use them without testing for null.
void YSignalGeneratorEditorHarmonicsGenerator::BuildSampleAnalyzer()
{
    YPanel& panel = AddPanel(analyzerPanel_, "SampleAnalyzer", "Sample analyzer", kAnalyzerHelp);
    SetClientControl(&panel);
    panel.MakeLayout<YLayoutGrid>(6, 0);
    YSignalGenerator& g = generator_;
    // Not an analysis setting: the ratio only mixes harmonics already extracted, so changing it
    // does not analyze the sample again. The control is remembered because its visibility follows
    // a different rule from the other analyzer controls.
    sampleRatioControl_ = &AddValue(
        panel, "Sample ratio", "SampleRatio", MakeEditorValue<YValuePercents>(g.SampleRatio, 0.0, 1.0, "1"), false,
        "<name>Sample ratio</name> mixes the analyzed harmonics in: 0% turns the analyzer off, "
        "100% the generator.");
    // The field holds the number of periods, from 1 to 256; the wrapping scale only changes how
    // the control's travel maps to that range. This is an analysis setting, so each change
    // extracts the harmonics again.
    averagingControl_ = &AddValue(
        panel, "Averaging", "SampleAveraging",
        std::make_unique<YValueScaleSqr>(MakeEditorValue<YValueDouble>(g.SampleAveraging, 1.0, 256.0, "1", "{0.1}x")),
        true, "<name>Averaging</name> is the number of periods the extraction averages.");
    // The switcher's value works on an int, while the generator holds an enum, so it is bound to
    // this copy. OnDetectionModeChanged writes the copy back, and code that changes the
    // generator's mode from elsewhere must refresh the copy, or the switcher shows the old mode.
    detectionMode_ = int32_t(g.DetectionMode);
    auto mode = std::make_unique<DetectionModeValue>(YValueLink<int>::Over(detectionMode_));
    auto& switcher = detectionModeControl_.Make(panel, "DetectionMode", YValueBinding::Own(std::move(mode)), true);
    switcher.SetHelp(YTranslate("<name>Detection mode</name> chooses how a period is resampled: \"Quick\" costs the "
                                "least processing and is the least accurate; the other modes cost about the same "
                                "and differ in the accuracy of the harmonics."));
    switcher.GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorHarmonicsGenerator::OnDetectionModeChanged);
    switcher.GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorHarmonicsGenerator::ForwardChange);
    CreateLabelledControl(panel, YContent::FromText(YTranslate("Detection mode")), switcher);

    auto& file = panel.Make<YButton>("File", YContent::FromText(YTranslate("Load file")));
    file.SetHelp(YTranslate("<name>Load file</name> chooses the sample file to analyze."));
    file.GetPressEvent().AddHandler(this, &YSignalGeneratorEditorHarmonicsGenerator::OnLoadFile);
    panel.MakeLayout<YLayoutTop>().Add(file);

    logEdit_.Make(panel, "Log", YString(), false);
    logEdit_->SetControlType(YControlType::Panel);
    logEdit_->SetReadOnly(true);
    logEdit_->SetMinimalLines(2);
    logEdit_->SetLayoutRatio(YPoint{logEdit_->GetLayoutRatio().x, 0});
    panel.MakeLayout<YLayoutBottom>().Add(*logEdit_);

    AddSampleGraphEditor(sampleEditor_, panel, "Sample", "Sample",
                         "<name>Sample</name> shows the analyzed sample and the position mark, "
                         "which can be dragged to choose the analyzed position.");
    // The mark edits the generator's sample position directly, so dragging it needs no copying
    // back. The handler is attached after the value is set, because it leads to
    // RegenerateHarmonics, which uses the period editor that is made only further down.
    positionMark_.SetValue(&generator_.SamplePosition);
    positionMark_.SetColorIndex(YStdColor::Red);
    positionMark_.OnChange().AddHandler(this, &YSignalGeneratorEditorHarmonicsGenerator::OnAnalysisChanged);
    sampleEditor_->AddGraph(positionMark_, true);
    sampleEditor_->AddGraph(sampleImage_, true);
    // Reads the file only when the generator does not already hold a sample, so reopening the
    // window normally costs no file access. UpdateSampleState, called at the end of the
    // constructor, gives the sample to its graph.
    if (sample_.GetChannelCount() < 1 || sample_.IsEmpty())
        ReloadSample();
    AddSampleGraphEditor(periodEditor_, panel, "SamplePeriod", "Period",
                         "<name>Period</name> shows one period of the analyzed signal.");
    periodEditor_->AddGraph(periodImage_, true);
    // SetOptions replaces the whole set of options, so each editor's own zoom settings are copied
    // in first. They are overwritten on each pass, which keeps the sample editor's zoom from
    // reaching the period editor.
    YGraphEditorOptions options;
    options.labelsBottom = false;
    for (YGraphEditor* graphs : {sampleEditor_.Get(), periodEditor_.Get()})
    {
        // The graphs run from -1 to 1 while the axis is labelled from -100 to 100, so an amplitude
        // of 0.5 lies at the 50 mark.
        graphs->SetLeftRenderer(&percentAxis_);
        graphs->SetRangeY(-1.0, 1.0);
        options.zoomX = graphs->GetOptions().zoomX;
        options.zoomY = graphs->GetOptions().zoomY;
        graphs->SetOptions(options);
    }
    YLayoutHorizontal& graphs = panel.MakeLayout<YLayoutHorizontal>();
    graphs.Add(*sampleEditor_);
    graphs.Add(*periodEditor_);
}

void YSignalGeneratorEditorHarmonicsGenerator::OnGeneratorChanged(const YOnNotifyParams& /*params*/)
{
    RegenerateHarmonics();
}

void YSignalGeneratorEditorHarmonicsGenerator::OnNewSeed(const YOnClickParams& /*params*/)
{
    generator_.Seed = g_RandomState64.Next();
    RegenerateHarmonics();
}

// Runs the analysis before the harmonics are generated, so that the new mix is made from the new
// extraction and not from the previous one.
void YSignalGeneratorEditorHarmonicsGenerator::OnAnalysisChanged(const YOnNotifyParams& /*params*/)
{
    generator_.AnalyzeSample();
    RegenerateHarmonics();
}

void YSignalGeneratorEditorHarmonicsGenerator::OnDetectionModeChanged(const YOnNotifyParams& params)
{
    // The mode has to reach the generator before the analysis starts, otherwise the sample would
    // be analyzed with the previous mode.
    generator_.DetectionMode = YSignalGenerator::YHarmonicDetectionMode(detectionMode_);
    OnAnalysisChanged(params);
}

// The common end of every change in this window. The order matters: the message and the period are
// shown after the generator has run, the table is rendered from the new harmonics, and the editor
// is redrawn and fires its change event last, so its listeners find the finished table. It needs
// the log and the period editor to exist.
void YSignalGeneratorEditorHarmonicsGenerator::RegenerateHarmonics()
{
    generator_.GenerateHarmonics();
    logEdit_->SetText(generator_.AnalysisMessage);
    periodImage_.SetSource(&period_);
    periodEditor_->Invalidate();
    generator_.UpdateTable();
    editor_.Invalidate();
    editor_.ExecuteOnChange();
}

// Decides what the analyzer panel shows. For example, when the file is missing but the generator
// still has analyzed harmonics, loaded is false and SampleAvailable is true: the sample ratio
// stays visible, while averaging, detection mode, log and graphs are hidden. With neither, the
// ratio is hidden too and only the load button remains.
void YSignalGeneratorEditorHarmonicsGenerator::UpdateSampleState()
{
    const bool loaded = sample_.GetChannelCount() >= 1 && !sample_.IsEmpty();
    sampleRatioControl_->SetVisible(loaded || generator_.SampleAvailable);
    for (YControl* control : {static_cast<YControl*>(sampleEditor_.Get()), static_cast<YControl*>(periodEditor_.Get()),
                              static_cast<YControl*>(logEdit_.Get())})
        control->EditFlags().visible = loaded;
    averagingControl_->SetVisible(loaded);
    detectionModeControl_->SetVisible(loaded);
    if (loaded)
    {
        // The images get a source only when there is data to draw; the period is tested separately
        // because a loaded sample may not have an analyzed period yet.
        sampleImage_.SetSource(&sample_);
        if (period_.GetChannelCount() >= 1 && !period_.IsEmpty())
            periodImage_.SetSource(&period_);
    }
    // The visibility has changed above, so the controls are arranged again before the window is
    // redrawn.
    PerformLayout();
    Update();
}

// A path that is refused or a file that cannot be read leaves the sample empty and is not
// reported; the stored path is kept. Callers must run UpdateSampleState afterwards, since the
// visible controls depend on whether a sample was loaded.
void YSignalGeneratorEditorHarmonicsGenerator::ReloadSample()
{
    // The sample shown is always the stored path's, or none (the readers
    // clear it first too).
    sample_.Clear();
    if (generator_.SampleFilePath.IsEmpty())
        return;
    try
    {
        // The path comes from settings, a preset or the clipboard.
        CheckAudioFilePath(generator_.SampleFilePath);
        LoadAudioFile(sample_, generator_.SampleFilePath);
    }
    catch (const YException&)
    {
    }
}

// The call returns before the user has chosen, so both lambdas run later and work through this
// window; the dialog is kept in dialogs_. The first takes over a file that was read successfully,
// the second adjusts the controls.
void YSignalGeneratorEditorHarmonicsGenerator::OnLoadFile(const YOnClickParams& /*params*/)
{
    // The file is read aside: one that fails leaves the sample and the path as they were.
    const auto take = [this](const YString& path, YAudioSample& loaded)
    {
        // Sample and path are replaced together, so the path stored with the settings always names
        // the sample that is shown.
        sample_.CopyFrom(loaded);
        generator_.SampleFilePath = path;
        sampleImage_.SetSource(&sample_);
        sampleEditor_->Invalidate();
        RegenerateHarmonics();
    };
    dialogs_.Add(UseChosenAudioFileNoWait(*this, YTranslate("Analyse audio file"), YEmptyAudioFile::Refused, take,
                                          [this](YAudioFileChoice choice)
                                          {
                                              // Cancelling changes nothing, so the layout is left
                                              // alone. After a failed file the update finds the
                                              // old sample and arrives at the same visibility as
                                              // before.
                                              if (choice != YAudioFileChoice::Cancelled)
                                                  UpdateSampleState();
                                          }));
}

// A preset may bring another detection mode and another file path, so the copy is refreshed and
// the file read before anything is shown. UpdateSampleState comes after ReloadSample because it
// tests the sample that was just loaded or cleared.
void YSignalGeneratorEditorHarmonicsGenerator::ShowLoadedPreset()
{
    detectionMode_ = int32_t(generator_.DetectionMode);
    ReloadSample();
    RegenerateHarmonics();
    UpdateSampleState();
    Update();
}

// Unlike after a preset, the file is not read again and the sample already in memory stays in use.
// The detection mode is copied anew so the switcher shows the generator's current one, and
// RegenerateHarmonics then brings harmonics, table and editor up to date.
void YSignalGeneratorEditorHarmonicsGenerator::ShowRandomSettings()
{
    detectionMode_ = int32_t(generator_.DetectionMode);
    UpdateSampleState();
    RegenerateHarmonics();
    Update();
}
