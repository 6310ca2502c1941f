/*
 * Builds a modulator's editor window and turns its clicks into changes of the YLFO it holds by
 * reference. The constructor makes the controls, then the shape and envelope links, and ends with
 * Actualise, which reads the modulator back into the controls; the operations that change targets
 * or load settings end with it too. The Value, MaxValue and Range controls are bound once and
 * follow selected_ through TargetAccess. An operation that needs both the settings access and the
 * target list takes the settings first, and releases both before it calls Actualise.
 */
#include "plugin/editors/YLFOEditor.h"

#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "framework/platform/YClipboard.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControlMessage.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/graphs/editors/YADSREditorControl.h"
#include "gui/graphs/editors/YEditorModeControlKind.h"
#include "gui/graphs/editors/YSignalGeneratorEditorControl.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YControlValue.h"
#include "gui/widgets/YFailureBox.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YValueControlCreation.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/adapter/YEditorSlot.h"
#include "plugin/adapter/YModulationLocks.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/editors/YAdapterObjects.h"
#include "plugin/editors/YDynamicsProcessorAdvancedSettings.h"
#include "plugin/editors/YEditorWindowOpeners.h"
#include "plugin/editors/YModulationTargetChoice.h"
#include "plugin/editors/YModulatorEditorLinks.h"
#include "plugin/editors/YRecordParameterAccess.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/presets/YModulatorPresetManager.h"

namespace
{
using Kind = YParameterToEditContainer<YLFOParameter>::Kind;

// Counts from 1 for the user: index 0 gives "Modulator 1". Only the word is translated, the number
// is appended to it.
YString ModulatorCaption(int32_t index)
{
    YString caption = YTranslate("Modulator");
    caption.AppendText(" ");
    caption.Append(YString::FromInteger(index + 1));
    return caption;
}

// Counts from 1 like the caption but is not translated, so the identifier stays the same in every
// language: index 0 gives "LFO_Editor_1".
YString WindowIdentifier(int32_t index)
{
    YString identifier("LFO_Editor_");
    identifier.Append(YString::FromInteger(index + 1));
    return identifier;
}
} // namespace

// The Value, MaxValue or Range record of the shown target: for targets 1 to
// 4 the records the host sees, beyond them the entry's own.
class YLFOEditor::TargetAccess final : public YParameterAccess
{
public:
    TargetAccess(YLFOEditor& editor, Kind kind) noexcept : editor_(editor), kind_(kind) {}

    // Each of these calls looks the record up again through Access, so a control follows the shown
    // target without a new binding when selected_ changes.
    double Read() override { return Access().Read(); }
    void Write(double position) override { Access().Write(position); }
    void BeginChange() override { Access().BeginChange(); }
    void EndChange() override { Access().EndChange(); }
    YString Describe(double position) override { return Access().Describe(position); }
    double Parse(const YString& text) override { return Access().Parse(text); }
    int32_t GetStepCount() override { return 0; }
    double GetDefault() override { return kind_ == Kind::kRange ? 1.0 : 0.5; }

private:
    // Finds the record for the current selection and returns an access made for it. The access is
    // kept while the same record is found, so that BeginChange, Write and EndChange then go
    // through one object; another record makes a new access and destroys the old one.
    YParameterAccess& Access()
    {
        YLFO& modulator = editor_.modulator_;
        YPluginParameterInfo* record = nullptr;
        {
            YTargetListAccess list(modulator.GetPlugin(), modulator.GetTargetLock());
            // The list can be shorter than the selection until Actualise clamps selected_: with
            // selected_ 4 and three targets left, min(4, 2) gives the last entry, 2.
            const int32_t j = std::min(editor_.selected_, modulator.GetTargetCount() - 1);
            if (j < YParameterToEditContainer<YLFOParameter>::kExposedTargets)
                record = &modulator.GetTargetRecord(j, kind_);
            else
            {
                YLFOParameter& entry = modulator.GetTarget(j);
                record = kind_ == Kind::kValue      ? &entry.value
                         : kind_ == Kind::kMaxValue ? &entry.maxValue
                                                    : &entry.range;
            }
        }
        // record_ starts null while record is set on both branches above, so the first call makes
        // access_ before it is dereferenced.
        if (record != record_)
        {
            record_ = record;
            access_ = MakeRecordAccess(modulator.GetPlugin(), *record);
        }
        return *access_;
    }

    YLFOEditor& editor_;
    Kind kind_;
    YPluginParameterInfo* record_ = nullptr;
    std::unique_ptr<YParameterAccess> access_;
};

// The order matters: top gets its row layout before the Build functions add their panels to it,
// and the links need both editor controls. Actualise comes last because it uses the target label,
// the parameter button and both links. The modulator's editor slots are not filled here; that
// takes a call of AttachToModulator.
YLFOEditor::YLFOEditor(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index, YLFO& modulator)
    : YWindow(nullptr, WindowIdentifier(index), ModulatorCaption(index), 0), adapter_(adapter), modulator_(modulator),
      index_(index)
{
    BuildPresetsBar();
    auto& top = top_.Make(*this, "Top");
    MakeLayout<YLayoutTop>().Add(top);
    top.MakeLayout<YLayoutTop>(); // a row
    BuildCommands(top);
    BuildRecords(top);
    BuildTargets(top);

    const auto kind = EditorModeControlKind();
    auto& editors = editors_.Make(*this, "Editors");
    SetClientControl(&editors);
    {
        // The editors start from copies of the modulator's shape and envelope,
        // read, as the links' later copies are, under the settings' read
        // access: a host's thread may change them meanwhile.
        YSettingsRead access(&adapter);
        shapeEditor_.Make(editors, "SignalGenerator", YEditLink<YSignalGenerator>::CopyOf(modulator.shape), kind, true);
        envelopeEditor_.Make(editors, "Envelope.ADSR", YEditLink<YADSR>::CopyOf(modulator.adsr), kind);
    }
    editors.MakeLayout<YLayoutLeft>().Add(*shapeEditor_);
    editors.SetClientControl(envelopeEditor_.Get());
    shapeLink_ = std::make_unique<YLFOShapeLink>(modulator, *shapeEditor_);
    envelopeLink_ = std::make_unique<YLFOEnvelopeLink>(modulator, *envelopeEditor_);
    Actualise();
}

// The two dialogs go first, while the whole editor still exists, because their handlers and
// callbacks point at this window. The slots are cleared while the links are still alive: members
// are destroyed only after this body has run.
YLFOEditor::~YLFOEditor()
{
    advancedDetector_.reset();
    parameterChoice_.reset();
    DetachFromModulator();
}

// The slots get plain pointers while the links stay owned by this window, so they must be taken
// out before the links die; the destructor does that through DetachFromModulator.
void YLFOEditor::AttachToModulator() noexcept
{
    StoreEditorSlot(modulator_.shapeEditor, shapeLink_.get());
    StoreEditorSlot(modulator_.envelopeEditor, envelopeLink_.get());
}

// Clears a slot only if it still holds this window's link, so a link that another window has put
// there stays. A second call, or one without an attach before it, changes nothing.
void YLFOEditor::DetachFromModulator() noexcept
{
    if (modulator_.shapeEditor == shapeLink_.get())
        StoreEditorSlot(modulator_.shapeEditor, static_cast<YSignalGeneratorEditor*>(nullptr));
    if (modulator_.envelopeEditor == envelopeLink_.get())
        StoreEditorSlot(modulator_.envelopeEditor, static_cast<YADSREditor*>(nullptr));
}

// The parent must already have a layout, since the button goes into its layout 0, in the order of
// the calls. Caption and help are translated here, so callers pass the untranslated texts.
YButton& YLFOEditor::AddButton(YControl& parent, const char* identifier, const char* caption, const char* help)
{
    auto& button = parent.Make<YButton>(identifier, YContent::FromText(YTranslate(caption)));
    button.SetHelp(YTranslate(help));
    parent.GetLayout(0)->Add(button);
    return button;
}

void YLFOEditor::BuildPresetsBar()
{
    // A plug-in made without the presets subsystem gives its modulators none.
    auto* manager = SettingsPresetsOf(adapter_, index_);
    if (!manager)
        return;
    // Random keeps an undo copy, so it has a handler of its own.
    manager->GetPresets().CreateRandomButton(*this, false).clickEvent.AddHandler(this, &YLFOEditor::OnRandom);
    {
        // The bar shows the current preset's name, which a state load on the
        // host's thread resets under the editor lock.
        YSettingsRead read(modulator_.GetPlugin());
        manager->GetPresets().BuildPresetsButtonBar(*this, 1, false);
    }
    manager->GetPresets().CreateClipboardButtons(*this);
    // A loaded preset leads to Actualise, so that the window shows the settings it brought.
    manager->GetPresets().GetSettingsLoadedEvent().AddHandler(this, &YLFOEditor::OnPresetLoaded);
}

// Shares OnPresetLoaded with the modulator's own bar, since either kind of preset needs the same
// full refresh. Without a manager the panel gets no bar and the rest of it is built as usual.
void YLFOEditor::BuildTargetListPresetsBar(YControl& panel)
{
    auto* manager = TargetListPresetsOf(adapter_, index_);
    if (!manager)
        return;
    {
        // As the modulator's own bar: a state load resets the target list's
        // current preset too.
        YSettingsRead read(modulator_.GetPlugin());
        manager->GetPresets().BuildPresetsButtonBar(panel, 1, false);
    }
    manager->GetPresets().GetSettingsLoadedEvent().AddHandler(this, &YLFOEditor::OnPresetLoaded);
}

// The two learn buttons are kept in members because GetLearnButton hands them out; the other
// buttons are only needed here, to connect their handlers.
void YLFOEditor::BuildCommands(YControl& row)
{
    auto& panel = row.Make<YPanel>("Commands", true);
    row.GetLayout(0)->Add(panel);
    panel.MakeLayout<YLayoutLeft>(); // a column
    learnButton_ = &AddButton(panel, "Learn", "Learn",
                              "<name>Learn</name> adds every parameter you move to the modulator's targets.");
    clearLearnButton_ = &AddButton(panel, "ClearLearn", "Clear & Learn",
                                   "<name>Clear & Learn</name> removes the targets, then learns new ones.");
    learnButton_->GetPressEvent().AddHandler(this, &YLFOEditor::OnLearn);
    clearLearnButton_->GetPressEvent().AddHandler(this, &YLFOEditor::OnClearLearn);
    AddButton(panel, "Copy", "Copy", "<name>Copy</name> copies the modulator's settings to the clipboard.")
        .GetPressEvent()
        .AddHandler(this, &YLFOEditor::OnCopy);
    AddButton(panel, "Paste", "Paste", "<name>Paste</name> takes the modulator's settings from the clipboard.")
        .GetPressEvent()
        .AddHandler(this, &YLFOEditor::OnPaste);
    AddButton(panel, "AdvancedDetector", "Advanced",
              "<name>Advanced</name> opens the level detector's advanced settings: its signal preprocessing, attack "
              "and release shapes and side-chain equalizer.")
        .GetPressEvent()
        .AddHandler(this, &YLFOEditor::OnAdvancedDetector);
}

// Builds the new settings window, closes a dialog that is still open and then wraps the window in
// a dialog of its own. Edits made in it come back through OnDetectorSettingsChanged.
YControl& YLFOEditor::OpenAdvancedDetectorSettings()
{
    auto window = std::make_unique<YDynamicsProcessorAdvancedSettings>(
        modulator_.levelFollower, modulator_.followerSettings, modulator_.sideChainFilter, modulator_.GetPlugin(),
        YTranslate("Advanced settings"), YString("AdvancedDetectorSettings"));
    window->GetChangeEvent().AddHandler(this, &YLFOEditor::OnDetectorSettingsChanged);
    // It changes the settings as they are edited: its answer changes nothing more.
    advancedDetector_.reset();
    // The reference is taken before the move, which leaves the local pointer null and the dialog
    // as owner. advancedWindow_ therefore holds good only as long as advancedDetector_ keeps that
    // dialog, and Actualise tests both before using it.
    YDynamicsProcessorAdvancedSettings& made = *window;
    advancedDetector_ = std::make_unique<YNonBlockingDialog>(std::move(window), this, [](auto) {});
    advancedWindow_ = &made;
    return advancedDetector_->GetWindow();
}

// Each control is made with an empty binding and tied to its record afterwards through
// attachments_, which Actualise refreshes.
void YLFOEditor::BuildRecords(YControl& row)
{
    auto& panel = row.Make<YPanel>("Settings", true);
    row.GetLayout(0)->Add(panel);
    const auto kind = EditorModeControlKind();
    for (YPluginParameterInfo* record : {&modulator_.enabledRecord, &modulator_.frequency})
    {
        YControl* control = CreateValueControlWithLabel(panel, kind, YContent::FromText(YTranslate(record->name)),
                                                        record->id, YValueBinding());
        // The creation function returns a general YControl; one that is not a YControlValue stays
        // unattached.
        if (auto* value = dynamic_cast<YControlValue*>(control))
            attachments_.Add(*value, MakeRecordAccess(modulator_.GetPlugin(), *record));
    }
}

// The target label and the parameter button are made empty; Actualise fills them from the
// modulator. The line needs its layout before the first AddButton, which adds to it.
void YLFOEditor::BuildTargets(YControl& row)
{
    auto& panel = row.Make<YPanel>("LFOParameters", true);
    row.GetLayout(0)->Add(panel);
    panel.SetCaption(YTranslate("Parameters"), YCaptionType::Normal);
    BuildTargetListPresetsBar(panel);
    auto& line = panel.Make<YContainer>("TargetLine");
    panel.MakeLayout<YLayoutLeft>().Add(line);
    line.MakeLayout<YLayoutTop>();
    AddButton(line, "Previous", "<", "Shows the previous target.")
        .GetPressEvent()
        .AddHandler(this, &YLFOEditor::OnPrevious);
    targetLabel_ = &line.Make<YLabel>("Target", YContent());
    line.GetLayout(0)->Add(*targetLabel_);
    AddButton(line, "Next", ">", "Shows the next target.").GetPressEvent().AddHandler(this, &YLFOEditor::OnNext);
    AddButton(line, "Add", "Add", "<name>Add</name> adds a target after the last one.")
        .GetPressEvent()
        .AddHandler(this, &YLFOEditor::OnAdd);
    AddButton(line, "Remove", "Remove", "<name>Remove</name> removes the shown target.")
        .GetPressEvent()
        .AddHandler(this, &YLFOEditor::OnRemove);
    parameterButton_ = &panel.Make<YButton>("Parameter", YContent());
    parameterButton_->SetHelp(YTranslate("The parameter that the shown target moves; click to choose another."));
    parameterButton_->GetPressEvent().AddHandler(this, &YLFOEditor::OnParameter);
    panel.GetLayout(0)->Add(*parameterButton_);
    auto& values = panel.Make<YContainer>("TargetValues");
    panel.GetLayout(0)->Add(values);
    const auto kind = EditorModeControlKind();
    const struct
    {
        // Serves as the control's identifier and, translated, as its label.
        const char* identifier;
        Kind kind;
    } rows[] = {{"Value", Kind::kValue}, {"MaxValue", Kind::kMaxValue}, {"Range", Kind::kRange}};
    for (const auto& entry : rows)
    {
        YControl* control = CreateValueControlWithLabel(values, kind, YContent::FromText(YTranslate(entry.identifier)),
                                                        entry.identifier, YValueBinding());
        if (auto* value = dynamic_cast<YControlValue*>(control))
            attachments_.Add(*value, std::make_unique<TargetAccess>(*this, entry.kind));
    }
}

// Copies the count and the shown target's parameter under the list lock, lets the lock go and then
// fills the controls. Everything is read anew, so a caller need not say what has changed.
void YLFOEditor::Actualise()
{
    YAudioPlugin* plugin = modulator_.GetPlugin();
    int32_t count = 1;
    int32_t parameter = -1;
    {
        YTargetListAccess list(plugin, modulator_.GetTargetLock());
        count = modulator_.GetTargetCount();
        // Brings a selection from beyond either end back into range: with three targets, -1
        // becomes 0 and 3 becomes 2. The list must hold at least one target, because std::clamp
        // needs a lower bound that is not above the upper one.
        selected_ = std::clamp(selected_, 0, count - 1);
        parameter = modulator_.GetTarget(selected_).parameterIndex;
    }
    // The label counts from 1: selected_ 1 of three targets reads "Target 2 / 3".
    YString label = YTranslate("Target");
    label.AppendText(" ");
    label.Append(YString::FromInteger(selected_ + 1));
    label.AppendText(" / ");
    label.Append(YString::FromInteger(count));
    targetLabel_->SetContent(YContent::FromText(label));
    // Index 0 is a valid parameter. A negative index, or a modulator without a plug-in to ask for
    // the name, shows "None".
    const YString name = plugin && parameter >= 0 ? plugin->GetParameterName(parameter) : YTranslate("None");
    parameterButton_->SetContent(YContent::FromText(name));
    // This must follow the clamp above, because the TargetAccess objects read the record that
    // selected_ points at.
    attachments_.RefreshAll();
    shapeLink_->Repaint();
    envelopeLink_->Repaint();
    if (advancedDetector_ && advancedWindow_)
    {
        advancedWindow_->ShowLoadedShapes();
        advancedWindow_->ShowLoadedEqualizer();
    }
    // A load may name other current presets than the bars show (a host's
    // state does).
    for (YAdapterPresetManager* presets : {modulator_.GetPresetManager(), modulator_.GetTargetListPresetManager()})
        if (presets)
            presets->UpdatePresetsButtonCaption();
    Update();
}

void YLFOEditor::StartLearning(bool clear)
{
    // The user moves the parameters in the main editor: the window makes way.
    HideWindow();
    SetEditorWindowShown(adapter_, *this, false);
    modulator_.StartLearning(clear);
    // Comes after StartLearning, so that the buttons are updated with the learning already begun.
    UpdateModulatorButtons(adapter_);
}

void YLFOEditor::CopySettings()
{
    YXMLItem settings(kClipboardRoot);
    {
        YSettingsChange access(modulator_.GetPlugin());
        // The first field of YStoreContext gives the direction: true stores into the item, as
        // here, and false loads from it, as in LoadFullSettings.
        modulator_.StoreSettings(YStoreContext{true, &settings}, true);
    }
    // The clipboard is reached only after the settings access has been released; by then the item
    // holds all that is needed.
    CopyXMLToClipboard(ClipboardFormatName(kClipboardRoot), settings);
}

void YLFOEditor::PasteSettings()
{
    YXMLItem settings;
    PasteXMLFromClipboard(ClipboardFormatName(kClipboardRoot), settings);
    // Checked before anything is loaded, so a clipboard with other content leaves the modulator as
    // it was. From a click, the exception passes to RunShowingFailures in OnPaste.
    if (settings.GetName() != kClipboardRoot)
        YThrowTranslated("The clipboard holds no modulator settings.");
    LoadFullSettings(settings);
}

// An undo loads the whole settings, so edits made since the last Random are lost with it. The copy
// is kept afterwards and a second undo loads it again; only the next Random replaces it.
void YLFOEditor::Randomize(bool undo)
{
    if (undo)
    {
        if (randomUndo_)
            LoadFullSettings(*randomUndo_);
        return;
    }
    auto* manager = SettingsPresetsOf(adapter_, index_);
    if (!manager)
        return;
    // The settings are stored into a local item first: if that throws, the former undo copy is
    // still whole.
    YXMLItem copy(kClipboardRoot);
    {
        YSettingsChange access(modulator_.GetPlugin());
        modulator_.StoreSettings(YStoreContext{true, &copy}, true);
    }
    if (!randomUndo_)
        randomUndo_ = std::make_unique<YXMLItem>();
    randomUndo_->Assign(copy);
    // Changes the settings, so it must wait until the undo copy is complete; the settings access
    // taken for that copy is released by now.
    manager->GetPresets().RandomizeFromPresetTree();
    Actualise();
}

// Serves both paste and the undo of Random. The settings are loaded first, then what depends on
// them is brought up to date in turn: voice, targets, follower, buffers and the enabled state. The
// controls are refreshed last, when all of that is done.
void YLFOEditor::LoadFullSettings(YXMLItem& settings)
{
    YAudioPlugin* plugin = modulator_.GetPlugin();
    {
        YSettingsChange access(plugin);
        modulator_.StoreSettings(YStoreContext{false, &settings}, true);
        modulator_.PrepareVoice();
    }
    // The loaded targets are validated against the plug-in, so the step falls away for a modulator
    // without one.
    if (plugin)
        modulator_.ValidateTargets(*plugin);
    modulator_.UpdateFollower();
    // IsEnabled gives the state just loaded. The buffers of an enabled modulator are prepared
    // before the enable change is applied below.
    if (modulator_.IsEnabled())
        modulator_.PrepareBuffers();
    {
        YSettingsChange access(plugin);
        // Takes ModulatorTargetListLock(), not the modulator's own GetTargetLock() that the other
        // list accesses here use. If the list is not held, the enable change is skipped and the
        // rest still runs.
        YTargetListAccess list(plugin, ModulatorTargetListLock());
        if (list.IsHeld())
            modulator_.ApplyEnableChange();
    }
    modulator_.ClearLearning();
    UpdateModulatorButtons(adapter_);
    Actualise();
}

// Takes any number, since Actualise clamps it. OnPrevious and OnNext can thus pass selected_ - 1
// and selected_ + 1 without a test, and the selection stops at the ends instead of wrapping round.
void YLFOEditor::SelectTarget(int32_t target)
{
    selected_ = target;
    Actualise();
}

// The entry is appended and selected under one list access, so selected_ is sure to be its index:
// after three targets it becomes 3, and the label reads "Target 4 / 4". If the list is not held,
// nothing changes.
void YLFOEditor::AddTarget()
{
    YAudioPlugin* plugin = modulator_.GetPlugin();
    {
        YSettingsChange access(plugin);
        YTargetListAccess list(plugin, modulator_.GetTargetLock());
        if (!list.IsHeld())
            return;
        auto entry = std::make_unique<YLFOParameter>();
        entry->enabled = false; // moves nothing until it has its parameter
        modulator_.AppendTarget(std::move(entry));
        selected_ = modulator_.GetTargetCount() - 1;
    }
    Actualise();
}

// The only target left is not removed, which keeps the upper bound in Actualise's clamp at 0 or
// more. Removing the last entry leaves selected_ one past the end until Actualise corrects it: of
// three targets with selected_ 2, two remain and selected_ becomes 1.
void YLFOEditor::RemoveTarget()
{
    YAudioPlugin* plugin = modulator_.GetPlugin();
    {
        YSettingsChange access(plugin);
        YTargetListAccess list(plugin, modulator_.GetTargetLock());
        if (!list.IsHeld() || modulator_.GetTargetCount() <= 1)
            return;
        // The first entry stays in place, takes over the second one's contents, and the second is
        // removed instead: A, B, C becomes B, C, with B shown.
        if (selected_ == 0)
        {
            // The first entry's records are the ones the host sees as target 1.
            modulator_.First().CopyFrom(modulator_.GetTarget(1));
            modulator_.RemoveTargetAt(1);
        }
        else
            modulator_.RemoveTargetAt(selected_);
    }
    Actualise();
}

// The target is switched on only once it has its parameter, which completes what AddTarget began
// with a disabled entry. A failed retarget leaves the flag as it was; the window is refreshed
// either way.
bool YLFOEditor::RetargetSelected(int32_t parameter)
{
    // Called with neither access held here; both are taken afterwards, just for the flag.
    const bool done = RetargetModulationTarget(modulator_, selected_, parameter);
    if (done)
    {
        YSettingsChange access(modulator_.GetPlugin());
        YTargetListAccess list(modulator_.GetPlugin(), modulator_.GetTargetLock());
        if (list.IsHeld())
            modulator_.GetTarget(selected_).enabled = true;
    }
    Actualise();
    return done;
}

void YLFOEditor::OnPresetLoaded(const YOnItemParams<YModulatorPresetManager*>& /*params*/)
{
    Actualise();
}

void YLFOEditor::OnRandom(const YOnItemParams<YCaptionButton*>& /*params*/)
{
    // Shift is tested as a bit, so Shift together with other modifier keys means undo as well.
    const bool undo = (GetModifierKeys() & YModifier::Shift) != 0;
    RunShowingFailures(this, [&] { Randomize(undo); });
}

void YLFOEditor::OnAdvancedDetector(const YOnClickParams& /*params*/)
{
    RunShowingFailures(this, [&] { OpenAdvancedDetectorSettings(); });
}

void YLFOEditor::OnDetectorSettingsChanged(const YOnNotifyParams& /*params*/)
{
    // The follower takes the changed settings before the next block.
    YSettingsChange access(modulator_.GetPlugin());
    modulator_.UpdateFollower();
}

void YLFOEditor::OnLearn(const YOnClickParams& /*params*/)
{
    RunShowingFailures(this, [&] { StartLearning(false); });
}

void YLFOEditor::OnClearLearn(const YOnClickParams& /*params*/)
{
    RunShowingFailures(this, [&] { StartLearning(true); });
}

void YLFOEditor::OnCopy(const YOnClickParams& /*params*/)
{
    RunShowingFailures(this, [&] { CopySettings(); });
}

void YLFOEditor::OnPaste(const YOnClickParams& /*params*/)
{
    RunShowingFailures(this, [&] { PasteSettings(); });
}

void YLFOEditor::OnPrevious(const YOnClickParams& /*params*/)
{
    SelectTarget(selected_ - 1);
}

void YLFOEditor::OnNext(const YOnClickParams& /*params*/)
{
    SelectTarget(selected_ + 1);
}

void YLFOEditor::OnAdd(const YOnClickParams& /*params*/)
{
    RunShowingFailures(this, [&] { AddTarget(); });
}

void YLFOEditor::OnRemove(const YOnClickParams& /*params*/)
{
    RunShowingFailures(this, [&] { RemoveTarget(); });
}

void YLFOEditor::OnParameter(const YOnClickParams& /*params*/)
{
    // Failures are caught in two places: this call covers the opening of the selector, the inner
    // one the callback, which can run after this call has returned.
    RunShowingFailures(this,
                       [&]
                       {
                           // The target is fixed when the selector opens; the callback compares it
                           // with selected_ and does nothing if another target is shown by then.
                           const int32_t target = selected_;
                           // Keeps the dialog alive while the user chooses; the assignment
                           // destroys the one from the click before.
                           parameterChoice_ = LetUserRetargetModulationTarget(
                               modulator_, target, this,
                               [this, target]
                               {
                                   // The selector takes the window's input: the selection is still the target.
                                   RunShowingFailures(this,
                                                      [&]
                                                      {
                                                          // The parameter is read back from the modulator's
                                                          // entry and passed to RetargetSelected, which also
                                                          // switches the target on and refreshes the window.
                                                          if (target == selected_)
                                                              RetargetSelected(
                                                                  modulator_.GetTarget(target).parameterIndex);
                                                      });
                               });
                       });
}
