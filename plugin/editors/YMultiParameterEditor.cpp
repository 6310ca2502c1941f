/*
 * Shows and edits one multiparameter in a settings window. Most controls are linked to fields of
 * shown_, a copy that ReadShown fills; after a change the handlers write the copy back with
 * WriteMultiParameter or WriteSelectedTarget, and the Update methods bring the controls in line
 * again. The target fields of that copy belong to the target at selected_, so a new selection
 * means a new read. Writers take YSettingsChange before YTargetListAccess, and both are released
 * before ApplyValue runs and before the host is told of moved records. Bank edits go through
 * YMultiParameterBanks and are followed by a rebuild of the value buttons where their copies have
 * become stale.
 */
#include "plugin/editors/YMultiParameterEditor.h"
#include "gui/graphs/editors/YEnvelopeGraphMenu.h"
#include "plugin/editors/YAdapterObjects.h"
#include "plugin/editors/YEditorModeValueControl.h"

#include <algorithm>

#include "framework/core/YAdapterEnumNames.h"
#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueNumber.h"
#include "framework/values/YValueScaleSqr.h"
#include "framework/values/YValueUnitKinds.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YDocumentation.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutOccupyBorder.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/control/layout/YLayoutSwitch.h"
#include "gui/graphs/envelope/YEnvelopeEditor.h"
#include "gui/lists/YListBoxItem.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YColorBox.h"
#include "gui/widgets/YDialogBuilding.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YEditTextDialog.h"
#include "gui/widgets/YFailureBox.h"
#include "gui/widgets/YKnob.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "gui/widgets/YScroller.h"
#include "gui/widgets/YSpacer.h"
#include "gui/widgets/YSwitcher.h"
#include "gui/widgets/YTabSet.h"
#include "gui/widgets/YTracker.h"
#include "gui/widgets/YValueButton.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/editors/YControllerParameterValue.h"
#include "plugin/editors/YMultiParameterAutoGain.h"
#include "plugin/editors/YPluginParameterSource.h"
#include "plugin/editors/YRecordParameterAccess.h"
#include "plugin/presets/YMultiParameterPresetManager.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
using YMultiParameterBanks::SortDirection;

constexpr int32_t kMultiMinimalWindowWidth = 700;
constexpr int32_t kMultiListWidth = 250;
constexpr int32_t kBanksPanelHeight = 150;
constexpr int32_t kProcessButtonWidth = 24;
constexpr int32_t kIntervalMode = 4; // the range mode "Interval"
// The flags every row of the target list starts with; UpdateParameterControls adds one more for an
// enabled target.
constexpr YListItemFlag kMultiRowFlags = YListItemFlag::Enabled | YListItemFlag::HasCheckBox;
// kCtrl and kAlt are the bits RandomizeBank tests in the value that OnBankButtonClick gets from
// GetModifierKeys.
constexpr uint8_t kCtrl = 0x10;
constexpr uint8_t kAlt = 0x20;

const char* const kSwitchTimeHelp =
    "<name>Switch time</name> defines time needed to switch from the minimum value to the maximum one, or "
    "conversely. It is used only in <value>switch</value> and <value>trigger</value> modes.";
const char* const kGroupHelp = "<name>Group</name> can be used to put some multiparameters into the same group, "
                               "which results in placing them in the same panel on the active preset editor.";
const char* const kBigControlHelp =
    "<name>Big control</name> checkbox controls if the parameter should be displayed using big knobs or buttons on "
    "the easy screen as opposed to the small ones.";
const char* const kParametersHelp =
    "<name>Parameters panel</name> configures how the multiparameter assignes values to the target parameters.";
const char* const kDeleteHelp =
    "<name><img icon=delete> button</name> deletes the selected parameter from the list of controlled parameters.";
const char* const kMultiParameterHelp = "<name>Parameter</name> defines target parameter being controlled. The set "
                                        "contains all automatable parameters.";
const char* const kMultiInvertHelp =
    "<name>Invert</name> checkbox inverts target parameter's range, so that minimum becomes maximum.";
const char* const kSortUpHelp = "<name><img icon=up> Sort banks (up) button</name> reorders the banks so that values "
                                "of the selected parameter are increasing.";
const char* const kSortDownHelp = "<name><img icon=down> Sort banks (down) button</name> reorders the banks so that "
                                  "values of the selected parameter are decreasing.";
const char* const kReverseHelp =
    "<name>Reverse button</name> reverses the order of banks, so that the first bank contains values of the "
    "previously last one and vice versa.";
const char* const kLoadHelp = "<name><img icon=load> button</name> loads the bank settings by setting all associated "
                              "parameters to the values in particular bank.";
const char* const kSaveHelp = "<name><img icon=save> button</name> saves the bank settings by storing current values "
                              "of all associated parameters into the particular bank.";
const char* const kProcessHelp =
    "<name><img icon=Menu> button</name> provides some additional options related to the bank.";

// Without a module instance the text is empty, so the window can still be built, with no help from
// the documentation.
YString EditorDocumentation(const char* key)
{
    YModule* module = GetModuleInstance();
    return module ? module->LoadDocumentation(key) : YString();
}

// Lets the button helpers take either kind of text through one parameter:
// "F_MultiParameter_BanksRandom" is loaded from the documentation, kLoadHelp is translated, and
// null gives an empty text. The second character is looked at only after the first matched, so an
// empty string isn't read past its end.
YString HelpText(const char* help)
{
    if (!help)
        return YString();
    // "F_" names a text of the module's documentation.
    if (help[0] == 'F' && help[1] == '_')
        return EditorDocumentation(help);
    return YTranslate(help);
}

// The number is appended after the translation, so the text to translate stays the same for all
// numbers: "Move to bank " with 3 gives "Move to bank 3" where nothing is translated.
YString Numbered(const char* text, int32_t number)
{
    YString result = YTranslate(text);
    result.Append(YString::FromInteger(number));
    return result;
}

YContent IconWithText(const char* icon, const YString& text)
{
    // An empty text starts from bare content data instead of a text, which leaves the button with
    // its icon alone.
    YContent content = text.IsEmpty() ? YContent(std::make_unique<YContentData>()) : YContent::FromText(text);
    YContentData::ForChange(content).SetStdIcon(ParseStdIconName(icon));
    return content;
}

YPanel& CaptionEditorPanel(YPanel& panel, const char* caption, YCaptionType type)
{
    panel.SetCaption(YTranslate(caption), type);
    return panel;
}

YPanel& AddEditorPanel(YControl& parent, const char* identifier, const char* caption, YCaptionType type)
{
    return CaptionEditorPanel(parent.Make<YPanel>(identifier, true), caption, type);
}

// Value and previous value are set together, so the record doesn't show a difference between the
// two after a write from this window. It takes no lock itself: the callers in this window hold the
// settings' access.
void SetBoth(YPluginParameterInfo& record, double value) noexcept
{
    record.SetFloatValue(value);
    record.SetPreviousValue(value);
}

// The records the window wrote whose values moved: the host hears of each
// once the settings' access is given back.
class ChangedRecords
{
public:
    void Write(YPluginParameterInfo& record, double value)
    {
        // Compared before the write, because SetBoth overwrites the value it is compared with. A
        // record that is written with the value it already had isn't reported to the host.
        const bool moved = record.GetFloatValue() != value;
        SetBoth(record, value);
        if (moved && count_ < std::size(records_))
            records_[count_++] = &record;
    }
    // Call it after the scope that holds the settings' access has ended, as both writers do by
    // declaring their ChangedRecords outside that scope.
    void SendTo(YAudioPlugin& plugin) const
    {
        for (size_t k = 0; k < count_; ++k)
            SendRecordAutomation(plugin, *records_[k]);
    }

private:
    // Three slots are enough for the largest use, the value, maximal value and range in
    // WriteSelectedTarget; WriteMultiParameter needs two. A further moved record would be written
    // but not sent, so a writer with more records needs a larger array.
    YPluginParameterInfo* records_[3] = {};
    size_t count_ = 0;
};

// The bank value a button shows: a 0..1 float in the driven parameter's
// own terms ("440.0 Hz"); a typed text is limited to 0..1.
class BankValue final : public YValueFloat
{
public:
    // The value is linked over the caller's float, so the float must stay at its address as long
    // as the button lives. UpdateParameterControls sees to that with bankValues_.
    BankValue(float& variable, YAudioPlugin& plugin, int32_t parameter)
        : YValueFloat(YValueLink<float>::Over(variable), 0.0f, 1.0f), plugin_(plugin), parameter_(parameter)
    {
    }
    YString FormatText() const override { return ControllerTargetValueText(plugin_, parameter_, GetValue()); }
    bool ParseText(const YString& text) override
    {
        // An empty text or one the driven parameter can't read is refused, and the bank value
        // stays as it was. Otherwise the parameter's own parser yields the position that is
        // assigned.
        double position = 0.0;
        if (text.IsEmpty() || !ParseControllerTargetValue(plugin_, parameter_, text, position))
            return false;
        return Assign(float(position), Yield::BeforeValidation);
    }

private:
    YAudioPlugin& plugin_;
    int32_t parameter_;
};
} // namespace

YMultiParameterEditor::YMultiParameterEditor(int32_t index, YMultiParameter& multiParameter, Adapter& plugin)
    : YWindow(nullptr, Numbered("MultiParameter_Settings_", index + 1), Numbered("Multiparameter ", index + 1), 1),
      index_(index), multiParameter_(multiParameter), plugin_(plugin), editorMode_(YWindows::GetEditorMode())
{
    EditFlags().saveSubControlState = false;
    SetMinimalClientSize(YSize{kMultiMinimalWindowWidth, 0});
    SetHelp(EditorDocumentation("F_MultiParameter"));
    // The copy is filled before the building starts, because the controls are made over its fields
    // and the tabs take their first selection from it.
    ReadShown();
    GetCloseEvent().AddHandler(this, &YMultiParameterEditor::OnClosed);
    BuildPresetsBar();

    auto& global = global_.Make(*this, "global");
    MakeLayout<YLayoutTop>().Add(global);
    BuildBehaviour(global);
    BuildInfo(global);
    BuildParameters();

    // These two come last: they use the list, the bank columns, the page switch and the scroller,
    // which the Build methods above have to create first.
    UpdateParameterControls();
    UpdateModeControls();
}

YMultiParameterEditor::~YMultiParameterEditor()
{
    // The dialogs, the menu and the automatic gain were given this window as owner or call back
    // into it, and the shape editor works on shape_. They go here, while the window's members
    // still exist, instead of during the destruction of the members.
    shapeEditor_.reset();
    parameterChoice_.reset();
    infoPrompt_.reset();
    bankMenu_.reset();
    autoGain_.reset();
}

// --- Building ---------------------------------------------------------------------

void YMultiParameterEditor::BuildPresetsBar()
{
    // A plug-in made without the presets subsystem gives its multiparameters none.
    YMultiParameterPresetManager* manager = MultiParameterPresetsOf(plugin_, multiParameter_.GetIndex());
    if (!manager)
        return;
    {
        // The bar shows the current preset's name, which a state load on the
        // host's thread resets under the editor lock.
        YSettingsRead read(&plugin_);
        manager->GetPresets().BuildPresetsButtonBar(*this, 1, false);
    }
    manager->GetPresets().CreateClipboardButtons(*this);
    // Loading a preset changes the multiparameter without passing through the window's controls,
    // so the handler has to read everything again.
    manager->GetPresets().GetSettingsLoadedEvent().AddHandler(this, &YMultiParameterEditor::OnPresetLoaded);
}

void YMultiParameterEditor::BuildBehaviour(YControl& global)
{
    YPanel& behaviour = AddEditorPanel(global, "Behaviour", "Behaviour", YCaptionType::Normal);
    global.MakeLayout<YLayoutTop>().Add(behaviour);

    modeTabs_ = &behaviour.Make<YTabSet>("Mode", true);
    modeTabs_->SetFont(YStdFont::Large1);
    // A tab's index is the mode number: OnModeChanged stores the selected index in shown_.mode and
    // WriteMultiParameter casts it to YMultiParameterMode. The names therefore have to stay in the
    // order of that enumeration.
    for (const char* name : kMultiParameterModeNames)
        modeTabs_->AddTab(YContent::FromText(YTranslate(name)), nullptr);
    modeTabs_->SetHelp(EditorDocumentation("F_MultiParameterMode"));
    // Selected before the handler is attached, so building the window can't write a mode back.
    modeTabs_->SetSelected(YIntLink::Value(shown_.mode), false);
    modeTabs_->GetChangeEvent().AddHandler(this, &YMultiParameterEditor::OnModeChanged);
    behaviour.MakeLayout<YLayoutTop>().Add(*modeTabs_);

    behaviour.MakeLayout<YLayoutGrid>(4, 0);
    // Makes a time knob over one field of shown_, running from 0 to the given maximum through a
    // YValueScaleSqr. The limits are the knob's alone: WriteMultiParameter passes the number on
    // without limiting it again.
    const auto knob = [&](const char* identifier, const char* caption, double& variable, double maximum,
                          const YString& help) -> YKnob&
    {
        auto time = std::make_unique<YValueTimeMS>(YValueLink<double>::Over(variable), 0.0, maximum);
        auto& made = behaviour.Make<YKnob>(
            identifier, YValueBinding::Own(std::make_unique<YValueScaleSqr>(std::unique_ptr<YValue>(std::move(time)))));
        made.SetLabel(YContent::FromText(YTranslate(caption)));
        made.SetHelp(help);
        made.GetChangeEvent().AddHandler(this, &YMultiParameterEditor::OnMultiParameterChanged);
        // The knob goes into the layout made last, so the grid has to be that layout while knobs
        // are added. A layout made in between would take them instead.
        behaviour.GetLayout(behaviour.GetLayoutCount() - 1)->Add(made);
        return made;
    };
    speedKnob_ = &knob("Speed", "Speed", shown_.speed, 10.0, EditorDocumentation("F_MultiParameter_Speed"));
    switchTimeKnob_ = &knob("SwitchTime", "Switch time", shown_.switchTime, 60.0, YTranslate(kSwitchTimeHelp));
    valueModeSwitcher_ = &behaviour.Make<YSwitcher>(
        "ValueMode", YValueBinding::Own(std::make_unique<ValueModeValue>(YValueLink<int>::Over(shown_.valueMode))),
        true);
    valueModeSwitcher_->SetHelp(EditorDocumentation("F_MultiParameter_ValueMode"));
    valueModeSwitcher_->GetChangeEvent().AddHandler(this, &YMultiParameterEditor::OnMultiParameterChanged);
    CreateLabelledControl(behaviour, YContent::FromText(YTranslate("Value mode")), *valueModeSwitcher_);
    // The span is set on the grid that CreateLabelledControl has just placed the switcher in, so
    // this has to come before the next MakeLayout.
    behaviour.GetLayout(behaviour.GetLayoutCount() - 1)->SetSpan(*valueModeSwitcher_, 3, true);

    YButton& setDefault =
        behaviour.Make<YButton>("SetDefault", YContent::FromText(YTranslate("Set current value as default")));
    setDefault.SetHelp(EditorDocumentation("F_MultiParameter_SetDefault"));
    setDefault.GetPressEvent().AddHandler(this, &YMultiParameterEditor::OnSetDefault);
    behaviour.MakeLayout<YLayoutTop>().Add(setDefault);
}

void YMultiParameterEditor::BuildInfo(YControl& global)
{
    YPanel& info = AddEditorPanel(global, "Info", "Information", YCaptionType::Small);
    global.MakeLayout<YLayoutTop>().Add(info);
    info.MakeLayout<YLayoutGrid>(2, 0);
    // A state load on the host's thread rewrites them under the editor lock.
    YString name;
    YString group;
    {
        // The texts are copied out under the lock and the controls are made afterwards, which
        // keeps the lock short. Neither text is part of shown_; OnTextChanged writes them to the
        // multiparameter directly.
        YSettingsRead read(&plugin_);
        name = multiParameter_.name;
        group = multiParameter_.group;
    }
    nameEdit_ = &info.Make<YEdit>("Name", name, false);
    nameEdit_->SetHelp(EditorDocumentation("F_MultiParameter_Name"));
    CreateLabelledControl(info, YContent::FromText(YTranslate("Name")), *nameEdit_);
    groupEdit_ = &info.Make<YEdit>("Group", group, false);
    groupEdit_->SetHelp(YTranslate(kGroupHelp));
    CreateLabelledControl(info, YContent::FromText(YTranslate("Group")), *groupEdit_);
    // Attached once both edits exist, because OnTextChanged reads the two of them whichever one
    // changed.
    nameEdit_->GetChangeEvent().AddHandler(this, &YMultiParameterEditor::OnTextChanged);
    groupEdit_->GetChangeEvent().AddHandler(this, &YMultiParameterEditor::OnTextChanged);

    auto& boxes = info.MakeLayout<YLayoutTop>();
    // The boxes are linked to bytes in shown_, so the click has already changed the copy when
    // OnMultiParameterChanged writes it back.
    auto& size =
        info.Make<YCheckBox>("GUI.Size", YContent::FromText(YTranslate("Big control")), YByteLink::To(shown_.guiSize));
    size.SetHelp(YTranslate(kBigControlHelp));
    auto& sameRow = info.Make<YCheckBox>("GUI.SameRow", YContent::FromText(YTranslate("Same row")),
                                         YByteLink::To(shown_.guiSameRow));
    sameRow.SetHelp(EditorDocumentation("F_MultiParameter_SameRow"));
    size.GetChangeEvent().AddHandler(this, &YMultiParameterEditor::OnMultiParameterChanged);
    sameRow.GetChangeEvent().AddHandler(this, &YMultiParameterEditor::OnMultiParameterChanged);
    boxes.Add(size);
    boxes.Add(sameRow);

    infoButton_ =
        &info.Make<YButton>("Info", YContent::FromText(YTranslate("Edit information about the multiparameter")));
    infoButton_->GetPressEvent().AddHandler(this, &YMultiParameterEditor::OnInfoClick);
    info.MakeLayout<YLayoutTop>().Add(*infoButton_);
}

void YMultiParameterEditor::BuildParameters()
{
    // The panel is divided into the list of targets with its add and delete buttons on the left,
    // the button naming the driven parameter, and a container with two pages that takes the rest.
    // One page belongs to the bank mode and the other to the remaining modes; UpdateModeControls
    // picks between them.
    YPanel& panel = CaptionEditorPanel(parametersPanel_.Make(*this, "MultiParamParameters", true), "Parameters",
                                       YCaptionType::Normal);
    panel.SetHelp(YTranslate(kParametersHelp));
    SetClientControl(&panel);

    parameterList_ = &panel.Make<YListBoxT<YStringListBoxItem>>("ParameterList");
    parameterList_->SetItemChecks(true);
    parameterList_->SetMinimalClientSize(YSize{kMultiListWidth, 0});
    // The rows stand in the order of the targets, so the list's current index is used as the
    // target index without a lookup.
    parameterList_->OnSelectionChange.AddHandler(this, &YMultiParameterEditor::OnListSelection);
    parameterList_->OnItemCheck.AddHandler(this, &YMultiParameterEditor::OnListCheck);
    // A double click on a row does the same as the parameter button: it opens the selector for the
    // target that is selected.
    parameterList_->GetLeftDoubleClickEvent().AddHandler(this, &YMultiParameterEditor::OnParameterClick);
    panel.MakeLayout<YLayoutLeft>().Add(*parameterList_);
    auto& listButtons = parameterList_->MakeLayout<YLayoutTop>();
    addButton_ = &AddIconButton(*parameterList_, "add", "add", nullptr);
    addButton_->SetHelp(EditorDocumentation("F_MultiParameter_Add"));
    deleteButton_ = &AddIconButton(*parameterList_, "delete", "delete", kDeleteHelp);
    listButtons.Add(*addButton_);
    listButtons.Add(*deleteButton_);
    addButton_->GetPressEvent().AddHandler(this, &YMultiParameterEditor::OnAddClick);
    deleteButton_->GetPressEvent().AddHandler(this, &YMultiParameterEditor::OnDeleteClick);

    panel.MakeLayout<YLayoutGrid>(2, 0);
    panel.SetMinimalClientSize(YSize{150, 0});
    parameterButton_ = &panel.Make<YButton>("Parameter", YContent());
    parameterButton_->SetHelp(YTranslate(kMultiParameterHelp));
    parameterButton_->GetPressEvent().AddHandler(this, &YMultiParameterEditor::OnParameterClick);
    CreateLabelledControl(panel, YContent::FromText(YTranslate("Parameter")), *parameterButton_);

    auto& pages = panel.Make<YContainer>("Pages");
    panel.SetClientControl(&pages);
    // Both pages are built once and stay alive, so the Update methods can set the controls of the
    // hidden page without checking the mode.
    pageSwitch_ = &pages.MakeLayout<YLayoutSwitch>();
    BuildNormalPage(pages);
    BuildBankPage(pages);
}

void YMultiParameterEditor::BuildNormalPage(YControl& pages)
{
    normalPage_ = &pages.Make<YContainer>("Normal");
    pageSwitch_->Add(*normalPage_);
    YContainer& page = *normalPage_;
    // The number of columns follows the editor mode, as AddValueControl makes knobs in one mode
    // and other controls elsewhere. editorMode_ is read once in the constructor, so the grid and
    // the controls in it agree.
    if (editorMode_ == YWindows::EditorMode::Knobs)
        page.MakeLayout<YLayoutGrid>(6, 0);
    else
        page.MakeLayout<YLayoutGrid>(2, 0);
    rangeModeSwitcher_ = &page.Make<YSwitcher>(
        "RangeMode", YValueBinding::Own(std::make_unique<RangeModeValue>(YValueLink<int>::Over(shown_.rangeMode))),
        true);
    rangeModeSwitcher_->SetHelp(EditorDocumentation("F_RangeMode"));
    // A new range mode decides whether the maximal value or the depth can be edited, hence the
    // full refresh that true asks for.
    rangeModeSwitcher_->GetChangeEvent().AddHandler(this, [this](const YOnNotifyParams&) { OnTargetChanged(true); });
    CreateLabelledControl(page, YContent::FromText(YTranslate("Range mode")), *rangeModeSwitcher_);

    // The target values show and take texts of the selected target's parameter.
    const auto field = [this](YPluginParameterInfo YLFOParameter::*record)
    {
        // The target is looked up at every call instead of being kept, since the selection and the
        // list change while the control lives. When the list isn't held or the selection lies past
        // its end, an empty Field is returned.
        return [this, record]
        {
            YTargetListAccess list(&plugin_, multiParameter_.GetTargetLock());
            if (!list.IsHeld() || selected_ >= multiParameter_.GetTargetCount())
                return YControllerParameterValue::Field{};
            YMultiParameterParameter& target = multiParameter_.GetTarget(selected_);
            return YControllerParameterValue::Field{target.parameterIndex, &(target.*record)};
        };
    };
    valueControl_ = &AddValueControl(
        page, "Value", "Value",
        std::make_unique<YControllerParameterValue>(shown_.value, plugin_, field(&YLFOParameter::value)),
        "F_RangeMode_Value");
    maxValueControl_ = &AddValueControl(
        page, "Maximal value", "MaxValue",
        std::make_unique<YControllerParameterValue>(shown_.maxValue, plugin_, field(&YLFOParameter::maxValue)),
        "F_RangeMode_MaxValue");
    depthControl_ = &AddValueControl(page, "Depth", "Depth", std::make_unique<YControllerDepthValue>(shown_.depth),
                                     "F_RangeMode_Depth");

    auto& boxes = page.MakeLayout<YLayoutTop>();
    invertBox_ =
        &page.Make<YCheckBox>("Invert", YContent::FromText(YTranslate("Invert")), YByteLink::To(shown_.invert));
    invertBox_->SetHelp(YTranslate(kMultiInvertHelp));
    useFirstRangeBox_ =
        &page.Make<YCheckBox>("UseFirstRange", YContent::FromText(YTranslate("Use first parameter's range")),
                              YByteLink::To(shown_.useFirstRange));
    useFirstRangeBox_->SetHelp(EditorDocumentation("F_MultiParameter_UseFirstRange"));
    // Inverting changes no other control, so nothing is rebuilt. Using the first parameter's
    // range, in the next line, disables the range controls and needs the refresh.
    invertBox_->GetChangeEvent().AddHandler(this, [this](const YOnNotifyParams&) { OnTargetChanged(false); });
    useFirstRangeBox_->GetChangeEvent().AddHandler(this, [this](const YOnNotifyParams&) { OnTargetChanged(true); });
    boxes.Add(*invertBox_);
    boxes.Add(*useFirstRangeBox_);
    page.MakeLayout<YLayoutOccupyBorder>(0, 8, 0, 0);
    shapeButton_ = &page.Make<YButton>("Shape", YContent::FromText(YTranslate("Show transformation shape")));
    shapeButton_->SetHelp(EditorDocumentation("F_MultiParameter_Shape"));
    shapeButton_->GetPressEvent().AddHandler(this, &YMultiParameterEditor::OnShapeClick);
    page.MakeLayout<YLayoutTop>().Add(*shapeButton_);
}

void YMultiParameterEditor::BuildBankPage(YControl& pages)
{
    bankPage_ = &pages.Make<YContainer>("Bank");
    pageSwitch_->Add(*bankPage_);
    YContainer& page = *bankPage_;
    interpolateBox_ = &page.Make<YCheckBox>("Interpolate", YContent::FromText(YTranslate("Interpolate values")),
                                            YByteLink::To(shown_.interpolate));
    interpolateBox_->SetHelp(EditorDocumentation("F_MultiParameter_Interpolate"));
    interpolateBox_->GetChangeEvent().AddHandler(this, [this](const YOnNotifyParams&) { OnTargetChanged(true); });
    page.MakeLayout<YLayoutTop>().Add(*interpolateBox_);
    page.MakeLayout<YLayoutOccupyBorder>(0, 8, 0, 0);

    YPanel& banks = AddEditorPanel(page, "Banks", "Bank control", YCaptionType::Small);
    banks.SetHelp(EditorDocumentation("F_MultiParameter_BanksControl"));
    banks.SetMinimalClientSize(YSize{0, kBanksPanelHeight});
    page.SetClientControl(&banks);

    banks.MakeLayout<YLayoutGrid>(2, 0);
    // The knob runs from 2 to kMaxBanks - 1, the same range that ReadShown and WriteMultiParameter
    // limit the count to. The three places have to change together.
    bankCountKnob_ = &banks.Make<YKnob>(
        "Banks", YValueBinding::Own(std::make_unique<YValueInt>(YValueLink<int>::Over(shown_.bankCount), 2,
                                                                YMultiParameterParameter::kMaxBanks - 1)));
    bankCountKnob_->SetLabel(YContent::FromText(YTranslate("Number of banks")));
    bankCountKnob_->SetHelp(EditorDocumentation("F_MultiParameter_Banks"));
    bankCountKnob_->GetChangeEvent().AddHandler(this, &YMultiParameterEditor::OnBankCountChanged);
    banks.GetLayout(banks.GetLayoutCount() - 1)->Add(*bankCountKnob_);

    auto& buttons = banks.MakeLayout<YLayoutTop>();
    sortUpButton_ = &AddCaptionedButton(banks, "SortUp", "Sort banks (up)", "rotate", kSortUpHelp);
    sortDownButton_ = &AddCaptionedButton(banks, "SortDown", "Sort banks (down)", "rotate", kSortDownHelp);
    reverseButton_ = &AddCaptionedButton(banks, "Reverse", "Reverse", "rotate", kReverseHelp);
    // Both sort buttons share one handler, which tells them apart by the sender.
    sortUpButton_->GetPressEvent().AddHandler(this, &YMultiParameterEditor::OnSortClick);
    sortDownButton_->GetPressEvent().AddHandler(this, &YMultiParameterEditor::OnSortClick);
    reverseButton_->GetPressEvent().AddHandler(this, &YMultiParameterEditor::OnReverseClick);
    buttons.Add(*sortUpButton_);
    buttons.Add(*sortDownButton_);
    buttons.Add(*reverseButton_);
    // Only a plug-in with an output gain has the automatic gain: adding 0 dB
    // tells.
    if (plugin_.ApplyAGCGain(1.0))
    {
        autoGainButton_ =
            &AddCaptionedButton(banks, "Auto-gain", "Auto-gain", "normalize", "F_MultiParameter_BanksAutoGain");
        autoGainButton_->GetPressEvent().AddHandler(this, &YMultiParameterEditor::OnAutoGainClick);
        buttons.Add(*autoGainButton_);
    }
    banks.MakeLayout<YLayoutOccupyBorder>(0, 8, 0, 0);

    scroller_ =
        &banks.Make<YScroller>("Scroller", YScroller::kHorizontalBar | YScroller::kVerticalBar, YControlType::Panel);
    banks.SetClientControl(scroller_);
    YContainer& strip = scroller_->GetContainer();
    // This is the strip's first layout, and BuildBankColumn relies on finding it at index 0.
    strip.MakeLayout<YLayoutLeft>();
    // Columns are made for all kBankColumns banks at once. A change of the bank count then only
    // shows or hides them in UpdateModeControls.
    for (int32_t bank = 0; bank < kBankColumns; ++bank)
        BuildBankColumn(strip, bank);
}

// Fills columns_[bank] with a numbered highlight, four buttons and an empty container for the
// values. The container stays empty here because the number of targets varies;
// UpdateParameterControls fills it with one value button per target.
void YMultiParameterEditor::BuildBankColumn(YContainer& strip, int32_t bank)
{
    Column& column = columns_[size_t(bank)];
    const YString number = YString::FromInteger(bank + 1);
    column.column = &strip.Make<YContainer>(number);
    strip.GetLayout(0)->Add(*column.column);
    YContainer& box = *column.column;
    auto& layout = box.MakeLayout<YLayoutTop>();
    YContent caption = YContent::FromText(number);
    YContentData::ForChange(caption).font = YStdFont::Bold;
    column.highlight = &box.Make<YColorBox>(number, caption, false);
    // The colour is set opaque once; from then on UpdateBankControls changes the alpha to show how
    // near the Value is to this bank.
    column.highlight->SetColor(YColor(0, 0, 0, 255));
    layout.Add(*column.highlight);
    // The rows stand in the order of the roles kLoad, kSave, kRandom and kProcess: a row's index
    // becomes the button's place in column.buttons, where GetBankButton and BankOfButton look it
    // up. The loop below runs over that array, so a new role needs a row here as well.
    const struct
    {
        const char* identifier;
        const char* icon;
        const char* help;
    } kButtons[] = {
        {"Load", "load", kLoadHelp},
        {"Save", "save", kSaveHelp},
        {"Random", "randomize", "F_MultiParameter_BanksRandom"},
        {"Process", "menu", kProcessHelp},
    };
    for (size_t role = 0; role < column.buttons.size(); ++role)
    {
        YButton& button = AddIconButton(box, kButtons[role].identifier, kButtons[role].icon, kButtons[role].help);
        button.GetPressEvent().AddHandler(this, &YMultiParameterEditor::OnBankButtonClick);
        layout.Add(button);
        column.buttons[role] = &button;
    }
    column.buttons[kProcess]->SetMinimalClientSize(YSize{kProcessButtonWidth, 0});
    layout.Add(box.Make<YSpacer>("values", YSize{4, 4}));
    column.values = &box.Make<YContainer>("values");
    column.values->MakeLayout<YLayoutTop>();
    layout.Add(*column.values);
}

// A button with an icon and no text; the help goes through HelpText, so null is allowed, as it is
// for the add button, whose help is set by its maker.
YButton& YMultiParameterEditor::AddIconButton(YControl& parent, const char* identifier, const char* icon,
                                              const char* help)
{
    auto& button = parent.Make<YButton>(identifier, IconWithText(icon, YString()));
    button.SetHelp(HelpText(help));
    return button;
}

YButton& YMultiParameterEditor::AddCaptionedButton(YControl& parent, const char* identifier, const char* caption,
                                                   const char* icon, const char* help)
{
    auto& button = parent.Make<YButton>(identifier, IconWithText(icon, YTranslate(caption)));
    button.SetHelp(HelpText(help));
    return button;
}

YControlValue& YMultiParameterEditor::AddValueControl(YControl& parent, const char* label, const char* identifier,
                                                      std::unique_ptr<YValue> value, const char* help)
{
    // In the form with knobs the callback puts the knob into the parent's latest layout, so the
    // grid has to be the last layout made when this is called.
    YControlValue* control = &MakeEditorModeValueControl(
        parent, editorMode_, YContent::FromText(YTranslate(label)), identifier, std::move(value),
        [&parent](YKnob& knob) { parent.GetLayout(parent.GetLayoutCount() - 1)->Add(knob); });
    control->SetHelp(HelpText(help));
    // Moving a value writes the target but rebuilds nothing, so the control isn't disturbed while
    // the user drags it.
    control->GetChangeEvent().AddHandler(this, [this](const YOnNotifyParams&) { OnTargetChanged(false); });
    return *control;
}

// --- Reading and writing ----------------------------------------------------------------

void YMultiParameterEditor::ReadShown()
{
    // Takes a fresh copy of the settings and of the selected target into shown_. If the list isn't
    // held it returns early and the earlier copy stays, so the controls go on showing the last
    // state that was read.
    YMultiParameter& mp = multiParameter_;
    // A state load rewrites the settings too, not only the targets: all of
    // them are read under the editor lock the list access takes.
    YTargetListAccess list(&plugin_, mp.GetTargetLock());
    if (!list.IsHeld())
        return;
    shown_.mode = int(mp.mode);
    shown_.valueMode = int(mp.valueMode);
    shown_.speed = mp.speed.GetFloatValue();
    shown_.switchTime = mp.switchTime.GetFloatValue();
    // The multiparameter may hold a count outside the knob's range. A stored count of 1 shows as
    // 2, and the next WriteMultiParameter stores that 2.
    shown_.bankCount = std::clamp(mp.bankCount, 2, YMultiParameterParameter::kMaxBanks - 1);
    shown_.guiSize = mp.guiSize;
    shown_.guiSameRow = mp.guiSameRow;
    // The list may have become shorter since the last read: with selected_ at 5 and three targets
    // left, the selection moves to 2. This is also why callers may leave an index past the end for
    // this method to correct.
    selected_ = std::clamp(selected_, 0, std::max(0, mp.GetTargetCount() - 1));
    const YMultiParameterParameter& target = mp.GetTarget(selected_);
    // Targets 1 to 4 show what the host sees: a host's value reaches the
    // entry only with the next block.
    shown_.value = TargetRecord(YMultiParameter::kValue).GetFloatValue();
    shown_.maxValue = TargetRecord(YMultiParameter::kMaxValue).GetFloatValue();
    shown_.depth = TargetRecord(YMultiParameter::kRange).GetFloatValue();
    // Limited to the modes 0 to 4, so a number from outside that range can't reach the switcher.
    // The limited number is what a later WriteSelectedTarget stores.
    shown_.rangeMode = std::clamp(target.rangeMode, 0, kIntervalMode);
    // The boxes are linked to bytes, so the target's flags are copied as 1 or 0 and turned back
    // with != 0 on writing.
    shown_.invert = target.invert ? 1 : 0;
    shown_.useFirstRange = target.useFirstRange ? 1 : 0;
    shown_.interpolate = target.interpolate ? 1 : 0;
    shown_.parameterIndex = target.parameterIndex;
    shown_.parameterName = target.parameterName;
}

// Picks the record to show or write for the selected target: the first kExposedTargets targets
// have one on the multiparameter, the later ones use the entry's own. A kind other than kValue and
// kMaxValue yields the range. ReadShown and WriteSelectedTarget call it with the list held, which
// keeps the entry in place while the reference is used.
YPluginParameterInfo& YMultiParameterEditor::TargetRecord(YMultiParameter::Kind kind) const
{
    if (selected_ < YMultiParameter::kExposedTargets)
        return multiParameter_.GetTargetRecord(selected_, kind);
    YMultiParameterParameter& target = multiParameter_.GetTarget(selected_);
    return kind == YMultiParameter::kValue      ? target.value
           : kind == YMultiParameter::kMaxValue ? target.maxValue
                                                : target.range;
}

// Writes the whole copy of the selected target, not just the field that changed, so the target
// part of shown_ has to belong to selected_ when it is called. If the target is gone, it returns
// without writing, applying or sending.
void YMultiParameterEditor::WriteSelectedTarget()
{
    ChangedRecords changed;
    {
        YSettingsChange access(&plugin_);
        // Taken after the settings' access, the order the other writers here use. The count is
        // compared only with the list held, since before that it may still change.
        YTargetListAccess list(&plugin_, multiParameter_.GetTargetLock());
        if (!list.IsHeld() || selected_ >= multiParameter_.GetTargetCount())
            return;
        YMultiParameterParameter& target = multiParameter_.GetTarget(selected_);
        const std::pair<YMultiParameter::Kind, double> values[] = {{YMultiParameter::kValue, shown_.value},
                                                                   {YMultiParameter::kMaxValue, shown_.maxValue},
                                                                   {YMultiParameter::kRange, shown_.depth}};
        for (const auto& [kind, value] : values)
        {
            // The entry maps with the value at once; the record the host
            // sees (the entry's own for the first target) takes it too.
            YPluginParameterInfo& entry = kind == YMultiParameter::kValue      ? target.value
                                          : kind == YMultiParameter::kMaxValue ? target.maxValue
                                                                               : target.range;
            YPluginParameterInfo& record = TargetRecord(kind);
            changed.Write(record, value);
            // Past the exposed targets TargetRecord returns the entry itself, which Write has
            // already set. Where the two differ, the entry is set here without being added to the
            // records sent to the host.
            if (&entry != &record)
                SetBoth(entry, value);
        }
        target.rangeMode = shown_.rangeMode;
        target.invert = shown_.invert != 0;
        target.useFirstRange = shown_.useFirstRange != 0;
        target.interpolate = shown_.interpolate != 0;
    }
    // The targets follow the new mapping at once, not at the next movement.
    multiParameter_.ApplyValue(false);
    // Sent last, with the locks given back and the targets already moved, so whatever the host
    // does in answer meets the new state.
    changed.SendTo(plugin_);
}

// Writes the settings that belong to the multiparameter as a whole. No target is touched, so the
// list access isn't needed. All the fields are written whichever control changed, which means
// shown_ must be filled before the first call.
void YMultiParameterEditor::WriteMultiParameter()
{
    ChangedRecords changed;
    {
        YSettingsChange access(&plugin_);
        YMultiParameter& mp = multiParameter_;
        // The numbers are limited before the casts, so no value outside the modes 0 to 3 and value
        // modes 0 to 1 is stored.
        mp.mode = YMultiParameterMode(std::clamp(shown_.mode, 0, 3));
        mp.valueMode = YMultiParameterValueMode(std::clamp(shown_.valueMode, 0, 1));
        changed.Write(mp.speed, shown_.speed);
        changed.Write(mp.switchTime, shown_.switchTime);
        // Limited once more although the knob has the same range, because GenerateDoc also sets
        // the count in shown_ by hand.
        mp.bankCount = std::clamp(shown_.bankCount, 2, YMultiParameterParameter::kMaxBanks - 1);
        mp.guiSize = shown_.guiSize;
        mp.guiSameRow = shown_.guiSameRow;
    }
    changed.SendTo(plugin_);
}

// --- Showing ---------------------------------------------------------------------

void YMultiParameterEditor::Actualise()
{
    YSettingsRead read(&plugin_); // as in UpdateModeControls
    // Name and group are set by hand because they aren't part of shown_; the two calls below
    // refresh the rest.
    nameEdit_->SetText(multiParameter_.name);
    groupEdit_->SetText(multiParameter_.group);
    UpdateParameterControls();
    UpdateModeControls();
}

// Reads the targets anew and rebuilds what depends on their number: the rows of the list and the
// value buttons in the bank columns. Because it deletes those buttons, it mustn't run from the
// change handler of one of them.
void YMultiParameterEditor::UpdateParameterControls()
{
    ReadShown();
    for (Column& column : columns_)
    {
        // The old buttons go before bankValues_ is cleared below: their values are linked to
        // floats in those arrays and would otherwise point at freed memory. Deleting the children
        // is followed by a new layout, which the loop further down finds at index 0.
        column.values->DeleteChildren(0);
        column.values->MakeLayout<YLayoutTop>();
    }
    parameterList_->SetItemList(std::make_unique<YListBoxT<YStringListBoxItem>::ItemList>());
    bankValues_.clear();
    std::vector<int32_t> parameters;
    {
        YTargetListAccess list(&plugin_, multiParameter_.GetTargetLock());
        // When the list can't be held, the count is 0 and the window shows no targets instead of
        // reading them unprotected.
        const int32_t count = list.IsHeld() ? multiParameter_.GetTargetCount() : 0;
        for (int32_t i = 0; i < count; ++i)
        {
            YMultiParameterParameter& target = multiParameter_.GetTarget(i);
            // An entry without a name gets the one the plug-in gives for its parameter, and keeps
            // it. This writes to the target, so it belongs inside the list access.
            if (target.parameterName.IsEmpty())
                target.parameterName = plugin_.GetParameterID(target.parameterIndex);
            YListItemFlag flags = kMultiRowFlags;
            if (target.enabled)
                flags = flags | YListItemFlag(1);
            parameterList_->AddItem(std::make_unique<YStringListBoxItem>(target.parameterName, flags));
            // Each target's banks are copied into a block of their own. The vector may move its
            // pointers as it grows, but the floats stay where they are, which the linked buttons
            // depend on.
            bankValues_.push_back(std::make_unique<BankValues>(target.banks));
            parameters.push_back(target.parameterIndex);
        }
    }
    // Row i of every column belongs to target i.
    for (size_t i = 0; i < bankValues_.size(); ++i)
        for (int32_t bank = 0; bank < kBankColumns; ++bank)
        {
            YContainer& panel = *columns_[size_t(bank)].values;
            auto& button = panel.Make<YValueButton>(YString::FromInteger(bank),
                                                    YValueBinding::Own(std::make_unique<BankValue>(
                                                        (*bankValues_[i])[size_t(bank)], plugin_, parameters[i])),
                                                    true);
            button.EditFlags().autoDetectMinimalSize = false;
            // The target and the bank are captured by value and lead back to the same float in
            // bankValues_. They stay right until the next rebuild, which replaces the buttons and
            // the copies together.
            button.GetChangeEvent().AddHandler(this, [this, i, bank](const YOnNotifyParams&)
                                               { OnBankValueChanged(i, bank); });
            panel.GetLayout(0)->Add(button);
        }
    scroller_->Repaint();
    // The new rows carry no selection, so it is set again from selected_, which ReadShown has
    // limited to the list.
    parameterList_->SetSelection(selected_, false);
    parameterButton_->SetContent(YContent::FromText(shown_.parameterName));
    // Needs the selection and the range mode that ReadShown fetched above, so it can't move ahead
    // of it.
    UpdateEnabling();
    parametersPanel_->Update();
    UpdateBankControls();
}

void YMultiParameterEditor::UpdateEnabling()
{
    // The first target has no earlier range to borrow, so the box makes sense from the second
    // target on.
    useFirstRangeBox_->SetEnabled(selected_ > 0);
    // A target has its own range if it is the first or doesn't use the first one's. Of the maximal
    // value and the depth at most one is enabled: "Interval" takes the maximal value, the other
    // modes the depth. With the third target selected and its box ticked, ownRange is false and
    // all four range controls are disabled.
    const bool ownRange = selected_ == 0 || shown_.useFirstRange == 0;
    valueControl_->SetEnabled(ownRange);
    rangeModeSwitcher_->SetEnabled(ownRange);
    maxValueControl_->SetEnabled(ownRange && shown_.rangeMode == kIntervalMode);
    depthControl_->SetEnabled(ownRange && shown_.rangeMode != kIntervalMode);
}

void YMultiParameterEditor::UpdateModeControls()
{
    // A state load on the host's thread rewrites the settings shown here
    // under the editor lock (re-entrant, so callers may hold it already).
    YSettingsRead read(&plugin_);
    // Read from the multiparameter and not from shown_, so a caller that has changed the copy has
    // to run WriteMultiParameter first. Otherwise the tabs would go back to the old mode.
    const int mode = int(multiParameter_.mode);
    modeTabs_->SetSelected(YIntLink::Value(mode), false);
    // The switch time acts in modes 1 and 2 and the speed in modes 0 and 3, so exactly one of the
    // two knobs is enabled.
    switchTimeKnob_->SetEnabled(mode == 1 || mode == 2);
    speedKnob_->SetEnabled(mode == 0 || mode == 3);
    if (mode == 3)
    {
        pageSwitch_->Select(bankPage_, false);
        // Columns past the count are hidden and keep their buttons and values: with a count of 4,
        // columns 0 to 3 are shown, and raising it brings the next ones back as they were.
        for (int32_t bank = 0; bank < kBankColumns; ++bank)
            columns_[size_t(bank)].column->SetVisible(bank < multiParameter_.bankCount);
        scroller_->Repaint();
    }
    else
        pageSwitch_->Select(normalPage_, false);
    UpdateBankControls();
    Update();
}

void YMultiParameterEditor::PrepareGenerateDoc()
{
    YWindow::PrepareGenerateDoc();
    // Remembered on the first call alone. A second call before GenerateDoc would otherwise record
    // the mode 0 that this method sets itself.
    if (!documentedFrom_)
        documentedFrom_ = DocumentedFrom{shown_.mode, shown_.bankCount};
    // Mode 0 brings up the normal page for the general picture of the window; GenerateDoc adds the
    // bank page afterwards.
    shown_.mode = 0;
    WriteMultiParameter();
    UpdateModeControls();
}

void YMultiParameterEditor::GenerateDoc(YDocumentationContext& context)
{
    // If PrepareGenerateDoc hasn't run, the state shown now is the one to come back to. The stored
    // state is cleared at once, so the next round of documentation starts afresh.
    const DocumentedFrom before = documentedFrom_.value_or(DocumentedFrom{shown_.mode, shown_.bankCount});
    documentedFrom_.reset();
    // The settings come back in a destructor, which also runs when the screenshot throws. It
    // writes to the multiparameter and not just to the controls, because the lines below change
    // the real settings.
    struct Restore
    {
        YMultiParameterEditor& editor;
        DocumentedFrom before;
        ~Restore()
        {
            editor.shown_.mode = before.mode;
            editor.shown_.bankCount = before.bankCount;
            editor.WriteMultiParameter();
            editor.UpdateModeControls();
        }
    };
    // The bank page is shown in mode 3 alone, so the mode is switched for the picture, with four
    // columns visible.
    shown_.mode = 3;
    shown_.bankCount = 4;
    WriteMultiParameter();
    UpdateModeControls();
    Restore restore{*this, before};
    ++context.headingDepth;
    // Takes the heading depth back on every way out. It is declared after restore, so it is undone
    // first.
    struct Depth
    {
        YDocumentationContext& context;
        ~Depth() { --context.headingDepth; }
    } depth{context};
    bankPage_->GenerateDocScreenshot(context, "#", -1);
}

void YMultiParameterEditor::UpdateBankControls()
{
    int32_t bankCount = 0;
    {
        YSettingsRead read(&plugin_);
        bankCount = multiParameter_.bankCount;
    }
    // At least 2, so that count - 1 below is never 0 and the position covers one bank's distance
    // or more.
    const int32_t count = std::max(2, bankCount);
    // Turns the 0..1 Value into a place on the scale of banks. With 4 banks and a Value of 0.5 it
    // is 1.5: banks 1 and 2 are each 0.5 away and get alpha 127, while banks 0 and 3 are farther
    // than 1 and get 0.
    const double position = multiParameter_.valueRecord.GetFloatValue() * double(count - 1);
    for (int32_t bank = 0; bank < kBankColumns; ++bank)
    {
        // Full at the bank's own position, fading over one bank's distance.
        const double distance = std::min(1.0, std::abs(position - double(bank)));
        columns_[size_t(bank)].highlight->SetAlpha(uint8_t(255.0 * (1.0 - distance)));
    }
}

// Uses at(), so a bank or role outside the arrays throws std::out_of_range instead of returning a
// wrong button.
YButton& YMultiParameterEditor::GetBankButton(int32_t bank, int32_t role) const
{
    return *columns_.at(size_t(bank)).buttons.at(size_t(role));
}

// Compares addresses within one role and gives -1 when the button has another role.
// OnBankButtonClick uses that to go through the roles one by one.
int32_t YMultiParameterEditor::BankOfButton(const YControl* button, int32_t role) const
{
    for (int32_t bank = 0; bank < kBankColumns; ++bank)
        if (columns_[size_t(bank)].buttons[size_t(role)] == button)
            return bank;
    return -1;
}

// --- Targets ---------------------------------------------------------------------

void YMultiParameterEditor::SelectTarget(int32_t index)
{
    // A list without a current row may hand over a negative index, which becomes the first target.
    // The upper end is left to ReadShown, which knows the present count.
    selected_ = std::max(0, index);
    UpdateParameterControls();
}

void YMultiParameterEditor::AddTarget(int32_t parameter)
{
    // The index comes from the selector's answer; one outside the plug-in's parameters adds
    // nothing.
    if (parameter < 0 || parameter >= plugin_.GetParameterCount())
        return;
    {
        YSettingsChange access(&plugin_);
        YTargetListAccess list(&plugin_, multiParameter_.GetTargetLock());
        if (!list.IsHeld())
            return;
        auto target = std::make_unique<YMultiParameterParameter>();
        // A new target starts with 0.5 in all banks and with interpolation on, so it has defined
        // values before any bank is saved.
        target->banks.fill(0.5f);
        target->interpolate = true;
        target->SetTarget(plugin_, parameter);
        // The new target goes right after the selected one: with index 2 selected out of five it
        // is inserted at 3. The limit covers a list that has become shorter, where it is appended.
        // Selecting it makes the rebuild below show it.
        const int32_t at = std::min(selected_ + 1, multiParameter_.GetTargetCount());
        multiParameter_.InsertTarget(at, std::move(target));
        selected_ = at;
    }
    UpdateParameterControls();
}

void YMultiParameterEditor::RemoveSelectedTarget()
{
    {
        YSettingsChange access(&plugin_);
        YTargetListAccess list(&plugin_, multiParameter_.GetTargetLock());
        if (!list.IsHeld())
            return;
        // The count is checked inside the locks, so a load on another thread can't change it
        // between the check and the removal.
        if (multiParameter_.GetTargetCount() > 1)
            multiParameter_.RemoveTargetKeepingFirst(selected_);
        else
            selected_ = -1; // refused: told below, outside the locks
    }
    if (selected_ < 0)
    {
        // The marker is replaced by the first target, the one left when the removal was refused,
        // before the message appears, so no handler can meet the negative index.
        selected_ = 0;
        KeepUntilAnswered(ShowInformationBoxNoWait(
            YContent::FromText(YTranslate("There must be at least one parameter for each multiparameter.")), this,
            YString()));
        return;
    }
    // selected_ isn't adjusted after a removal. If the last of three targets went, index 2 is past
    // the end and ReadShown moves it to 1.
    UpdateParameterControls();
}

void YMultiParameterEditor::RetargetSelected(int32_t parameter)
{
    if (parameter < 0 || parameter >= plugin_.GetParameterCount())
        return;
    {
        YSettingsChange access(&plugin_);
        YTargetListAccess list(&plugin_, multiParameter_.GetTargetLock());
        if (!list.IsHeld() || selected_ >= multiParameter_.GetTargetCount())
            return;
        // The entry stays in its place in the list and is pointed at another parameter, so the
        // selection needs no change.
        multiParameter_.GetTarget(selected_).SetTarget(plugin_, parameter);
    }
    // The numbers may be the same as before, but their texts are in the terms of the driven
    // parameter, so both controls have to be drawn again.
    valueControl_->Repaint();
    maxValueControl_->Repaint();
    UpdateParameterControls();
}

// --- Banks -------------------------------------------------------------------------

void YMultiParameterEditor::LoadBank(int32_t bank)
{
    // Loading a bank means moving the Value to its position; the targets then follow from there.
    // No bank value changes, so a new highlight is enough and the value buttons needn't be
    // rebuilt.
    YMultiParameterBanks::GoToBank(multiParameter_, bank);
    UpdateBankControls();
    Update();
}

void YMultiParameterEditor::SaveBank(int32_t bank)
{
    YMultiParameterBanks::SaveBank(multiParameter_, bank);
    // The buttons show copies of the bank values, which are out of date after saving, so they are
    // made again.
    UpdateParameterControls();
    Update();
}

void YMultiParameterEditor::RandomizeBank(int32_t bank, uint8_t modifiers)
{
    try
    {
        // The plug-in's settings, then the multiparameter's own: randomising
        // touches both, and both come back but for the new bank.
        YXMLItem pluginSettings(YString("settings"));
        YXMLItem multiParameterSettings(YString("MultiParameter"));
        plugin_.StoreSettings(YStoreContext{true, &pluginSettings});
        multiParameter_.StoreSettings(YStoreContext{true, &multiParameterSettings});
        // Four cases follow from the two keys. With neither, the smart randomising runs with true,
        // and with both it runs with false. Ctrl alone randomises by 0.1 and Alt alone by 1.0.
        const bool ctrl = (modifiers & kCtrl) != 0;
        const bool alt = (modifiers & kAlt) != 0;
        const double amount = ctrl ? 0.1 : 1.0;
        if (ctrl != alt)
            plugin_.GenerateRandomSettings(amount);
        else
            plugin_.GenerateRandomSettingsSmart(!ctrl);
        // The multiparameter is loaded back before the bank is saved, so SaveBank works on the
        // targets from before the randomising. The plug-in's other parameters keep their random
        // values until then, and those are what the bank takes.
        multiParameter_.StoreSettings(YStoreContext{false, &multiParameterSettings});
        YMultiParameterBanks::SaveBank(multiParameter_, bank);
        // Stored again after SaveBank, so this copy differs from the first one by the new bank.
        YXMLItem withNewBank(YString("MultiParameter"));
        multiParameter_.StoreSettings(YStoreContext{true, &withNewBank});
        // The plug-in's settings come back first and the multiparameter's last. In the opposite
        // order, loading the plug-in's older settings could overwrite the bank just made.
        plugin_.StoreSettings(YStoreContext{false, &pluginSettings});
        multiParameter_.StoreSettings(YStoreContext{false, &withNewBank});
    }
    catch (const YException&)
    {
        // What was loaded back stays; the window shows it.
    }
    // Runs after a failure too, so in both cases the Value ends at this bank and the targets
    // follow it.
    YMultiParameterBanks::GoToBank(multiParameter_, bank);
    UpdateParameterControls();
    Update();
}

void YMultiParameterEditor::MoveBank(int32_t from, int32_t to)
{
    YMultiParameterBanks::MoveBank(multiParameter_, from, to);
    // The Value goes to the bank's new place, so the bank just moved is the one in effect and the
    // one highlighted.
    YMultiParameterBanks::GoToBank(multiParameter_, to);
    UpdateParameterControls();
    Update();
}

// Orders the banks by the values of the selected target. The Value stays where it is while other
// bank values arrive at its position, so ApplyValue has to set the targets again.
void YMultiParameterEditor::SortBanks(SortDirection direction)
{
    YMultiParameterBanks::SortBanks(multiParameter_, selected_, direction);
    multiParameter_.ApplyValue(false);
    UpdateParameterControls();
    Update();
}

void YMultiParameterEditor::ReverseBanks()
{
    YMultiParameterBanks::ReverseBanks(multiParameter_);
    // As after sorting, the position now stands over other values: with 4 banks and the Value at
    // bank 0, the targets take what was in bank 3.
    multiParameter_.ApplyValue(false);
    UpdateParameterControls();
    Update();
}

void YMultiParameterEditor::StartAutoGain()
{
    // A second click during a run is ignored. Replacing the object then would destroy the run in
    // the middle, whereas a finished one may be replaced.
    if (autoGain_ && autoGain_->IsRunning())
        return;
    autoGain_ = std::make_unique<YMultiParameterAutoGain>(multiParameter_, plugin_, this);
    // Attached before Start, so the end of the run can't be missed however soon it comes.
    autoGain_->finishedEvent.AddHandler(this, &YMultiParameterEditor::OnAutoGainFinished);
    autoGain_->Start();
}

void YMultiParameterEditor::OpenBankMenu(int32_t bank)
{
    // Kept in a member because the menu answers later, when this call has long returned.
    menuBank_ = bank;
    int32_t bankCount = 0;
    {
        YSettingsRead read(&plugin_);
        bankCount = multiParameter_.bankCount;
    }
    std::vector<YPopupMenuRow> rows;
    // The row's number is the target place that comes back as the choice. The bank's own place is
    // set apart by i != bank, since moving it there would change nothing.
    for (int32_t i = 0; i < bankCount; ++i)
        rows.push_back(YPopupMenuRow{Numbered("Move to bank ", i + 1), ParseStdIconName("rotate"), i, i != bank});
    // The earlier menu is destroyed before the new one is shown, so the two don't exist side by
    // side.
    bankMenu_.reset();
    // The cast to unsigned lets one comparison reject negative answers too: -1 becomes 4294967295,
    // which is above 99. Since the callback captures this window, the destructor resets bankMenu_
    // before the members go.
    bankMenu_ = ShowPopupMenu(*this, rows,
                              [this](int32_t chosen)
                              {
                                  // No choice (or none of the banks) changes nothing.
                                  if (uint32_t(chosen) > 99u)
                                      return;
                                  RunShowingFailures(this, [&] { MoveBank(menuBank_, chosen); });
                              });
}

void YMultiParameterEditor::PromptInformation()
{
    // The one kept from an earlier click goes first.
    infoPrompt_.reset();
    // The text is copied under the lock and the dialog opens after the lock is released, so a load
    // on the host's thread needn't wait for the user.
    YString help;
    {
        YSettingsRead read(&plugin_);
        help = multiParameter_.help;
    }
    infoPrompt_ = YEditTextDialog::PromptMultiLineNoWait(
        YContent(), help, true, this, YTranslate("Specify multiparameter information"), YCharFilter::All(), this,
        &YMultiParameterEditor::OnInformationConfirmed, false);
}

std::unique_ptr<YEnvelopeEditor> YMultiParameterEditor::MakeShapeEditor()
{
    {
        YTargetListAccess list(&plugin_, multiParameter_.GetTargetLock());
        if (!list.IsHeld() || selected_ >= multiParameter_.GetTargetCount())
            return nullptr;
        const YMultiParameterParameter& target = multiParameter_.GetTarget(selected_);
        // The editor works on the copies shape_ and shapeEnabled_, not on the target, because
        // blocks may read the target's shape at the same time. OnShapeChanged carries the changes
        // over under the locks.
        shape_ = target.shape;
        shapeEnabled_ = target.shapeEnabled ? 1 : 0;
        // The dialog doesn't block, so the user may select another target while it is open. The
        // changes still go to the one remembered here.
        shapeTarget_ = selected_;
    }
    auto editor = std::make_unique<YEnvelopeEditor>(YString("MultiParameter_TransformationShape"),
                                                    YTranslate("Transformation shape"), shape_);
    editor->GetGraph().SetMenuOpener(&OpenEnvelopeGraphMenu);
    editor->AddEnableButton(&shapeEnabled_, ParseStdIconName("enable"));
    editor->GetChangeEvent().AddHandler(this, &YMultiParameterEditor::OnShapeChanged);
    return editor;
}

void YMultiParameterEditor::ShowShapeEditor()
{
    // The one open edits the copy the new one starts from: it goes first.
    shapeEditor_.reset();
    // Without a target there is no editor, and no dialog is opened.
    if (std::unique_ptr<YEnvelopeEditor> editor = MakeShapeEditor())
        shapeEditor_ = std::make_unique<YNonBlockingDialog>(std::move(editor), this, nullptr);
}

YNonBlockingDialog* YMultiParameterEditor::GetShapeEditor() const noexcept
{
    // The dialog object stays in shapeEditor_ after it has been closed, so its mere existence
    // doesn't mean that it is open.
    return shapeEditor_ && shapeEditor_->IsWaiting() ? shapeEditor_.get() : nullptr;
}

// --- Handlers ----------------------------------------------------------------------

void YMultiParameterEditor::OnModeChanged(const YOnNotifyParams& /*params*/)
{
    RunShowingFailures(this,
                       [&]
                       {
                           // The tabs aren't linked to shown_, so the index is fetched by hand.
                           // Writing comes before UpdateModeControls, which reads the mode back
                           // from the multiparameter.
                           shown_.mode = modeTabs_->GetSelected();
                           WriteMultiParameter();
                           UpdateModeControls();
                       });
}

void YMultiParameterEditor::OnMultiParameterChanged(const YOnNotifyParams& /*params*/)
{
    // The control has already stored its new value in shown_ through its link; what remains is the
    // write to the multiparameter.
    RunShowingFailures(this, [&] { WriteMultiParameter(); });
}

void YMultiParameterEditor::OnTextChanged(const YOnNotifyParams& /*params*/)
{
    RunShowingFailures(this,
                       [&]
                       {
                           // Both texts are written under the change lock because a state load on
                           // the host's thread may rewrite them at the same moment. Writing the
                           // one that didn't change is harmless, as its edit holds the same text.
                           YSettingsChange access(&plugin_);
                           multiParameter_.name = nameEdit_->GetText();
                           multiParameter_.group = groupEdit_->GetText();
                       });
}

void YMultiParameterEditor::OnSetDefault(const YOnClickParams& /*params*/)
{
    RunShowingFailures(this,
                       [&]
                       {
                           YSettingsChange access(&plugin_);
                           // Changes the default alone: the current value stays, so the targets
                           // needn't be set again.
                           multiParameter_.valueRecord.asFloat.defaultValue =
                               multiParameter_.valueRecord.GetFloatValue();
                       });
}

void YMultiParameterEditor::OnListSelection(const YOnNotifyParams& /*params*/)
{
    RunShowingFailures(this, [&] { SelectTarget(parameterList_->GetCurrentIndex()); });
}

void YMultiParameterEditor::OnListCheck(const YOnItemParams<YStringListBoxItem*>& params)
{
    RunShowingFailures(this,
                       [&]
                       {
                           auto* rows = parameterList_->GetItemList();
                           // The item is turned into a row number, which is also the number of the
                           // target, because UpdateParameterControls adds one row per target in
                           // order. An item that is no longer in the list gives -1 and is ignored.
                           const int32_t row = rows ? rows->IndexOf(params.item) : -1;
                           if (row < 0)
                               return;
                           const bool on = ((*rows)[row]->flags & YListItemFlag::CheckState) != YListItemFlag::None;
                           {
                               YSettingsChange access(&plugin_);
                               YTargetListAccess list(&plugin_, multiParameter_.GetTargetLock());
                               // The rows may be older than the target list, so the row is checked
                               // against the present count with the list held.
                               if (list.IsHeld() && row < multiParameter_.GetTargetCount())
                                   multiParameter_.GetTarget(row).enabled = on;
                           }
                           // Applied after the inner scope has released the locks, so the switched
                           // target takes effect at once.
                           multiParameter_.ApplyValue(false);
                       });
}

void YMultiParameterEditor::OnAddClick(const YOnClickParams& /*params*/)
{
    RunShowingFailures(this,
                       [&]
                       {
                           // Passes 0 as there is no current parameter to name, whereas
                           // OnParameterClick passes the one the target drives. The two clicks
                           // share parameterChoice_, so a new selector replaces the one kept from
                           // before.
                           parameterChoice_ = LetUserSelectParameterNoWait(
                               plugin_, this, 0,
                               [this](int32_t chosen) { RunShowingFailures(this, [&] { AddTarget(chosen); }); });
                       });
}

void YMultiParameterEditor::OnDeleteClick(const YOnClickParams& /*params*/)
{
    RunShowingFailures(this, [&] { RemoveSelectedTarget(); });
}

void YMultiParameterEditor::OnParameterClick(const YOnClickParams& /*params*/)
{
    // The selector takes the window's input: the selection stays until it answers.
    RunShowingFailures(this,
                       [&]
                       {
                           parameterChoice_ = LetUserSelectParameterNoWait(
                               plugin_, this, shown_.parameterIndex,
                               [this](int32_t chosen) { RunShowingFailures(this, [&] { RetargetSelected(chosen); }); });
                       });
}

// The common handler of the target controls. Pass true when the change affects which controls are
// enabled or what they show, which costs a rebuild of the list and the bank buttons; pass false
// for values that move while dragged.
void YMultiParameterEditor::OnTargetChanged(bool reshapesControls)
{
    RunShowingFailures(this,
                       [&]
                       {
                           WriteSelectedTarget();
                           if (reshapesControls)
                               UpdateParameterControls();
                       });
}

void YMultiParameterEditor::OnBankCountChanged(const YOnNotifyParams& /*params*/)
{
    RunShowingFailures(this,
                       [&]
                       {
                           // The count has to reach the multiparameter first, because
                           // UpdateModeControls takes the number of visible columns from there.
                           WriteMultiParameter();
                           UpdateModeControls();
                       });
}

void YMultiParameterEditor::OnSortClick(const YOnClickParams& params)
{
    // A sender other than the down button sorts upwards, so a further button on this handler would
    // need a case of its own.
    const SortDirection direction = GetClickSender(params) == sortDownButton_ ? SortDirection::Down : SortDirection::Up;
    RunShowingFailures(this, [&] { SortBanks(direction); });
}

void YMultiParameterEditor::OnReverseClick(const YOnClickParams& /*params*/)
{
    RunShowingFailures(this, [&] { ReverseBanks(); });
}

void YMultiParameterEditor::OnAutoGainClick(const YOnClickParams& /*params*/)
{
    RunShowingFailures(this, [&] { StartAutoGain(); });
}

void YMultiParameterEditor::OnBankButtonClick(const YOnClickParams& params)
{
    const YControl* sender = GetClickSender(params);
    RunShowingFailures(this,
                       [&]
                       {
                           // The roles are tried in turn, and the first in which the button is
                           // found gives the bank. A button has one role, so at most one branch
                           // acts. The modifier keys are read for the random button alone.
                           if (const int32_t bank = BankOfButton(sender, kLoad); bank >= 0)
                               LoadBank(bank);
                           else if (const int32_t saved = BankOfButton(sender, kSave); saved >= 0)
                               SaveBank(saved);
                           else if (const int32_t random = BankOfButton(sender, kRandom); random >= 0)
                               RandomizeBank(random, GetModifierKeys());
                           else if (const int32_t menu = BankOfButton(sender, kProcess); menu >= 0)
                               OpenBankMenu(menu);
                       });
}

void YMultiParameterEditor::OnBankValueChanged(size_t target, int32_t bank)
{
    RunShowingFailures(this,
                       [&]
                       {
                           // The index was captured when the button was made, so it is checked
                           // against the copies that exist now. The button has already changed the
                           // float in bankValues_, and SetBankValue carries it over to the target
                           // under the locks. Nothing is rebuilt here, because
                           // UpdateParameterControls would delete the button whose event is being
                           // handled.
                           if (target >= bankValues_.size())
                               return;
                           YMultiParameterBanks::SetBankValue(multiParameter_, int32_t(target), bank,
                                                              (*bankValues_[target])[size_t(bank)]);
                           multiParameter_.ApplyValue(false);
                       });
}

void YMultiParameterEditor::OnClosed(const YOnNotifyParams& /*params*/)
{
    // Closing only hides: the multiparameter keeps the window for the next opening.
    if (multiParameter_.shownSettingsWindow == this)
        multiParameter_.shownSettingsWindow = nullptr;
}

void YMultiParameterEditor::OnAutoGainFinished(const YOnNotifyParams& /*params*/)
{
    // The run has saved new values into the banks and moved the Value, so both the buttons and the
    // highlight are renewed. This also covers a run that was cancelled halfway.
    UpdateParameterControls();
    Update();
}

void YMultiParameterEditor::OnPresetLoaded(const YOnItemParams<YMultiParameterPresetManager*>& /*params*/)
{
    Actualise();
}

void YMultiParameterEditor::OnInfoClick(const YOnClickParams& /*params*/)
{
    RunShowingFailures(this, [&] { PromptInformation(); });
}

void YMultiParameterEditor::OnInformationConfirmed(const YOnStringParams& params)
{
    // A null text is an answer without a text, and the old information stays. An empty text is a
    // valid answer and clears it.
    if (params.text)
    {
        YSettingsChange access(&plugin_);
        multiParameter_.help = *params.text;
    }
}

void YMultiParameterEditor::OnShapeClick(const YOnClickParams& /*params*/)
{
    RunShowingFailures(this, [&] { ShowShapeEditor(); });
}

void YMultiParameterEditor::OnShapeChanged(const YOnNotifyParams& /*params*/)
{
    RunShowingFailures(this,
                       [&]
                       {
                           // Notes whether the enable button was used. Dragging a point leaves it
                           // false, so the list and the bank buttons aren't rebuilt with every
                           // movement.
                           bool switched = false;
                           {
                               YSettingsChange access(&plugin_);
                               YTargetListAccess list(&plugin_, multiParameter_.GetTargetLock());
                               // A load meanwhile may have taken the target away.
                               if (!list.IsHeld() || shapeTarget_ < 0 ||
                                   shapeTarget_ >= multiParameter_.GetTargetCount())
                                   return;
                               YMultiParameterParameter& target = multiParameter_.GetTarget(shapeTarget_);
                               target.shape = shape_;
                               // The computer is rebuilt from the new shape within the same
                               // access, so a block can't meet the new shape with the old
                               // computer.
                               BuildEnvelopeComputer(target.shapeComputer, target.shape);
                               switched = target.shapeEnabled != (shapeEnabled_ != 0);
                               target.shapeEnabled = shapeEnabled_ != 0;
                           }
                           multiParameter_.ApplyValue(false);
                           // Runs after the locks are released and refreshes whatever target the
                           // list has selected now, which needn't be the one whose shape was
                           // edited.
                           if (switched)
                               SelectTarget(parameterList_->GetCurrentIndex());
                       });
}
