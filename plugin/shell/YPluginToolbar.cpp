/*
 * Builds the vertical strip of plug-in-wide controls and links it both ways with the plug-in
 * object. User input runs from a control's event through a handler into a plug-in call; changes
 * made elsewhere come back through ShowPluginSettings, which rereads the plug-in's state into the
 * controls. Handlers that open windows, touch the clipboard or randomise run inside
 * RunShowingFailures, so an error there ends in a box rather than in the caller. The build
 * function at the end fixes the order: create the toolbar, fill the editor's caption, queue the
 * first-run questions, then place the strip in the layout.
 */
#include "plugin/shell/YPluginToolbar.h"

#include <iterator>
#include <memory>

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/YControlMessage.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YFailureBox.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"
#include "gui/widgets/YSelector.h"
#include "gui/widgets/YValueButton.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/editors/YAdapterObjects.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/editors/YEditorWindowOpeners.h"
#include "plugin/shell/YFirstRunQuestions.h"
#include "plugin/shell/YMorphWindow.h"
#include "plugin/shell/YPlatformReportThread.h"
#include "plugin/shell/YPluginSettingsMenu.h"
#include "plugin/shell/YPluginSettingsWindow.h"

namespace
{
constexpr int32_t kMinimumFactor = 1;
constexpr int32_t kMaximumFactor = 16;
constexpr const char* kSlotNames[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
// Slots are addressed by their index in this table ("A" is 0, "H" is 7), so a changed slot count
// must stop the build until the names match it.
static_assert(std::size(kSlotNames) == size_t(YTarovineStudiosAudioEffectPlugin::kSlotCount));
constexpr const char* kToolbarHelp = "<name>Plugin toolbar</name> provides some global features, A-H presets and more.";
constexpr const char* kCopyHelp = "<name><img icon=clipboardcopy> button</name> copies current settings to "
                                  "clipboard. Other presets and upsampling settings are not copied.";
constexpr const char* kPasteHelp =
    "<name><img icon=clipboardpaste> button</name> pastes settings from clipboard into current preset.";

// Command makes the Random button's changes small.
constexpr double kFineRandomAmount = 0.1;

// Without a module instance the help text is empty, so the toolbar can still be built.
YString ToolbarDocumentation(const YString& key)
{
    YModule* module = GetModuleInstance();
    return module ? module->LoadDocumentation(key) : YString();
}

// The caption is the translation key as well as the English text. The slot letters bypass this
// function and stay untranslated.
YContent CaptionContent(const char* caption)
{
    return YContent::FromText(YTranslate(caption));
}

YContent IconContent(const char* icon)
{
    YContent content;
    YContentData::ForChange(content).SetStdIcon(ParseStdIconName(icon));
    return content;
}

} // namespace

// The link starts at the plug-in's present factor, while the default is 1 whatever that factor is.
// With the format, a factor of 4 reads "4x".
YOversamplingFactorValue::YOversamplingFactorValue(int32_t factor)
    : YValueInt(YValueLink<int>::Initial(factor), kMinimumFactor, kMaximumFactor)
{
    default_ = kMinimumFactor;
    format_ = "{0}x";
}

// Writes the variable directly, so the control showing it has to be repainted by the caller, as
// ShowPluginSettings does.
void YOversamplingFactorValue::Show(int32_t factor) noexcept
{
    variable_.Put(factor);
}

// The order of the stack.Add calls is the order of the controls from top to bottom. The two
// conditional buttons leave their pointers null when they are not built, so code using setAGC_ or
// midi_ must check them first.
YPluginToolbar::YPluginToolbar(YControl* parent, YTarovineStudiosAudioEffectPlugin& plugin)
    : YContainer(parent, "container"), plugin_(plugin)
{
    SetHelp(YTranslate(kToolbarHelp));
    // As wide as its widest control: the editor's free room goes elsewhere.
    SetLayoutRatio(YPoint{0, GetLayoutRatio().y});
    YLayout& stack = MakeLayout<YLayoutVertical>();

    auto factor = std::make_unique<YOversamplingFactorValue>(plugin.GetOversamplingFactor());
    // The plain pointer is taken before the move below, since the control's binding owns the value
    // from then on. It stays usable as long as that control lives.
    factor_ = factor.get();
    oversampling_ = &Make<YValueButton>("upsampling", YValueBinding::Own(std::move(factor)), true);
    oversampling_->SetHelp(ToolbarDocumentation("F_Upsampling"));
    oversampling_->GetChangeEvent().AddHandler(this, &YPluginToolbar::OnOversamplingChange);
    stack.Add(*oversampling_);

    agc_ = &AddButton(*this, "AGC", CaptionContent("AGC"), ToolbarDocumentation("F_AGC"));
    agc_->SetSwitchable(true);
    agc_->GetPressEvent().AddHandler(this, &YPluginToolbar::OnAGCPress);
    stack.Add(*agc_);
    // A gain to set exists when the effect takes a neutral correction.
    if (plugin.ApplyAGCGain(1.0))
    {
        setAGC_ = &AddButton(*this, "SetAGC", CaptionContent("Set"), ToolbarDocumentation("F_AGCSet"));
        setAGC_->GetPressEvent().AddHandler(this, &YPluginToolbar::OnSetAGCPress);
        stack.Add(*setAGC_);
    }

    limiter_ = &AddButton(*this, "Limiter", CaptionContent("Limiter"), ToolbarDocumentation("F_Limiter"));
    limiter_->SetSwitchable(true);
    limiter_->GetPressEvent().AddHandler(this, &YPluginToolbar::OnLimiterPress);
    stack.Add(*limiter_);

    // The empty binding ties the selector to no plug-in value: ShowPluginSettings pushes the
    // selection in and OnSlotChange carries the user's choice out.
    slots_ = &Make<YSelector>("presets", YValueBinding());
    for (const char* name : kSlotNames)
        slots_->AddItem(YContent::FromText(name));
    slots_->SetHelp(ToolbarDocumentation("F_AHPresets"));
    slots_->GetChangeEvent().AddHandler(this, &YPluginToolbar::OnSlotChange);
    stack.Add(*slots_);

    ab_ = &AddButton(*this, "AB", CaptionContent("A/B"), ToolbarDocumentation("F_AB"));
    ab_->GetPressEvent().AddHandler(this, &YPluginToolbar::OnABPress);
    stack.Add(*ab_);

    morph_ = &AddButton(*this, "Morph", IconContent("morphing"), ToolbarDocumentation("F_AHMorphing"));
    morph_->GetPressEvent().AddHandler(this, &YPluginToolbar::OnMorphPress);
    stack.Add(*morph_);

    // The pair gets a container with its own horizontal layout, so that both buttons share one row
    // of the vertical stack.
    YContainer& clipboard = Make<YContainer>("cp");
    YLayout& pair = clipboard.MakeLayout<YLayoutHorizontal>();
    copy_ = &AddButton(clipboard, "copy", IconContent("clipboardcopy"), YTranslate(kCopyHelp));
    copy_->GetPressEvent().AddHandler(this, &YPluginToolbar::OnCopyPress);
    pair.Add(*copy_);
    paste_ = &AddButton(clipboard, "paste", IconContent("clipboardpaste"), YTranslate(kPasteHelp));
    paste_->GetPressEvent().AddHandler(this, &YPluginToolbar::OnPastePress);
    pair.Add(*paste_);
    stack.Add(clipboard);

    if (plugin.GetControllerItemCount() > 0 || plugin.GetNoteControllerItemCount() > 0)
    {
        midi_ = &AddButton(*this, "MIDI", CaptionContent("MIDI"), ToolbarDocumentation("F_MIDI"));
        midi_->GetPressEvent().AddHandler(this, &YPluginToolbar::OnMIDIPress);
        stack.Add(*midi_);
    }

    // This needs the factor, AGC, limiter and slot controls to exist, so it comes after they are
    // made. Registering as the view comes last, so the plug-in cannot ask a half-built toolbar to
    // show its settings.
    ShowPluginSettings();
    plugin_.SetToolbarView(this);
}

// The question and the windows go first, while the toolbar their callbacks and references lead to
// is still whole. Once DetachPlugin has set pluginGone_, plugin_ refers to a destroyed object and
// must not be touched, hence the flag is tested first. The comparison with this keeps a view
// registered later by another toolbar in place.
YPluginToolbar::~YPluginToolbar()
{
    firstRunQuestion_.reset();
    morphWindow_.reset();
    settingsWindow_.reset();
    if (!pluginGone_ && plugin_.GetToolbarView() == this)
        plugin_.SetToolbarView(nullptr);
}

// The parent owns the button, and the returned reference is for wiring and layout. The caller
// still has to add it to a layout.
YButton& YPluginToolbar::AddButton(YControl& parent, const char* identifier, const YContent& content,
                                   const YString& help)
{
    YButton& button = parent.Make<YButton>(identifier, content);
    button.SetHelp(help);
    return button;
}

void YPluginToolbar::ShowPluginSettings()
{
    factor_->Show(plugin_.GetOversamplingFactor());
    oversampling_->Repaint();
    agc_->SetSwitched(plugin_.IsAGC());
    limiter_->SetSwitched(plugin_.IsLimiter());
    slots_->SetSelected(YIntLink::Value(plugin_.GetRequestedSlot()), false);
}

void YPluginToolbar::OnOversamplingChange(const YOnNotifyParams& /*params*/)
{
    // The control has already stored the new factor in the shared value when this runs, so it is
    // read from there and not from the event.
    plugin_.UpdateUpsamplingFactor(factor_->GetValue());
}

void YPluginToolbar::OnAGCPress(const YOnClickParams& /*params*/)
{
    // The flag is written before processing is set up again, so that the setup sees the new state.
    // The limiter handler keeps the same order.
    plugin_.SetAGC(agc_->IsChecked());
    plugin_.InitProcessing();
}

void YPluginToolbar::OnSetAGCPress(const YOnClickParams& /*params*/)
{
    plugin_.StartGainSetting();
    // The call may change settings shown here, so the controls are read back from the plug-in
    // afterwards.
    ShowPluginSettings();
}

void YPluginToolbar::OnLimiterPress(const YOnClickParams& /*params*/)
{
    plugin_.SetLimiter(limiter_->IsChecked());
    plugin_.InitProcessing();
}

void YPluginToolbar::OnSlotChange(const YOnNotifyParams& /*params*/)
{
    // The selector's index is the slot number: choosing "C" selects slot 2.
    plugin_.SelectSlot(slots_->GetSelected());
}

void YPluginToolbar::OnABPress(const YOnClickParams& /*params*/)
{
    plugin_.PressAB();
    ShowPluginSettings();
}

void YPluginToolbar::OnMorphPress(const YOnClickParams& /*params*/)
{
    RunShowingFailures(this, [&] { OpenMorphWindow(); });
}

// If building the window throws, the pointer stays null and the next call tries again. Failures
// pass to the caller; the button's handler is what turns them into a box.
YMorphWindow& YPluginToolbar::OpenMorphWindow()
{
    if (!morphWindow_)
        morphWindow_ = std::make_unique<YMorphWindow>(plugin_, GetRoot());
    morphWindow_->Open();
    return *morphWindow_;
}

YPluginSettingsWindow& YPluginToolbar::OpenSettingsWindow()
{
    if (!settingsWindow_)
        settingsWindow_ = std::make_unique<YPluginSettingsWindow>(plugin_, GetRoot());
    settingsWindow_->Open();
    return *settingsWindow_;
}

void YPluginToolbar::OnCopyPress(const YOnClickParams& /*params*/)
{
    RunShowingFailures(this, [&] { plugin_.CopySettingsToClipboard(); });
}

void YPluginToolbar::OnPastePress(const YOnClickParams& /*params*/)
{
    RunShowingFailures(this, [&] { plugin_.PasteSettingsFromClipboard(); });
}

void YPluginToolbar::AskFirstRunQuestionsLater()
{
    // Call this once per toolbar, as a second call would register the handler again. Posting makes
    // the handler run from a later turn of the event loop, after BuildPluginToolbar has returned.
    firstRunEvent_.AddHandler(this, &YPluginToolbar::OnFirstRunQuestions);
    firstRunEvent_.Post(GetGlobalEventProcessor(), YOnNotifyParams{});
}

void YPluginToolbar::OnFirstRunQuestions(const YOnNotifyParams& /*params*/)
{
    RunShowingFailures(this,
                       [&]
                       {
                           // The callback captures this, so the dialog is held by the toolbar and
                           // released in its destructor.
                           firstRunQuestion_ = SettleFirstRunQuestions(
                               GetRoot(), [this](const YFirstRunAnswers& answers) { OnFirstRunSettled(answers); });
                       });
}

void YPluginToolbar::OnFirstRunSettled(const YFirstRunAnswers& answers)
{
    // The answers can arrive long after OnFirstRunQuestions returned, outside its failure
    // handling, so this needs its own. The settings for the report are read from the plug-in,
    // which may be destroyed by then, hence the pluginGone_ test.
    RunShowingFailures(this,
                       [&]
                       {
                           if (answers.platformReport && !pluginGone_)
                               StartPlatformReport(PlatformReportSettingsFor(plugin_));
                       });
}

void YPluginToolbar::OnMIDIPress(const YOnClickParams& /*params*/)
{
    // The last argument is the difference from OpenMIDISettings: true lets a press hide a window
    // that is already open, false just opens it.
    RunShowingFailures(this, [&] { OpenMIDIEditor(plugin_, -1, false, true); });
}

void YPluginToolbar::OpenMIDISettings()
{
    RunShowingFailures(this, [&] { OpenMIDIEditor(plugin_, -1, false, false); });
}

void YPluginToolbar::OnSettingsClick(const YOnItemParams<YCaptionButton*>& /*params*/)
{
    RunShowingFailures(this, [&] { settingsMenu_ = ShowPluginSettingsMenu(*this, plugin_); });
}

void YPluginToolbar::OnRandomClick(const YOnItemParams<YCaptionButton*>& /*params*/)
{
    RunShowingFailures(this, [&] { RunRandomAction(GetModifierKeys()); });
}

// Shift is tested first and wins over the other keys. It leaves the kept settings in place, so
// repeated Shift clicks load the same ones, and before the first randomisation it does nothing.
void YPluginToolbar::RunRandomAction(uint8_t modifiers)
{
    if (modifiers & YModifier::Shift)
    {
        if (randomUndo_)
            plugin_.LoadPreset(*randomUndo_);
        return;
    }
    // The snapshot is completed in a local object before it replaces the old one, so a failing
    // SavePreset leaves the earlier undo intact and nothing is randomised.
    auto undo = std::make_unique<YXMLItem>();
    plugin_.SavePreset(*undo, 0, true);
    randomUndo_ = std::move(undo);
    const bool command = modifiers & YModifier::Command;
    const bool option = modifiers & YModifier::Option;
    const double amount = command ? kFineRandomAmount : 1.0;
    // Exactly one key held gives a plain randomisation: Command alone uses 0.1, Option alone 1.0.
    // With neither key the smart call gets true, with both it gets false.
    if (command != option)
        plugin_.GenerateRandomSettings(amount);
    else
        plugin_.GenerateRandomSettingsSmart(!command);
}

// The buttons' click handlers are bound to this toolbar, while the editor takes ownership of the
// buttons themselves.
void YPluginToolbar::AddEditorCaption(YControl& editor)
{
    const YAudioPlugin::Names& names = plugin_.GetNames();
    YContent title;
    YContentData::ForChange(title).SetSTMLText(
        YFormat("<p singleline=1>{0} <normal>({1})", names.plugin, names.versionText));
    editor.SetCaptionContent(title);
    editor.SetCaptionType(YCaptionType::Normal);
    // The plug-in's own name is the documentation key for the editor's help.
    editor.SetHelp(ToolbarDocumentation(names.plugin));

    auto settings = std::make_unique<YCaptionButton>("settings", ParseStdIconName("settings"), false);
    settings->caption = YTranslate("Settings");
    settings->toolTip = ToolbarDocumentation("F_PluginSettings");
    settings->clickEvent.AddHandler(this, &YPluginToolbar::OnSettingsClick);
    editor.AddCaptionButton(std::move(settings));
    contactMenu_.SetTexts({names.plugin, names.versionText, names.productPage, names.contactAddress});
    // Only the plug-in editor's root has the help button the menu takes over.
    if (YAudioPluginEditor* owner = EditorOf(plugin_); owner && &owner->GetRoot() == &editor)
        contactMenu_.Attach(owner->GetRoot());

    auto random = std::make_unique<YCaptionButton>("random", ParseStdIconName("randomize"), false);
    random->caption = YTranslate("Random");
    random->toolTip = ToolbarDocumentation("F_PluginRandom");
    random->clickEvent.AddHandler(this, &YPluginToolbar::OnRandomClick);
    // Settings was appended above; inserting at index 0 puts Random in front of it and of the
    // other caption buttons already there.
    editor.InsertCaptionButton(0, std::move(random));
}

YControl* BuildPluginToolbar(YControl& editor, YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    YTarovineStudiosAudioEffectPlugin* plugin = YTarovineStudiosAudioEffectPlugin::Of(adapter);
    if (!plugin)
        return nullptr;
    // The editor owns the toolbar as its child, so the pointer returned at the end must not be
    // deleted by the caller.
    YPluginToolbar& toolbar = editor.Make<YPluginToolbar>(*plugin);
    toolbar.AddEditorCaption(editor);
    toolbar.AskFirstRunQuestionsLater();
    editor.MakeLayout<YLayoutRight>().Add(toolbar);
    // Outside every other section: the strip runs along the whole edge.
    editor.MoveLayout(editor.GetLayoutCount() - 1, 0);
    return &toolbar;
}
