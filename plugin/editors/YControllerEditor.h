#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/YAdapterEnumNames.h"
#include "framework/core/YStringList.h"
#include "framework/values/YValueEnum.h"
#include "gui/control/YChild.h"
#include "gui/control/YWindow.h"
#include "gui/widgets/YButtonBar.h"
#include "gui/widgets/YContainerWithTabSet.h"
#include "gui/window/YWindows.h"
#include "plugin/editors/YMIDIControllerTables.h"
#include "plugin/editors/YMIDILearn.h"
#include "plugin/presets/YPluginPresetRecordGuard.h"
#include "presets/YPresetManagerT.h"

class YButton;
class YCheckBox;
class YEdit;
class YLayoutGrid;
class YMIDIControllerListBox;
class YNonBlockingDialog;
class YPanel;
class YSwitcher;

// The MIDI settings window: how the plug-in reacts to MIDI. Its pages edit
// the plug-in's settings in place (nothing is applied on closing, so the
// window has a single OK button):
// - "Controllers": the MIDI controller entries, each mapping a controller of
//   a channel onto one parameter, with learn;
// - "Notes": the note controller entries, each mapping notes onto one
//   parameter, with learn;
// - "Preset switch": the controller that steps to the previous or next
//   preset (with learn) and program changes from a preset folder.
// A page exists only when the plug-in has what it shows.
//
// The controls show a copy of the selected entries' fields; each change is
// written back to the entry under the plug-in's editor and processing locks,
// since blocks read the entries while mapping MIDI. The three preset owner
// operations (GetPresetName, SavePreset, LoadPreset) let a preset manager
// keep, copy and paste the whole controller setup; the window's own
// manager does so from the caption bar, its current preset kept in the
// plug-in's record so that it outlives the window.
//
// Threads: GUI (main) thread only.
class YControllerEditor final : public YWindow
{
public:
    // Selects the controller entry select (-1: none, an index beyond the
    // list: the first stays selected); with learn, learning the selected
    // controller is on. The window is built, not shown.
    YControllerEditor(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t select, bool learn);
    ~YControllerEditor() override;

    // Shows the entries selected in the two lists (and the switches) anew.
    // Lays nothing out; callers update the window where needed.
    void Actualise();

    // Preset owner operations.
    // False for a preset without a "name"; else its name (or "Unnamed preset").
    bool GetPresetName(YXMLItem& preset, YContent& caption, YControl* control);
    // Names the preset unless noPrompt (false when the user cancels), then
    // stores the controller setup into it.
    bool SavePreset(YXMLItem& preset, int32_t presetCount, YControl* parent, bool noPrompt);
    // Loads the controller setup from the preset and shows it.
    bool LoadPreset(YXMLItem& preset, YControl* parent);

    YAudioEffectPluginToAudioPluginAdapter& GetAdapter() const noexcept { return adapter_; }
    YMIDILearn& GetLearn() noexcept { return learn_; }
    YPresetManagerT<YControllerEditor>& GetPresetManager() noexcept { return presets_; }
    YContainerWithTabSet& GetTabs() const noexcept { return *tabs_; }
    const YOkCancelButtonBar& GetButtonBar() const noexcept { return buttons_; }
    const YStringList& GetControllerNames() const noexcept { return controllerNames_; }
    // Null when the page does not exist.
    YMIDIControllerListBox* GetControllerList() const noexcept { return controllers_.list; }
    YMIDIControllerListBox* GetNoteList() const noexcept { return notes_.list; }
    YButton* GetControllerParameterButton() const noexcept { return controllers_.parameter; }
    YButton* GetNoteParameterButton() const noexcept { return notes_.parameter; }
    YSwitcher* GetControllerChannelSwitcher() const noexcept { return controllers_.channelSwitcher; }
    YSwitcher* GetControllerSwitcher() const noexcept { return controllers_.sourceSwitcher; }
    YCaptionButton* GetControllerLearnButton() const noexcept { return controllers_.learnButton; }
    YCaptionButton* GetPresetSwitchLearnButton() const noexcept { return presetSwitch_.learnButton; }
    YPanel* GetPresetSwitchPanel() const noexcept { return presetSwitch_.panel; }
    YEdit* GetFolderEdit() const noexcept { return folder_; }
    const std::vector<YControl*>& GetValueControls() const noexcept { return valueControls_; }

    // The parameter choosers of the two pages: the parameter selector over
    // the selected entry's target, shown without a modal loop (null when no
    // entry is selected); a choice retargets the entry and renames it,
    // Cancel changes nothing.
    YNonBlockingDialog* ChooseControllerParameter();
    YNonBlockingDialog* ChooseNoteParameter();

private:
    using RangeModeValue = YValueEnum<kRangeModeNames>;
    using NoteModeValue = YValueEnum<kNoteControllerModeNames>;

    // The shown copy of the selected controller entry.
    struct ControllerPage
    {
        YMIDIControllerListBox* list = nullptr;
        YButton* parameter = nullptr;
        YSwitcher* channelSwitcher = nullptr;
        YSwitcher* sourceSwitcher = nullptr;
        YCaptionButton* learnButton = nullptr;
        YCheckBox* invertBox = nullptr;
        YPanel* panel = nullptr;
        int channel = 0;
        int source = 0;
        int rangeMode = 0;
        double value = 0.0;
        double maxValue = 1.0;
        double range = 1.0;
        uint8_t invert = 0;
        uint8_t enabled = 0;
        uint8_t doNotLoadFromPresets = 0;
    };
    // The shown copy of the selected note controller entry.
    struct NotePage
    {
        YMIDIControllerListBox* list = nullptr;
        YButton* parameter = nullptr;
        YPanel* panel = nullptr;
        YCaptionButton* learnButton = nullptr;
        int channel = 0;
        int note = 48;
        int mode = 0;
        double value = 0.0;
        double maxValue = 1.0;
        uint8_t enabled = 0;
    };
    // The shown copy of the preset switch and program changes.
    struct PresetSwitchPage
    {
        YPanel* panel = nullptr;
        YPanel* programChange = nullptr;
        YCaptionButton* learnButton = nullptr;
        YSwitcher* channelSwitcher = nullptr;
        YSwitcher* sourceSwitcher = nullptr;
        int channel = 0;
        int source = 0;
        uint8_t enabled = 0;
        uint8_t programChangeEnabled = 0;
    };

    // Names the manager, points it at the plug-in's record and adds its
    // caption-bar buttons.
    void InitPresetManager();
    void BuildControllersPage();
    void BuildNotesPage();
    void BuildPresetSwitchPage();
    YMIDIControllerListBox& AddList(YControl& page, const char* identifier, YMIDIControllerTable& table);
    YPanel& AddMIDIPanel(YControl& page, YCaptionButton*& learnButton, uint8_t& learnFlag);
    YSwitcher& AddSwitcher(YControl& parent, const char* label, const char* identifier, std::unique_ptr<YValue> value,
                           const char* help);
    YControl& AddValueControl(YControl& parent, const char* label, const char* identifier,
                              std::unique_ptr<YValue> value, const YString& help);
    YCaptionButton& AddEnableButton(YControl& panel, uint8_t& state);
    YCaptionButton& AddSwitchButton(YControl& panel, const char* identifier, const char* caption, uint8_t& state,
                                    const YString& help);
    // Entries without a name take their target's identifier.
    template <class Item>
    void NameUnnamedEntries(int32_t count, Item& (YAudioEffectPluginToAudioPluginAdapter::*get)(int32_t) const);
    int32_t SelectedController() const;
    int32_t SelectedNote() const;
    // Panels show their contents disabled while their switch is off.
    void ApplySwitches();

    void OnSelectionChanged(const YOnNotifyParams& params);
    void OnControllerChanged(const YOnNotifyParams& params);
    void OnNoteChanged(const YOnNotifyParams& params);
    void OnPresetSwitchChanged(const YOnNotifyParams& params);
    void OnSwitchClicked(const YOnItemParams<YCaptionButton*>& params);
    void OnLearnClicked(const YOnItemParams<YCaptionButton*>& params);
    void OnFolderChanged(const YOnNotifyParams& params);
    void OnControllerParameterClick(const YOnClickParams& params);
    void OnNoteParameterClick(const YOnClickParams& params);
    void OnEntryLearned(const YOnNotifyParams& params);
    void OnPresetSwitchLearned(const YOnNotifyParams& params);

    YAudioEffectPluginToAudioPluginAdapter& adapter_;
    YMIDILearn learn_;
    YMIDIControllerTableOfAdapter controllerTable_;
    YMIDINoteControllerTableOfAdapter noteTable_;
    YWindows::EditorMode editorMode_;
    // The mappings' record: a host's state load rewrites it.
    YPluginPresetRecordGuard recordGuard_;
    YPresetManagerT<YControllerEditor> presets_;
    YOkCancelButtonBar buttons_;
    YStringList controllerNames_;
    ControllerPage controllers_;
    NotePage notes_;
    PresetSwitchPage presetSwitch_;
    YEdit* folder_ = nullptr;
    std::vector<YControl*> valueControls_;
    std::unique_ptr<YNonBlockingDialog> parameterChoice_; // the last parameter selector, kept until the next one
    // After the tables, names, copies and switches its pages show, so it dies
    // first.
    YChild<YContainerWithTabSet> tabs_;
};
