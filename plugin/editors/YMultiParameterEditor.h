#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/YAdapterEnumNames.h"
#include "framework/dsp/YEnvelope.h"
#include "framework/values/YValueEnum.h"
#include "gui/control/YChild.h"
#include "gui/control/YWindow.h"
#include "gui/lists/YListBoxT.h"
#include "gui/widgets/YPanel.h"
#include "gui/window/YWindows.h"
#include "plugin/editors/YMultiParameterBanks.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YButton;
class YCheckBox;
class YColorBox;
class YControlValue;
class YEdit;
class YEditTextDialog;
class YEnvelopeEditor;
class YKnob;
class YLayoutSwitch;
class YMultiParameterAutoGain;
class YMultiParameterPresetManager;
class YNonBlockingDialog;
class YOpenPopupMenu;
class YScroller;
class YSwitcher;
class YTabSet;
struct YOnStringParams;
struct YStringListBoxItem;

// The settings window of one multiparameter ("MultiParameter_Settings_" and
// its number): its presets in the caption, its behaviour (mode, speed,
// switch time, value mode), its name, group and information text, its
// targets (the parameter each drives, with its range, invert and
// first-range switches, and its transformation shape) and, in the mode
// Banks, the bank page
// with one column per bank (load, save, random, the bank menu that moves a
// bank) and one value button per target and bank, sorting, reversing and the
// automatic gain of each bank.
//
// The controls show copies of the multiparameter's fields, read anew by
// Actualise; every edit is written back at once under the plug-in's editor
// and processing locks and the multiparameters' list lock, since blocks
// read the fields. The window keeps no reference to a target between calls,
// so a settings load meanwhile (which replaces targets) leaves it safe; it
// shows the loaded settings at its next Actualise.
//
// Threads: GUI (main) thread only.
class YMultiParameterEditor final : public YWindow
{
public:
    using BankValues = YMultiParameterBanks::BankValues;
    static constexpr int32_t kBankColumns = 32;

    // Builds the window (not shown) for the multiparameter with that index.
    YMultiParameterEditor(int32_t index, YMultiParameter& multiParameter,
                          YAudioEffectPluginToAudioPluginAdapter& plugin);
    ~YMultiParameterEditor() override;

    // Reads the multiparameter again and shows it.
    void Actualise();
    // Rebuilds the target list and the bank value buttons and shows the
    // selected target's fields.
    void UpdateParameterControls();
    // Shows the page and the controls of the multiparameter's mode.
    void UpdateModeControls();
    // The highlight of the bank columns from the multiparameter's position.
    void UpdateBankControls();

    // Documentation: the window's picture shows the mode "Normal"; its
    // documentation adds the "Bank" page in the mode "Banks" with four
    // banks. The multiparameter's own mode and bank count come back after.
    void PrepareGenerateDoc() override;
    void GenerateDoc(YDocumentationContext& context) override;

    // --- The handlers' work, for the buttons and for tests ---------------------------
    void SelectTarget(int32_t index);
    // Adds a target on the parameter after the selected one and selects it.
    void AddTarget(int32_t parameter);
    // Removes the selected target; the last one stays, with a message.
    void RemoveSelectedTarget();
    // Points the selected target at the parameter.
    void RetargetSelected(int32_t parameter);
    void LoadBank(int32_t bank);
    void SaveBank(int32_t bank);
    // Random values for bank n of every target; everything else of the
    // plug-in ends as it was. Modifiers as the editor reads them.
    void RandomizeBank(int32_t bank, uint8_t modifiers);
    void MoveBank(int32_t from, int32_t to);
    void SortBanks(YMultiParameterBanks::SortDirection direction);
    void ReverseBanks();
    // Starts the automatic gain (nothing while one runs).
    void StartAutoGain();
    // Opens the bank menu of bank n.
    void OpenBankMenu(int32_t bank);
    // The modeless prompt of the information text (one at a time); the
    // confirmed text becomes the multiparameter's.
    void PromptInformation();
    // The editor of the selected target's transformation shape and its
    // switch, on a copy: each change goes to the target if it is still
    // there. The "Shape" button shows it modally, without a loop of its own
    // (ShowShapeEditor); it closes with this window.
    std::unique_ptr<YEnvelopeEditor> MakeShapeEditor();
    void ShowShapeEditor();
    // The shape editor's window while it is open, else null.
    YNonBlockingDialog* GetShapeEditor() const noexcept;

    int32_t GetIndex() const noexcept { return index_; }
    YMultiParameter& GetMultiParameter() const noexcept { return multiParameter_; }
    int32_t GetSelectedTarget() const noexcept { return selected_; }
    YTabSet& GetModeTabs() const noexcept { return *modeTabs_; }
    YListBoxT<YStringListBoxItem>& GetParameterList() const noexcept { return *parameterList_; }
    YButton& GetAddButton() const noexcept { return *addButton_; }
    YButton& GetDeleteButton() const noexcept { return *deleteButton_; }
    YButton& GetParameterButton() const noexcept { return *parameterButton_; }
    YControlValue& GetValueControl() const noexcept { return *valueControl_; }
    YControlValue& GetMaxValueControl() const noexcept { return *maxValueControl_; }
    YControlValue& GetDepthControl() const noexcept { return *depthControl_; }
    YSwitcher& GetRangeModeSwitcher() const noexcept { return *rangeModeSwitcher_; }
    YCheckBox& GetUseFirstRangeBox() const noexcept { return *useFirstRangeBox_; }
    YKnob& GetSpeedKnob() const noexcept { return *speedKnob_; }
    YKnob& GetSwitchTimeKnob() const noexcept { return *switchTimeKnob_; }
    YKnob& GetBankCountKnob() const noexcept { return *bankCountKnob_; }
    YControl& GetNormalPage() const noexcept { return *normalPage_; }
    YControl& GetBankPage() const noexcept { return *bankPage_; }
    YControl& GetBankColumn(int32_t bank) const { return *columns_.at(size_t(bank)).column; }
    YButton& GetBankButton(int32_t bank, int32_t role) const;
    YControl& GetBankValuePanel(int32_t bank) const { return *columns_.at(size_t(bank)).values; }
    YButton* GetAutoGainButton() const noexcept { return autoGainButton_; }
    YButton& GetSortUpButton() const noexcept { return *sortUpButton_; }
    YButton& GetSortDownButton() const noexcept { return *sortDownButton_; }
    YButton& GetReverseButton() const noexcept { return *reverseButton_; }
    YEdit& GetNameEdit() const noexcept { return *nameEdit_; }
    YEdit& GetGroupEdit() const noexcept { return *groupEdit_; }
    YButton& GetInfoButton() const noexcept { return *infoButton_; }
    YButton& GetShapeButton() const noexcept { return *shapeButton_; }
    YEditTextDialog* GetInformationPrompt() const noexcept { return infoPrompt_.get(); }
    YMultiParameterAutoGain* GetAutoGain() const noexcept { return autoGain_.get(); }

    // What the bank buttons of a column are, in their order.
    enum BankButton
    {
        kLoad = 0,
        kSave = 1,
        kRandom = 2,
        kProcess = 3,
    };

private:
    using RangeModeValue = YValueEnum<kRangeModeNames>;
    using ValueModeValue = YValueEnum<kMultiParameterValueModeNames>;

    // The shown copy of the multiparameter and of its selected target.
    struct Shown
    {
        int mode = 0;
        int valueMode = 0;
        double speed = 0.2;
        double switchTime = 1.0;
        int bankCount = 4;
        uint8_t guiSize = 1;
        uint8_t guiSameRow = 0;
        double value = 0.5;
        double maxValue = 0.5;
        double depth = 1.0;
        int rangeMode = 0;
        uint8_t invert = 0;
        uint8_t useFirstRange = 0;
        uint8_t interpolate = 1;
        int32_t parameterIndex = -1;
        YString parameterName;
    };
    struct Column
    {
        YContainer* column = nullptr;
        YColorBox* highlight = nullptr;
        std::array<YButton*, 4> buttons{};
        YContainer* values = nullptr;
    };

    void BuildPresetsBar();
    void BuildBehaviour(YControl& global);
    void BuildInfo(YControl& global);
    void BuildParameters();
    void BuildNormalPage(YControl& pages);
    void BuildBankPage(YControl& pages);
    void BuildBankColumn(YContainer& strip, int32_t bank);
    YButton& AddIconButton(YControl& parent, const char* identifier, const char* icon, const char* help);
    YButton& AddCaptionedButton(YControl& parent, const char* identifier, const char* caption, const char* icon,
                                const char* help);
    YControlValue& AddValueControl(YControl& parent, const char* label, const char* identifier,
                                   std::unique_ptr<YValue> value, const char* help);
    // The copy of the multiparameter's fields and its selected target's.
    void ReadShown();
    // The selected target's record of the kind that the host sees (the
    // entry's own beyond the fourth target); under the target list's access.
    YPluginParameterInfo& TargetRecord(YMultiParameter::Kind kind) const;
    // Writes the selected target's shown fields back; the host hears of
    // the values it sees that moved.
    void WriteSelectedTarget();
    // Writes the multiparameter's shown fields back, as WriteSelectedTarget.
    void WriteMultiParameter();
    void UpdateEnabling();
    int32_t BankOfButton(const YControl* button, int32_t role) const;

    void OnModeChanged(const YOnNotifyParams& params);
    void OnMultiParameterChanged(const YOnNotifyParams& params);
    void OnTextChanged(const YOnNotifyParams& params);
    void OnSetDefault(const YOnClickParams& params);
    void OnListSelection(const YOnNotifyParams& params);
    void OnListCheck(const YOnItemParams<YStringListBoxItem*>& params);
    void OnAddClick(const YOnClickParams& params);
    void OnDeleteClick(const YOnClickParams& params);
    void OnParameterClick(const YOnClickParams& params);
    // Reshaping: the change alters which target controls show.
    void OnTargetChanged(bool reshapesControls);
    void OnBankCountChanged(const YOnNotifyParams& params);
    void OnSortClick(const YOnClickParams& params);
    void OnReverseClick(const YOnClickParams& params);
    void OnAutoGainClick(const YOnClickParams& params);
    void OnBankButtonClick(const YOnClickParams& params);
    void OnBankValueChanged(size_t target, int32_t bank);
    void OnAutoGainFinished(const YOnNotifyParams& params);
    void OnClosed(const YOnNotifyParams& params);
    void OnPresetLoaded(const YOnItemParams<YMultiParameterPresetManager*>& params);
    void OnInfoClick(const YOnClickParams& params);
    void OnInformationConfirmed(const YOnStringParams& params);
    void OnShapeClick(const YOnClickParams& params);
    void OnShapeChanged(const YOnNotifyParams& params);

    int32_t index_;
    YMultiParameter& multiParameter_;
    YAudioEffectPluginToAudioPluginAdapter& plugin_;
    YWindows::EditorMode editorMode_;
    Shown shown_;
    // The mode and bank count from before a documentation run changed them.
    struct DocumentedFrom
    {
        int mode;
        int bankCount;
    };
    std::optional<DocumentedFrom> documentedFrom_;
    int32_t selected_ = 0;
    // The bank values the value buttons show, one array per target.
    std::vector<std::unique_ptr<BankValues>> bankValues_;
    YEdit* nameEdit_ = nullptr;
    YEdit* groupEdit_ = nullptr;
    YButton* infoButton_ = nullptr;
    YButton* shapeButton_ = nullptr;
    YTabSet* modeTabs_ = nullptr;
    YKnob* speedKnob_ = nullptr;
    YKnob* switchTimeKnob_ = nullptr;
    YSwitcher* valueModeSwitcher_ = nullptr;
    YListBoxT<YStringListBoxItem>* parameterList_ = nullptr;
    YButton* addButton_ = nullptr;
    YButton* deleteButton_ = nullptr;
    YButton* parameterButton_ = nullptr;
    YLayoutSwitch* pageSwitch_ = nullptr;
    YContainer* normalPage_ = nullptr;
    YContainer* bankPage_ = nullptr;
    YSwitcher* rangeModeSwitcher_ = nullptr;
    YControlValue* valueControl_ = nullptr;
    YControlValue* maxValueControl_ = nullptr;
    YControlValue* depthControl_ = nullptr;
    YCheckBox* invertBox_ = nullptr;
    YCheckBox* useFirstRangeBox_ = nullptr;
    YCheckBox* interpolateBox_ = nullptr;
    YKnob* bankCountKnob_ = nullptr;
    YButton* sortUpButton_ = nullptr;
    YButton* sortDownButton_ = nullptr;
    YButton* reverseButton_ = nullptr;
    YButton* autoGainButton_ = nullptr;
    YScroller* scroller_ = nullptr;
    std::array<Column, kBankColumns> columns_{};
    int32_t menuBank_ = 0;
    std::unique_ptr<YOpenPopupMenu> bankMenu_;
    std::unique_ptr<YMultiParameterAutoGain> autoGain_;
    std::unique_ptr<YEditTextDialog> infoPrompt_;
    std::unique_ptr<YNonBlockingDialog> parameterChoice_; // the last parameter selector, kept until the next one
    std::unique_ptr<YNonBlockingDialog> shapeEditor_;     // edits shape_ and shapeEnabled_ while it is open
    // What the shape editor edits: the selected target's shape and switch.
    YEnvelope shape_;
    uint8_t shapeEnabled_ = 0;
    int32_t shapeTarget_ = -1;
    // After the copies and bank values their controls show, so they die
    // first: the behaviour and information panels, and the targets' panel
    // with the list, the pages and the bank columns.
    YChild<YContainer> global_;
    YChild<YPanel> parametersPanel_;
};
