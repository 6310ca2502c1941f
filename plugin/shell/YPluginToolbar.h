#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YException.h"
#include "framework/platform/YXMLItem.h"

#include "framework/values/YValueNumber.h"
#include "gui/control/YControlEventParams.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "plugin/adapter/YPluginToolbarView.h"
#include "plugin/shell/YAudioPluginContactMenu.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YButton;
class YCaptionButton;
class YMorphWindow;
class YNonBlockingDialog;
class YPluginSettingsWindow;
class YSelector;
class YTarovineStudiosAudioEffectPlugin;
class YValueButton;
struct YFirstRunAnswers;

// The oversampling factor the toolbar shows: 1-16 as "{0}x".
class YOversamplingFactorValue final : public YValueInt
{
public:
    explicit YOversamplingFactorValue(int32_t factor);
    // Shows the factor without notifying anyone.
    void Show(int32_t factor) noexcept;
};

// The plug-in toolbar: a strip of the plug-in's global controls at the
// editor's right edge, top to bottom "upsampling" (the oversampling factor),
// "AGC" (gain compensation, with the gain-setting "SetAGC" when the effect
// has a gain to set), "Limiter", "presets" (the A-H slots), "AB", "Morph"
// (the ABCD morphing window), the clipboard pair "cp" ("copy", "paste") and,
// for a plug-in with MIDI
// mappings, "MIDI", which opens or hides the MIDI settings window. Each control writes the plug-in's setting and sets
// processing up again where the setting needs it; the toolbar shows the
// settings again when the plug-in asks (a program change, a state load).
// It is the plug-in's toolbar view while it lives. GUI thread only.
class YPluginToolbar final : public YContainer, public YPluginToolbarView
{
public:
    YPluginToolbar(YControl* parent, YTarovineStudiosAudioEffectPlugin& plugin);
    ~YPluginToolbar() override;

    void ShowPluginSettings() override;
    void DetachPlugin() noexcept override { pluginGone_ = true; }
    // Gives the editor its title and help, its "random" (first) and
    // "settings" caption buttons, whose actions the toolbar runs, and the
    // contact menu on its help button.
    void AddEditorCaption(YControl& editor);
    // Settles the first-run questions once the editor is up: a question box
    // over an editor still being built would lay it out half-made. The
    // question runs no loop of its own (the host's keeps turning); when the
    // user allows platform reporting, a report thread starts (it sends only
    // to a configured server, at most weekly).
    void AskFirstRunQuestionsLater();
    // The question asked, kept while the toolbar lives; null when none was.
    YNonBlockingDialog* GetFirstRunQuestion() const noexcept { return firstRunQuestion_.get(); }
    // Keeps a window the settings menu opened without a loop of its own (the
    // style wizard, the GPU settings) until the next one or until the editor
    // goes, which closes it unanswered.
    void KeepSettingsDialog(std::unique_ptr<YEventTarget> dialog) noexcept { settingsDialog_ = std::move(dialog); }
    YEventTarget* GetSettingsDialog() const noexcept { return settingsDialog_.get(); }
    // Opens the MIDI settings window (the MIDI button opens or hides it).
    void OpenMIDISettings();
    // Opens the ABCD morphing window (built on first use, kept while the
    // toolbar lives), which first keeps the live settings in the current slot.
    YMorphWindow& OpenMorphWindow();
    // Opens the plug-in settings window (built on first use, kept while the
    // toolbar lives).
    YPluginSettingsWindow& OpenSettingsWindow();
    // The Random button's action: Shift brings back the settings the last
    // randomisation replaced; otherwise those settings are kept and new ones
    // made: Command alone small changes, Option alone large ones, neither or
    // both the adapter's smart choice (Command: not all of it).
    void RunRandomAction(uint8_t modifiers);

    YValueButton& GetOversamplingControl() const noexcept { return *oversampling_; }
    YButton& GetAGCButton() const noexcept { return *agc_; }
    // Null when the effect has no gain to set.
    YButton* GetSetAGCButton() const noexcept { return setAGC_; }
    YButton& GetLimiterButton() const noexcept { return *limiter_; }
    YSelector& GetSlotSelector() const noexcept { return *slots_; }
    YButton& GetABButton() const noexcept { return *ab_; }
    YButton& GetMorphButton() const noexcept { return *morph_; }
    // Null before the first opening.
    YMorphWindow* GetMorphWindow() const noexcept { return morphWindow_.get(); }
    YPluginSettingsWindow* GetSettingsWindow() const noexcept { return settingsWindow_.get(); }
    YButton& GetCopyButton() const noexcept { return *copy_; }
    YButton& GetPasteButton() const noexcept { return *paste_; }
    // Null for a plug-in without MIDI mappings.
    YButton* GetMIDIButton() const noexcept { return midi_; }
    YAudioPluginContactMenu& GetContactMenu() noexcept { return contactMenu_; }

private:
    YButton& AddButton(YControl& parent, const char* identifier, const YContent& content, const YString& help);
    void OnOversamplingChange(const YOnNotifyParams& params);
    void OnAGCPress(const YOnClickParams& params);
    void OnSetAGCPress(const YOnClickParams& params);
    void OnLimiterPress(const YOnClickParams& params);
    void OnSlotChange(const YOnNotifyParams& params);
    void OnABPress(const YOnClickParams& params);
    void OnMorphPress(const YOnClickParams& params);
    void OnCopyPress(const YOnClickParams& params);
    void OnPastePress(const YOnClickParams& params);
    void OnMIDIPress(const YOnClickParams& params);
    void OnFirstRunQuestions(const YOnNotifyParams& params);
    void OnFirstRunSettled(const YFirstRunAnswers& answers);
    void OnSettingsClick(const YOnItemParams<YCaptionButton*>& params);
    void OnRandomClick(const YOnItemParams<YCaptionButton*>& params);

    YTarovineStudiosAudioEffectPlugin& plugin_;
    bool pluginGone_ = false;                    // the plug-in's vendor part is destroyed before its editor
    YOversamplingFactorValue* factor_ = nullptr; // owned by the control
    // The controls are children of the toolbar.
    YValueButton* oversampling_ = nullptr;
    YButton* agc_ = nullptr;
    YButton* setAGC_ = nullptr;
    YButton* limiter_ = nullptr;
    YSelector* slots_ = nullptr;
    YButton* ab_ = nullptr;
    YButton* morph_ = nullptr;
    YButton* copy_ = nullptr;
    YButton* paste_ = nullptr;
    YButton* midi_ = nullptr;
    YEvent<YOnNotifyParams> firstRunEvent_;
    std::unique_ptr<YOpenPopupMenu> settingsMenu_; // while the settings menu is open
    std::unique_ptr<YEventTarget> settingsDialog_; // a window the settings menu opened
    std::unique_ptr<YXMLItem> randomUndo_;         // none before the first randomisation
    std::unique_ptr<YMorphWindow> morphWindow_;
    std::unique_ptr<YPluginSettingsWindow> settingsWindow_;
    std::unique_ptr<YNonBlockingDialog> firstRunQuestion_; // kept from asking until the editor goes
    YAudioPluginContactMenu contactMenu_;
};

// The editor section of the vendor plug-in (null and nothing built for any
// other plug-in): settles the first-run questions, gives the editor its
// title, help and its "settings" and "random" caption buttons, and puts the
// toolbar at the editor's right edge, outside every other section.
YControl* BuildPluginToolbar(YControl& editor, YAudioEffectPluginToAudioPluginAdapter& adapter);
