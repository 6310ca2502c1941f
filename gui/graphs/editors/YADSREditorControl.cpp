/*
 * Edits one ADSR through a table of field descriptions: each row becomes a YValue over the ADSR's
 * own field, and the value controls on two panels bind to those values. A change thus reaches the
 * ADSR directly, and the handlers notify listeners and call the ADSR's Update. Repaint is the way
 * back: it reads the ADSR, picks the panel, sets the button states and hands the graphs their
 * envelopes. The preview graphs draw scaled copies taken under the ADSR's lock, while the attack
 * and release stages are edited in the ADSR's envelopes with that same lock.
 */
#include "gui/graphs/editors/YADSREditorControl.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "framework/core/YTranslation.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/platform/LockGuard.h"
#include "framework/values/YValueFrequency.h"
#include "framework/values/YValueScaleSqr.h"
#include "framework/values/YValueUnitKinds.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YEditorPresets.h"
#include "gui/control/YPresetServices.h"
#include "gui/control/YWindow.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/control/layout/YLayoutSwitch.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/editors/YADSRTremoloShapeSettings.h"
#include "gui/graphs/editors/YEnvelopeGraphMenu.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YControlValue.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSelector.h"
#include "gui/widgets/YSpacer.h"
#include "gui/widgets/YStatic.h"

namespace
{
constexpr int32_t kGraphMinimalWidth = 250;
constexpr int32_t kGraphMinimalHeight = 100;
constexpr int32_t kGridColumns = 7;
constexpr int32_t kCustomColumns = 5;
// In seconds; ADSRDisplaySpan multiplies it by the sample rate.
constexpr double kShortestSpan = 0.3;

// Chooses the YValue class that wraps the field in MakeADSRValue.
enum class ADSRValueKind
{
    Time,
    Volume,
    Percents,
    FrequencyLog,
};
// Chooses the wrapper put around that value, if it gets one.
enum class ADSRScale
{
    Direct,
    Power4,
    Square,
};

// One editable number of an ADSR. The field is a member pointer, so the same row serves whichever
// ADSR is edited and both sides of a copy. The name is the key for ValueNamed and also the
// identifier of the controls bound to the value.
struct ADSRValueSpec
{
    const char* name;
    double YADSR::*field;
    ADSRValueKind kind;
    double minimum;
    double maximum;
    double defaultValue;
    ADSRScale scale;
};

// The rows feed both the constructor's values and CopyADSRSettings, so a number left out here
// would be neither editable nor copied. The first row is also what ValueNamed falls back to.
constexpr ADSRValueSpec kADSRValues[] = {
    {"Delay", &YADSR::Delay, ADSRValueKind::Time, 0.0, 10.0, 0.0, ADSRScale::Power4},
    {"Attack", &YADSR::Attack, ADSRValueKind::Time, 0.0, 10.0, 0.01, ADSRScale::Power4},
    {"Hold", &YADSR::Hold, ADSRValueKind::Time, 0.0, 10.0, 0.0, ADSRScale::Power4},
    {"Decay", &YADSR::Decay, ADSRValueKind::Time, 0.0, 10.0, 0.01, ADSRScale::Power4},
    {"Release", &YADSR::Release, ADSRValueKind::Time, 0.0, 10.0, 0.05, ADSRScale::Power4},
    {"TremoloFadeIn", &YADSR::TremoloFadeIn, ADSRValueKind::Time, 0.0, 10.0, 0.0, ADSRScale::Power4},
    {"Sustain", &YADSR::Sustain, ADSRValueKind::Volume, 0.0, 1.0, 0.5, ADSRScale::Direct},
    {"HoldLevel", &YADSR::HoldLevel, ADSRValueKind::Volume, 0.0, 1.0, 1.0, ADSRScale::Direct},
    {"AttackShape", &YADSR::AttackShape, ADSRValueKind::Percents, -1.0, 1.0, 0.0, ADSRScale::Direct},
    {"DecayShape", &YADSR::DecayShape, ADSRValueKind::Percents, -1.0, 1.0, 0.0, ADSRScale::Direct},
    {"ReleaseShape", &YADSR::ReleaseShape, ADSRValueKind::Percents, -1.0, 1.0, 0.0, ADSRScale::Direct},
    {"Smoothing", &YADSR::Smoothing, ADSRValueKind::Percents, 0.0, 1.0, 0.0, ADSRScale::Direct},
    {"TremoloRate", &YADSR::TremoloRate, ADSRValueKind::FrequencyLog, -2.0, 2.0, 0.7781512503836436, ADSRScale::Direct},
    {"Tremolo", &YADSR::Tremolo, ADSRValueKind::Percents, 0.0, 1.0, 0.0, ADSRScale::Square},
};

// The value links to the field itself, so an edit needs no copying back, and the ADSR that holds
// the field must outlive the value.
template <class V>
std::unique_ptr<YValue> MakeADSRNumber(double& field, const ADSRValueSpec& spec)
{
    auto value = std::make_unique<V>(YValueLink<double>::Over(field), spec.minimum, spec.maximum);
    value->SetDefaultValue(spec.defaultValue);
    return value;
}

// Builds the number for the kind first, then hands it to a scale wrapper that owns it. Attack, for
// instance, becomes a YValueTimeMS inside a YValueScalePower<4>, while Sustain is returned as a
// bare YValueVolume.
std::unique_ptr<YValue> MakeADSRValue(YADSR& adsr, const ADSRValueSpec& spec)
{
    double& field = adsr.*spec.field;
    std::unique_ptr<YValue> value;
    switch (spec.kind)
    {
    case ADSRValueKind::Time:
        value = MakeADSRNumber<YValueTimeMS>(field, spec);
        break;
    case ADSRValueKind::Volume:
        value = MakeADSRNumber<YValueVolume>(field, spec);
        break;
    case ADSRValueKind::Percents:
        value = MakeADSRNumber<YValuePercents>(field, spec);
        break;
    case ADSRValueKind::FrequencyLog:
        value = MakeADSRNumber<YValueFrequencyLog>(field, spec);
        break;
    }
    switch (spec.scale)
    {
    case ADSRScale::Power4:
        return std::make_unique<YValueScalePower<4>>(std::move(value));
    case ADSRScale::Square:
        return std::make_unique<YValueScaleSqr>(std::move(value));
    case ADSRScale::Direct:
        break;
    }
    return value;
}

// The settings an editor's own ADSR takes from the one it copies. Blocks may
// write the values of the one copied (automation): they are read as written.
void CopyADSRSettings(YADSR& to, YADSR& from)
{
    // The relaxed loads read each double whole while another thread writes it, but set no order
    // between the fields. The source is not const because atomic_ref<double> needs a mutable
    // double.
    for (const ADSRValueSpec& spec : kADSRValues)
        to.*spec.field = std::atomic_ref<double>(from.*spec.field).load(std::memory_order_relaxed);
    to.TempoSync = from.TempoSync;
    to.CustomShape = from.CustomShape;
    to.EnvelopeAttack = from.EnvelopeAttack;
    to.EnvelopeRelease = from.EnvelopeRelease;
    to.ImmediateRelease = from.ImmediateRelease;
    to.TremoloInDecayStage = from.TremoloInDecayStage;
    to.TremoloInReleaseStage = from.TremoloInReleaseStage;
    to.TremoloRandomPhase = from.TremoloRandomPhase;
    to.sampleRate = from.sampleRate;
    to.GetTremoloShape().CopyFrom(from.GetTremoloShape());
}

YContent TextWithIcon(const YString& text, const char* icon)
{
    YContent content = YContent::FromText(text);
    YContentData::ForChange(content).SetStdIcon(ParseStdIconName(icon));
    return content;
}

YStatic& MakeColumnCaption(YControl& panel, const char* text)
{
    return panel.Make<YStatic>(YString(), YContent::FromText(YTranslate(text)), false);
}

YGraphEditor& MakeStageGraphEditor(YControl& panel, const char* identifier)
{
    auto& editor = panel.Make<YGraphEditor>(identifier);
    editor.SetMinimalClientSize(YSize{kGraphMinimalWidth, kGraphMinimalHeight});
    panel.SetClientControl(&editor);
    return editor;
}
} // namespace

double ADSRDisplaySpan(double lastX, double sampleRate) noexcept
{
    // The floor of 1 keeps the span above zero, since callers divide by it. At a rate of 48000, a
    // lastX of 10000 gives 14400, 20000 gives 48000, and 60000 stays 60000.
    const double rate = std::max(1.0, sampleRate);
    if (lastX <= kShortestSpan * rate)
        return kShortestSpan * rate;
    if (lastX <= rate)
        return rate;
    return lastX;
}

void ScaleADSREnvelopeForDisplay(YEnvelope& envelope, double sampleRate, YGraphEditor* editor)
{
    const double rate = std::max(1.0, sampleRate);
    const double span = ADSRDisplaySpan(envelope.MaxX, rate);
    envelope.MinX /= span;
    envelope.MaxX /= span;
    for (int32_t i = 0; i < envelope.points.Count(); ++i)
        envelope.points[i].x /= span;
    // An envelope shorter than its span still fills the whole 0 to 1 range: 10000 samples over a
    // span of 14400 end at about 0.69, and MaxX is raised to 1.
    envelope.MaxX = std::max(envelope.MaxX, 1.0);
    if (!editor)
        return;
    editor->Invalidate();
    // The range is in seconds, 14400 / 48000 = 0.3 in the example above; the label formatter turns
    // it into milliseconds.
    editor->SetRangeX(0.0, span / rate);
    editor->SetLabelTexts(FormatMillisecondsLabel, FormatPercentLabel, FormatPercentLabel);
}

// The order of the steps matters. The ADSR is settled first, because the values point into it; the
// values come before the panels, because AddValueControl looks them up; and Repaint comes last,
// because it uses the panels, the selector and both graph editors. A Knob kind is replaced by
// ValueButton for all controls of the editor.
YADSREditorControl::YADSREditorControl(YControl* parent, const YString& identifier, YEditLink<YADSR> link,
                                       YValueControlKind kind, YControl* captionHost)
    : YControlContainer(parent, identifier), adsr_(&link.Resolve(own_)),
      kind_(kind == YValueControlKind::Knob ? YValueControlKind::ValueButton : kind)
{
    // For a copy, the edits go to own_, so it takes over the settings before the values are built
    // and Update runs on the complete set.
    if (link.IsCopy() && link.GetObject())
    {
        CopyADSRSettings(own_, *link.GetObject());
        own_.Update();
    }
    for (const ADSRValueSpec& spec : kADSRValues)
    {
        // Both vectors grow together: the name at an index belongs to the value at the same index.
        values_.push_back(MakeADSRValue(*adsr_, spec));
        valueNames_.push_back(spec.name);
    }
    previewGraph_.CreateOwnEnvelope();
    previewGraph_.SetMenuOpener(&OpenEnvelopeGraphMenu);
    customGraph_.SetMenuOpener(&OpenEnvelopeGraphMenu);
    customPreview_ = YEnvelope();
    SetCaption(YTranslate("ADSR"), GetCaptionType());
    // Both the service and its result can be empty; presets_ is then null, and later uses test it.
    if (const auto find = CurrentPresetServices().adsrPresets)
        presets_ = find(*adsr_);
    if (presets_)
    {
        presets_->AddCaptionButtons(*this);
        presets_->OnLoaded.AddHandler(this, &YADSREditorControl::OnPresetLoaded);
    }

    YControl& host = captionHost ? *captionHost : *this;
    // The button shares customShapeState_ with the editor: ApplyCustomShape reads the byte after a
    // click, and Repaint writes it from the ADSR.
    auto custom = std::make_unique<YCaptionButton>("CustomShape", ParseStdIconName("graph"), true, &customShapeState_);
    custom->caption = YTranslate("Custom shape");
    custom->toolTip = YTranslate("<name><img icon=graph> Custom shape button</name> enables custom shape mode, in "
                                 "which the attack and release stages are drawn as envelopes.");
    custom->clickEvent.AddHandler(this, &YADSREditorControl::OnCustomShape);
    // The plain pointer is taken before the move, which hands the button over to the host and
    // leaves the unique_ptr empty.
    customShapeButton_ = custom.get();
    host.AddCaptionButton(std::move(custom));
    auto immediate = std::make_unique<YCaptionButton>("ImmediateRelease", YStdIcon(-1), true, &immediateReleaseState_);
    immediate->caption = YTranslate("Immediate release");
    immediate->toolTip = YTranslate("<name>Immediate release button</name> activates the immediate release mode: a "
                                    "released note starts its release stage at once.");
    immediate->clickEvent.AddHandler(this, &YADSREditorControl::OnImmediateRelease);
    immediateReleaseButton_ = immediate.get();
    host.AddCaptionButton(std::move(immediate));

    panels_ = &MakeLayout<YLayoutSwitch>();
    normalPanel_ = &Make<YPanel>("EditorNormal", false);
    customPanel_ = &Make<YPanel>("EditorCustom", false);
    panels_->Add(*normalPanel_);
    panels_->Add(*customPanel_);
    BuildNormalPanel();
    BuildCustomPanel();
    Repaint();
}

YADSREditorControl::~YADSREditorControl()
{
    // Another editor may have taken the slot since, and its entry must stay.
    if (slot_ && *slot_ == this)
        *slot_ = nullptr;
    // The settings window was built with references to this editor and the ADSR, so it goes while
    // both still exist.
    tremoloSettings_.reset();
    // The graph editors are children and outlive the graphs otherwise.
    if (previewEditor_)
        previewEditor_->RemoveGraph(previewGraph_);
    // The link is empty if the graph editor was deleted earlier; there is then nothing to detach
    // from.
    if (customEditor_)
        customEditor_->RemoveGraph(customGraph_);
}

// Compares the texts, not the pointers. An unknown name yields the first value, Delay, so the
// names used by the panels must match the table exactly.
YValue& YADSREditorControl::ValueNamed(const char* name) const
{
    for (size_t i = 0; i < valueNames_.size(); ++i)
        if (YString(valueNames_[i]) == YString(name))
            return *values_[i];
    return *values_.front();
}

// Creates a control bound to the named value, with a caption or bare. Names such as Attack appear
// on both panels; their controls share one YValue, and refreshed_ lets Repaint bring both up to
// date whichever of them was used.
YControl& YADSREditorControl::AddValueControl(YControl& panel, const char* name, bool labelled)
{
    YControl* control = labelled ? CreateValueControl(panel, kind_, YContent::FromText(YTranslate(name)), name,
                                                      YValueBinding::To(ValueNamed(name)))
                                 : CreateValueControlBare(panel, kind_, name, YValueBinding::To(ValueNamed(name)));
    control->GetChangeEvent().AddHandler(this, &YADSREditorControl::OnValueChanged);
    if (auto* value = dynamic_cast<YControlValue*>(control))
        refreshed_.push_back(value);
    return *control;
}

void YADSREditorControl::BuildNormalPanel()
{
    YControl& panel = *normalPanel_;
    previewEditor_ = &MakeStageGraphEditor(panel, "ADSRGraphView");
    YGraphEditorOptions options = previewEditor_->GetOptions();
    options.zoomX = options.zoomY = options.labelsLeft = options.frameLines = false;
    previewEditor_->SetOptions(options);
    previewEditor_->SetControlType(YControlType::NoBackground);
    // The preview is a computed copy, so drawing in it could not change the ADSR.
    previewGraph_.SetEditable(false);
    previewEditor_->AddGraph(previewGraph_, false);

    YLayoutBottom& column = panel.MakeLayout<YLayoutBottom>();
    YControl& grid = panel.Make<YPanel>("Values", false);
    column.Add(grid);
    // The cells are filled row by row in the order of the Add calls, so every row below must
    // supply exactly seven, with spacers for its gaps. One cell too few would shift all later
    // controls into the wrong columns.
    YLayoutGrid& cells = grid.MakeLayout<YLayoutGrid>(kGridColumns, 0);
    auto empty = [&] { cells.Add(grid.Make<YSpacer>(YString(), YSize{0, 0})); };
    for (const char* caption : {"Delay", "Attack", "Hold", "Decay", "Sustain"})
        cells.Add(MakeColumnCaption(grid, caption));
    YControl& tremoloCaption = grid.Make<YPanel>("TremoloCaption", false);
    YLayoutGrid& tremoloCells = tremoloCaption.MakeLayout<YLayoutGrid>(2, 1);
    tremoloCells.Add(MakeColumnCaption(tremoloCaption, "Tremolo"));
    YButton& settings = tremoloCaption.Make<YButton>("TremoloSettings", TextWithIcon(YString(), "settings"));
    settings.SetHelp(YTranslate("<name><img icon=settings> Settings button</name> displays additional tremolo "
                                "settings, containing tremolo behaviour and shape."));
    settings.GetLeftClickEvent().AddHandler(this, &YADSREditorControl::OnTremoloSettings);
    settings.generateDocEvent.AddHandler(this, &YADSREditorControl::OnTremoloSettingsDoc);
    tremoloCells.Add(settings);
    // The tremolo caption with its settings button counts as a single cell, the sixth of the
    // caption row.
    cells.Add(tremoloCaption);
    cells.Add(MakeColumnCaption(grid, "Release"));
    for (const char* name : {"Delay", "Attack", "Hold", "Decay", "Sustain", "Tremolo", "Release"})
        cells.Add(AddValueControl(grid, name, false));
    // The third row starts with the caption for the Smoothing control below it. The others sit
    // under their stage: AttackShape under Attack, HoldLevel under Hold, DecayShape under Decay,
    // nothing under Sustain, then TremoloRate and ReleaseShape.
    cells.Add(MakeColumnCaption(grid, "Smoothness"));
    for (const char* name : {"AttackShape", "HoldLevel", "DecayShape"})
        cells.Add(AddValueControl(grid, name, false));
    empty();
    for (const char* name : {"TremoloRate", "ReleaseShape"})
        cells.Add(AddValueControl(grid, name, false));
    cells.Add(AddValueControl(grid, "Smoothing", false));
    // Four spacers skip Attack to Sustain, so that TremoloFadeIn lands in the tremolo column; the
    // last one fills up the row.
    for (int i = 0; i < 4; ++i)
        empty();
    cells.Add(AddValueControl(grid, "TremoloFadeIn", false));
    empty();
}

void YADSREditorControl::BuildCustomPanel()
{
    YControl& panel = *customPanel_;
    YLayoutTop& column = panel.MakeLayout<YLayoutTop>();
    YControl& row = panel.Make<YPanel>("Controls", false);
    column.Add(row);
    row.MakeLayout<YLayoutGrid>(kCustomColumns, 0);
    // These controls carry their own captions, as this panel has no caption row.
    AddValueControl(row, "Attack", true);
    AddValueControl(row, "Release", true);
    YButton& tremolo = row.Make<YButton>("Tremolo", TextWithIcon(YTranslate("Tremolo"), "settings"));
    tremolo.SetHelp(YTranslate("<name><img icon=settings> Tremolo button</name> displays additional tremolo "
                               "settings, containing tremolo behaviour and shape."));
    tremolo.GetLeftClickEvent().AddHandler(this, &YADSREditorControl::OnTremoloSettings);
    row.GetLayout(0)->Add(tremolo);
    selector_ = &row.Make<YSelector>("Selector", YValueBinding());
    // Repaint casts the selected index to Stage, so a new or moved item needs the same change in
    // the enum.
    for (const char* item : {"Preview", "Attack", "Release"})
        selector_->AddItem(YContent::FromText(YTranslate(item)));
    selector_->SetHelp(YTranslate("<name>Selector</name> lets you select current part of the custom envelope."));
    selector_->GetChangeEvent().AddHandler(this, &YADSREditorControl::OnSelectorChanged);
    row.GetLayout(0)->Add(*selector_);

    customEditor_ = &MakeStageGraphEditor(panel, "ADSRCustomEnvelope");
    customEditor_->SetHelp(YTranslate("<name>Envelope graph</name> contains the preview/attack/release stages. Use "
                                      "this to edit your custom ADSR envelope."));
    customEditor_->AddGraph(customGraph_, false);
    // Edits drawn in the graph bypass the value controls and are reported through this event
    // instead.
    customGraph_.GetNotifyEvent().AddHandler(this, &YADSREditorControl::OnCustomGraphChanged);
}

// Tells both audiences: the listeners of the control's change event, and those of OnChange,
// through which the ADSR's parameters learn of the edit.
void YADSREditorControl::NotifyEdited()
{
    ExecuteOnChange();
    OnChange.CallHandlers(MakeNotifyParams(this));
}

void YADSREditorControl::OnValueChanged(const YOnNotifyParams&)
{
    NotifyEdited();
    adsr_->Update();
    // Comes after the ADSR's Update, because the preview is copied from the ADSR's stage envelope.
    Repaint();
}

void YADSREditorControl::ApplyCustomShape()
{
    {
        // The lock covers just the write to the flag. It is released before Update and the
        // handlers run, so they do not start with it held.
        LockGuardOptional lock(adsr_->lock);
        const bool on = customShapeState_ != 0;
        if (adsr_->CustomShape != on)
            adsr_->CustomShape = on;
    }
    adsr_->Update();
    NotifyEdited();
    // Switches the panel and the graphs to the new mode; the Update after it is the control's own,
    // not the ADSR's.
    Repaint();
    Update();
}

void YADSREditorControl::OnCustomShape(const YOnItemParams<YCaptionButton*>&)
{
    ApplyCustomShape();
}

void YADSREditorControl::SelectStage(Stage stage)
{
    // The selector's items are in the order of the stages.
    selector_->SetSelected(YIntLink::Value(int32_t(stage)), false);
    // Raises the change event by hand, so this takes the same path as a pick by the user:
    // OnSelectorChanged, ApplyCustomShape, Repaint.
    selector_->ExecuteOnChange();
}

void YADSREditorControl::OnSelectorChanged(const YOnNotifyParams&)
{
    // A pick leaves the shape flag as it was. What counts here is the Repaint inside, which reads
    // the selector and gives the graph the chosen stage; listeners are notified as well.
    ApplyCustomShape();
}

void YADSREditorControl::OnImmediateRelease(const YOnItemParams<YCaptionButton*>&)
{
    {
        LockGuardOptional lock(adsr_->lock);
        adsr_->ImmediateRelease = immediateReleaseState_ != 0;
    }
    adsr_->Update();
    NotifyEdited();
}

void YADSREditorControl::OnCustomGraphChanged(const YOnNotifyParams&)
{
    NotifyEdited();
    adsr_->Update();
    // Redrawing is enough: the graph has edited the ADSR's envelope in place, and a full Repaint
    // would set the data of the very graph that is now notifying.
    Invalidate();
}

void YADSREditorControl::OnPresetLoaded(const YOnNotifyParams&)
{
    NotifyEdited();
    // A preset can change the shape mode as well as the numbers, so the panel, the button states
    // and the graphs are all read anew.
    Repaint();
    Update();
}

void YADSREditorControl::OnTremoloSettings(const YOnClickParams&)
{
    // Destroys an open window before the next one is built. The assignment alone would construct
    // the new window first, and both would exist for a moment.
    tremoloSettings_.reset();
    tremoloSettings_ = std::make_unique<YADSRTremoloShapeSettings>(*this, *adsr_, kind_);
    // The call does not wait for the window to close, so the member keeps the window alive after
    // this handler returns.
    tremoloSettings_->ShowModalNoWait(this);
}

void YADSREditorControl::OnTremoloSettingsDoc(const YOnItemParams<YDocumentationContext*>& params)
{
    // A local window leaves one that the user has open in tremoloSettings_ untouched.
    YADSRTremoloShapeSettings settings(*this, *adsr_, kind_);
    settings.GenerateDoc(*params.item, YString(), -1);
}

void YADSREditorControl::CopyStageEnvelope(YEnvelope& target, YGraphEditor& editor)
{
    {
        LockGuardOptional lock(adsr_->lock);
        target = adsr_->GetStageEnvelope();
    }
    // The scaling works on the copy, so it needs no lock and leaves the ADSR's envelope in
    // samples.
    ScaleADSREnvelopeForDisplay(target, adsr_->sampleRate, &editor);
}

void YADSREditorControl::UpdatePosition()
{
    if (presets_)
        presets_->UpdatePresetsButtonCaption();
    immediateReleaseState_ = adsr_->ImmediateRelease ? 1 : 0;
    YControlContainer::UpdatePosition();
    Repaint();
}

void YADSREditorControl::Repaint()
{
    Invalidate();
    // The ADSR decides, not the buttons. A click handler must therefore store its state in the
    // ADSR before it calls Repaint, or the click would be undone here.
    customShapeState_ = adsr_->CustomShape ? 1 : 0;
    immediateReleaseState_ = adsr_->ImmediateRelease ? 1 : 0;
    panels_->Select(adsr_->CustomShape ? customPanel_ : normalPanel_, false);
    for (YControlValue* control : refreshed_)
        control->Repaint();

    if (!adsr_->CustomShape)
    {
        // The graph shows an envelope of its own, which is not shared with the ADSR, so it needs
        // no lock.
        previewGraph_.SetLock(nullptr);
        previewGraph_.SetEditable(false);
        CopyStageEnvelope(*previewGraph_.GetEnvelope(), *previewEditor_);
        return;
    }
    const auto stage = Stage(selector_->GetSelected());
    double span = 0.0;
    switch (stage)
    {
    case Stage::Preview:
        customGraph_.SetLock(nullptr);
        customGraph_.SetEditable(false);
        customGraph_.SetData(customPreview_);
        // Fills the envelope just given to the graph. The return skips the lines below, which make
        // the graph editable and would replace the range set by this call.
        CopyStageEnvelope(customPreview_, *customEditor_);
        return;
    case Stage::Attack:
        // The lock is in place before the graph gets an envelope that belongs to the ADSR.
        customGraph_.SetLock(adsr_->lock);
        customGraph_.SetData(adsr_->EnvelopeAttack);
        // The axis covers the stage's own length in seconds: an Attack of 0.25 gives a range of 0
        // to 0.25, labelled in milliseconds.
        span = adsr_->Attack;
        break;
    case Stage::Release:
        customGraph_.SetLock(adsr_->lock);
        customGraph_.SetData(adsr_->EnvelopeRelease);
        span = adsr_->Release;
        break;
    }
    // Reached for Attack and Release, whose envelopes are the ADSR's own and may be drawn.
    customGraph_.SetEditable(true);
    customEditor_->SetLabelTexts(FormatMillisecondsLabel, FormatPercentLabel, FormatPercentLabel);
    customEditor_->SetRangeX(0.0, span);
    customEditor_->Invalidate();
}
