/*
 * Builds the active-preset screens and carries changes between their controls and the
 * multiparameters. ShowScreen swaps the visible parts and, for the easy screen, rebuilds its
 * controls from the adapter's current multiparameters. A user's move runs from a control's panel
 * to the screen as a multiparameter index, changes the multiparameter under the adapter's
 * processing lock, and ends in a request to the adapter to update the controls.
 * UpdateMultiParameterControls carries values the other way, into the controls. Both directions
 * find their control or multiparameter by that index, which is also the slot in knobs_ and
 * buttons_.
 */
#include "plugin/editors/YEasyScreen.h"

#include <algorithm>
#include <memory>

#include "framework/core/YTranslation.h"
#include "framework/platform/LockGuard.h"
#include "framework/values/YValueNumber.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YKnob.h"
#include "gui/widgets/YSelector.h"
#include "gui/widgets/YSpacer.h"
#include "gui/widgets/YStatic.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/YAutomationAdapter.h"
#include "plugin/core/YBlockScope.h"
#include "plugin/editors/YAdapterObjects.h"
#include "plugin/modulation/YMultiParameter.h"

namespace
{
constexpr const char* kNoEditorText =
    "<l1>No editor available</l1><p><p>There are no named multiparameters, therefore there are no controls "
    "here.<p><p>Select an active preset, or switch to the edit mode and define some multiparameters.";
constexpr int32_t kNoEditorMinimumWidth = 150;
constexpr int32_t kGroupSpacing = 8;
// A row holds at most three controls: its first and two that ask to share it.
constexpr int32_t kSharedRowLimit = 2;
constexpr YSize kLargeButtonSize{120, 80};
constexpr YSize kButtonSize{80, 40};

// A name that is empty or starts with '*' keeps a multiparameter off the easy screen: "Drive" gets
// a control, "*Drive" does not. The empty test comes first, so the first character is read only
// when there is one.
bool IsNamed(const YMultiParameter& multi)
{
    return !multi.name.IsEmpty() && multi.name[0] != YChar('*');
}

// Every other mode gets a button. Building and updating both ask this function, so an update looks
// in the same list, knobs_ or buttons_, that the build filled.
bool HasKnob(const YMultiParameter& multi)
{
    return multi.mode == YMultiParameterMode::Normal || multi.mode == YMultiParameterMode::Banks;
}

// The position of a multiparameter that an easy knob shows; shown anew
// without notifying anyone.
class YEasyKnobValue final : public YValueDouble
{
public:
    // The value works on a normalised position from 0 to 1 and starts where the multiparameter
    // stands now.
    explicit YEasyKnobValue(YMultiParameter& multi)
        : YValueDouble(YValueLink<double>::Initial(multi.valueRecord.GetFloatValue()), 0, 1), multi_(multi)
    {
        default_ = multi.valueRecord.asFloat.defaultValue;
    }
    void Show(double position) noexcept { variable_.Put(position); }
    YMultiParameter& GetMultiParameter() const noexcept { return multi_; }

private:
    YMultiParameter& multi_;
};

// The knob's text: the multiparameter's own, by its value mode; a typed text
// goes to the multiparameter, and the knob shows where it went.
YString& EasyKnobValueText(YString& result, YValue& value, const YString& text)
{
    // Only easy knob values are given this callback.
    auto& knobValue = static_cast<YEasyKnobValue&>(value);
    YMultiParameter* multi = &knobValue.GetMultiParameter();
    // An empty text is the request for the text to display; anything else is what the user typed.
    if (text.IsEmpty())
    {
        result = multi->GetValueText();
        return result;
    }
    multi->SetValueFromText(text);
    // The position is read back from the multiparameter instead of being worked out from the text,
    // so the knob agrees with whatever the multiparameter made of it.
    knobValue.Show(multi->valueRecord.GetFloatValue());
    result = text;
    return result;
}

// The panel named after a multiparameter that holds its easy control and
// hands the control's events to the screen with the multiparameter's index.
class YEasyControlPanel final : public YPanel
{
public:
    // The panel keeps the index, not the multiparameter, so the screen looks the multiparameter up
    // and checks its range again at each event.
    YEasyControlPanel(YControl* parent, const YString& name, YEasyScreen& screen, int32_t index)
        : YPanel(parent, name, false), screen_(screen), index_(index)
    {
    }

    YKnob& MakeKnob(YMultiParameter& multi)
    {
        auto value = std::make_unique<YEasyKnobValue>(multi);
        value->SetTextCallback(&EasyKnobValueText, &multi);
        // Taken before the knob receives the value: after the std::move below, the unique_ptr
        // would give null. The pointer serves OnKnobChanged.
        value_ = value.get();
        // Just one branch of the conditional runs, so the value is moved once. Both results are
        // handled as a YKnob from here on, and guiSize changes nothing else about the knob.
        YKnob& knob = multi.guiSize ? Make<YRotator>(multi.name, YValueBinding::Own(std::move(value)))
                                    : Make<YKnob>(multi.name, YValueBinding::Own(std::move(value)));
        knob.SetLabel(YContent::FromText(multi.name));
        knob.GetChangeEvent().AddHandler(this, &YEasyControlPanel::OnKnobChanged);
        MakeLayout<YLayoutVertical>().Add(knob);
        return knob;
    }

    YButton& MakeButton(YMultiParameter& multi)
    {
        YButton& button = Make<YButton>(multi.name, YContent::FromText(multi.name));
        button.SetMinimalSizeValue(multi.guiSize ? kLargeButtonSize : kButtonSize);
        if (multi.guiSize)
            button.SetFont(YStdFont::Large1);
        // Only a Switch button stays down, so only it needs its initial state from the
        // multiparameter; buttons of other modes are plain push buttons.
        if (multi.mode == YMultiParameterMode::Switch)
        {
            button.SetSwitchable(true);
            button.SetSwitched(multi.IsSwitchedOn());
        }
        button.GetPressEvent().AddHandler(this, &YEasyControlPanel::OnButtonPress);
        MakeLayout<YLayoutVertical>().Add(button);
        return button;
    }

private:
    void OnKnobChanged(const YOnNotifyParams& /*params*/)
    {
        // Null in a panel that made a button instead of a knob.
        if (value_)
            screen_.OnEasyKnobChanged(index_, value_->GetValue());
    }
    // No button state is passed on: the multiparameter decides what the press leads to, and the
    // button is set from it afterwards.
    void OnButtonPress(const YOnClickParams& /*params*/) { screen_.OnEasyButtonClicked(index_); }

    YEasyScreen& screen_; // an ancestor
    int32_t index_;
    YEasyKnobValue* value_ = nullptr; // owned by the knob
};

// The caption and help are translated, while the identifier stays the same in every language.
YButton& AddTextButton(YControl& parent, const char* identifier, const char* caption, const char* help)
{
    YButton& button = parent.Make<YButton>(identifier, YContent::FromText(YTranslate(caption)));
    button.SetHelp(YTranslate(help));
    return button;
}
} // namespace

// Returns null when active presets are not enabled; otherwise the new screen is a child of the
// root.
YEasyScreen* YEasyScreen::Build(YControl& root, YAudioEffectPluginToAudioPluginAdapter& adapter,
                                const YEditScreenControls& edit)
{
    if (!adapter.AreActivePresetsEnabled())
        return nullptr;
    return &root.Make<YEasyScreen>(adapter, edit);
}

// The sizes of knobs_ and buttons_ are fixed here from the multiparameter count and never change
// later, which is why MultiParameterAt checks indices against them too.
YEasyScreen::YEasyScreen(YControl* root, YAudioEffectPluginToAudioPluginAdapter& adapter,
                         const YEditScreenControls& edit)
    : YContainer(root, "ActivePresets"), adapter_(adapter), knobs_(size_t(adapter.GetMultiParameterCount())),
      buttons_(size_t(adapter.GetMultiParameterCount()))
{
    root_ = root;
    // Links are kept instead of plain pointers, and a null entry leaves an empty link that
    // ShowScreen passes over.
    for (size_t i = 0; i < edit.sections.size(); ++i)
        editSections_[i] = edit.sections[i];
    editClient_ = edit.client;

    YPanel& top = Make<YPanel>("ActivePresetSelection", true);
    MakeLayout<YLayoutTop>().Add(top);
    YLayout& topRow = top.MakeLayout<YLayoutHorizontal>();
    selector_ = &AddPresetSelector(top);
    topRow.Add(*selector_);
    YButton& editButton = AddTextButton(top, "Edit", "Edit", "Shows the full editor of every setting.");
    editButton.GetPressEvent().AddHandler(this, &YEasyScreen::OnEditPress);
    topRow.Add(editButton);

    // This product shows no picture with its active presets.
    picture_ = &Make<YContainer>("ImageBg");
    picture_->SetVisible(false);
    editors_ = &Make<YContainer>("Editors");
    SetClientControl(editors_);

    // Made in the root and not in this container, because it must be visible exactly while this
    // container is hidden.
    YPanel& panel = root->Make<YPanel>("ActivePresetsEditor", true);
    editPanel_ = &panel;
    YLayout& row = panel.MakeLayout<YLayoutHorizontal>();
    editSelector_ = &AddPresetSelector(panel);
    row.Add(*editSelector_);
    YButton& easy = AddTextButton(panel, "Easy", "Easy", "Shows the active preset's few controls.");
    easy.GetPressEvent().AddHandler(this, &YEasyScreen::OnEasyPress);
    row.Add(easy);
    root->MakeLayout<YLayoutTop>().Add(panel);

    SetVisible(false);
    // Registered last: ShowScreen uses both selectors and the editors area without checking them,
    // so they must exist before the adapter can call it.
    adapter_.SetEasyScreenView(this);
}

YEasyScreen::~YEasyScreen()
{
    // Another screen may have registered since; its registration must survive the end of this one.
    if (adapter_.GetEasyScreenView() == this)
        adapter_.SetEasyScreenView(nullptr);
}

YSelector& YEasyScreen::AddPresetSelector(YControl& parent)
{
    // The selector is bound to no value. Its items follow the adapter's preset list, so an item's
    // position is the preset index that OnPresetSelected hands back.
    YSelector& selector = parent.Make<YSelector>("ActivePresetSelector", YValueBinding());
    for (const YAudioEffectPluginToAudioPluginAdapter::ActivePreset& preset : adapter_.GetActivePresets())
        selector.AddItem(YContent::FromText(preset.name));
    selector.GetChangeEvent().AddHandler(this, &YEasyScreen::OnPresetSelected);
    return selector;
}

void YEasyScreen::ShowScreen(bool editMode)
{
    for (YControlLink& section : editSections_)
        if (section)
            section->SetVisible(editMode);
    if (editPanel_)
        editPanel_->SetVisible(editMode);
    SetVisible(!editMode);
    // The root's middle belongs to one control at a time: the standard editor's client in edit
    // mode, this container otherwise.
    if (root_)
        root_->SetClientControl(editMode ? editClient_.Get() : this);
    // The links are emptied before the rebuild deletes the old controls. In edit mode they stay
    // empty, so updates find nothing to do, although the old controls remain as hidden children
    // until the next build.
    for (auto& knob : knobs_)
        knob = nullptr;
    for (auto& button : buttons_)
        button = nullptr;
    if (!editMode)
        BuildEasyControls();
    const int32_t current = adapter_.GetCurrentActivePreset();
    // A negative index means no current preset, and the selectors then keep what they show.
    // Otherwise both are set, because OnPresetSelected recognises the changed selector by its
    // difference from the current preset.
    if (current >= 0)
        for (YSelector* selector : {selector_, editSelector_})
            selector->SetSelected(YIntLink::Value(current), false);
    if (root_)
        root_->Relayout();
}

void YEasyScreen::BuildEasyControls()
{
    std::vector<YMultiParameter*> named;
    for (int32_t i = 0; i < adapter_.GetMultiParameterCount(); ++i)
        if (YMultiParameter* multi = MultiParameterAt(i); multi && IsNamed(*multi))
            named.push_back(multi);
    // Sorting brings each group together, so it gets a single section, and stability keeps index
    // order within a group. With the groups "B", "", "A", "B" at indices 0 to 3, the order becomes
    // 1, 2, 0, 3, the ungrouped one first.
    std::stable_sort(named.begin(), named.end(),
                     [](const YMultiParameter* a, const YMultiParameter* b)
                     { return YString::Compare(a->group, b->group) < 0; });

    // Done before the check for an empty list, so the notice also replaces the controls of an
    // earlier build.
    editors_->DeleteChildren(0);
    if (named.empty())
    {
        YContent text;
        YContentData::ForChange(text).SetSTMLText(YTranslate(kNoEditorText));
        YStatic& notice = editors_->Make<YStatic>("NoEditor", text, false);
        notice.SetMinimalSizeValue(YSize{kNoEditorMinimumWidth, 0});
        editors_->SetClientControl(&notice);
        return;
    }

    YLayout& areaLayout = editors_->MakeLayout<YLayoutVertical>();
    // Before the first group's section the rows go into the area itself.
    YControl* groupOwner = editors_;
    YLayout* groupLayout = &areaLayout;
    YControl* row = nullptr;
    YLayout* rowLayout = nullptr;
    YString group;
    // Starts above kSharedRowLimit so that the first ungrouped control cannot ask to share a row:
    // row and rowLayout are still null then.
    int32_t rowCount = 4;
    bool first = true;
    for (YMultiParameter* multi : named)
    {
        bool newRow = true;
        // The group starts as an empty text, so ungrouped controls, sorted first, open no section.
        // A new section leaves newRow true, so its first control begins a row even if it has
        // guiSameRow set.
        if (YString::Compare(multi->group, group) != 0)
        {
            if (!first)
                areaLayout.Add(editors_->Make<YSpacer>("spacer", YSize{kGroupSpacing, kGroupSpacing}));
            YPanel& section = editors_->Make<YPanel>(multi->group, true);
            section.SetCaption(multi->group, YCaptionType::Normal);
            areaLayout.Add(section);
            groupOwner = &section;
            groupLayout = &section.MakeLayout<YLayoutVertical>();
            group = multi->group;
        }
        else if (rowCount < kSharedRowLimit && multi->guiSameRow)
        {
            // Counts the controls that joined after the row's first. With four in one group, all
            // with guiSameRow, the count goes 0, 1, 2, and the fourth fails 2 < 2 and starts a new
            // row.
            ++rowCount;
            newRow = false;
        }
        first = false;
        if (newRow)
        {
            row = &groupOwner->Make<YPanel>(YString(), false);
            groupLayout->Add(*row);
            rowLayout = &row->MakeLayout<YLayoutHorizontal>();
            rowCount = 0;
        }
        // The multiparameter's own index, not its place in the sorted list, since events and
        // updates use it to find the control.
        const int32_t index = multi->GetIndex();
        auto& panel = row->Make<YEasyControlPanel>(multi->name, *this, index);
        rowLayout->Add(panel);
        if (HasKnob(*multi))
        {
            YKnob& knob = panel.MakeKnob(*multi);
            knob.SetHelp(multi->help);
            knobs_[size_t(index)] = &knob;
        }
        else
        {
            YButton& button = panel.MakeButton(*multi);
            button.SetHelp(multi->help);
            buttons_[size_t(index)] = &button;
        }
    }
}

// Called with any index: one out of range, or one whose control is not on the screen, does
// nothing.
void YEasyScreen::UpdateMultiParameterControls(int32_t index)
{
    YMultiParameter* multi = MultiParameterAt(index);
    if (!multi)
        return;
    if (HasKnob(*multi))
    {
        if (YKnob* knob = knobs_[size_t(index)])
            if (auto* value = dynamic_cast<YEasyKnobValue*>(knob->GetValue()))
            {
                // Show notifies nobody, so the update does not come back as a knob change through
                // OnEasyKnobChanged.
                value->Show(multi->valueRecord.GetFloatValue());
                // The default was copied when the knob was built, so it is read again along with
                // the position.
                value->SetDefaultValue(multi->valueRecord.asFloat.defaultValue);
                knob->Repaint();
            }
        return;
    }
    if (YButton* button = buttons_[size_t(index)])
    {
        button->SetSwitched(multi->IsSwitchedOn());
        button->Invalidate();
    }
}

void YEasyScreen::OnEasyKnobChanged(int32_t index, double position)
{
    YMultiParameter* multi = MultiParameterAt(index);
    if (!multi)
        return;
    {
        // The audio thread never sees half-applied targets.
        const YLockInterest interest(adapter_.GetLockInterest());
        // Declared after the interest and so destroyed before it: the lock is released while the
        // interest is still held.
        LockGuard processing(adapter_.GetProcessingLock());
        // The position is limited to 0 to 1 before it is stored, so 1.2 becomes 1.0. It must be
        // stored before ApplyValue, which is given no position of its own.
        multi->valueRecord.SetFloatValue(std::clamp(position, 0.0, 1.0));
        multi->ApplyValue(true);
    }
    // Runs after the block has released the lock, so updating the controls does not hold up audio
    // processing.
    adapter_.UpdateMultiParameterControls(index);
}

void YEasyScreen::OnEasyButtonClicked(int32_t index)
{
    YMultiParameter* multi = MultiParameterAt(index);
    if (!multi)
        return;
    {
        // The movement's state is the audio thread's too.
        const YLockInterest interest(adapter_.GetLockInterest());
        LockGuard processing(adapter_.GetProcessingLock());
        multi->AdvanceCycleDirection();
    }
    // Automation is sent after the lock is released, and skipped when the multiparameter has no
    // value adapter.
    if (multi->valueAdapter)
        multi->valueAdapter->SendAllAutomation();
    adapter_.UpdateMultiParameterControls(index);
}

YKnob* YEasyScreen::GetEasyKnob(int32_t index) const
{
    return index >= 0 && index < int32_t(knobs_.size()) ? knobs_[size_t(index)].Get() : nullptr;
}

YButton* YEasyScreen::GetEasyButton(int32_t index) const
{
    return index >= 0 && index < int32_t(buttons_.size()) ? buttons_[size_t(index)].Get() : nullptr;
}

YMultiParameter* YEasyScreen::MultiParameterAt(int32_t index) const
{
    // Two bounds apply: the adapter's count now and the list size from construction. If the screen
    // was built for 8 and the adapter now has 10, indices 8 and 9 give null. One list stands for
    // both, as they have equal sizes.
    if (index < 0 || index >= adapter_.GetMultiParameterCount() || size_t(index) >= knobs_.size())
        return nullptr;
    return MultiParameterOf(adapter_, index);
}

void YEasyScreen::OnPresetSelected(const YOnNotifyParams& /*params*/)
{
    // Either selector: the one that changed differs from the current preset.
    const int32_t current = adapter_.GetCurrentActivePreset();
    // With preset 2 current, the top selector at 2 and the edit panel's at 5, preset 5 is loaded.
    // When neither differs, nothing is loaded again.
    for (YSelector* selector : {selector_, editSelector_})
        if (selector->GetSelected() != current)
        {
            // Set before the load, which takes no index and works from the current preset.
            adapter_.SetCurrentActivePreset(selector->GetSelected());
            adapter_.LoadActivePreset();
            return;
        }
}

void YEasyScreen::OnEditPress(const YOnClickParams& /*params*/)
{
    SwitchMode(true);
}

void YEasyScreen::OnEasyPress(const YOnClickParams& /*params*/)
{
    SwitchMode(false);
}

// Changes no visibility itself: the mode is stored in the adapter first, then the adapter is told
// to bring the editor in line with it. ShowScreen is where the screens are swapped.
void YEasyScreen::SwitchMode(bool editMode)
{
    adapter_.SetEditMode(editMode);
    adapter_.ActualiseEditMode();
}
