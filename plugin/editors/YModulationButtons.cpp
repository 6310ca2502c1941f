/*
 * Builds the row of modulator, menu and arpeggiator buttons and passes their presses on to the
 * editor openers. The constructor registers the panel for its adapter as its last step, and the
 * destructor withdraws it. Captions are taken from the learning state when they are set, so a
 * change of that state shows only after UpdateCaptions.
 */
#include "plugin/editors/YModulationButtons.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/editors/YAdapterObjects.h"
#include "plugin/editors/YEditorWindowOpeners.h"
#include "plugin/editors/YLFOEditor.h"
#include "plugin/editors/YModulatorMenu.h"
#include "plugin/presets/YModulatorSetPresetManager.h"

namespace
{
// The index counts from 0 and the caption from 1, so index 0 gives "Mod 1". Learning takes
// precedence over the number.
YString ButtonCaption(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index)
{
    if (adapter.GetModulator(index).IsLearning())
        return YString("REC");
    YString caption("Mod ");
    caption.Append(YString::FromInteger(index + 1));
    return caption;
}
} // namespace

YModulationButtons::YModulationButtons(YControl* parent, YAudioEffectPluginToAudioPluginAdapter& adapter)
    : YContainer(parent, "ModulationButtons"), adapter_(adapter)
{
    auto& row = MakeLayout<YLayoutTop>();
    for (int32_t i = 0; i < adapter.GetModulatorCount(); ++i)
    {
        YString identifier("Modulator");
        identifier.Append(YString::FromInteger(i + 1));
        auto& button = Make<YButton>(identifier, YContent::FromText(ButtonCaption(adapter, i)));
        button.SetHelp(YTranslate("Opens or closes the modulator's editor. While the modulator learns its targets "
                                  "(REC), a click ends learning."));
        button.GetPressEvent().AddHandler(this, &YModulationButtons::OnModulatorPress);
        // The editor's first focus stays where it was without these buttons.
        button.EditFlags().tabStop = false;
        row.Add(button);
        // The list keeps the modulators' order, so a button's position is its modulator's index;
        // OnModulatorPress depends on that.
        modulators_.push_back(&button);
    }
    if (adapter.GetModulatorCount() > 0)
    {
        menuButton_ = &Make<YButton>("LFOMenu", YContent::FromText(YTranslate("Menu")));
        menuButton_->SetHelp(YTranslate("Modulator presets, random modulator settings, and the switch of all "
                                        "modulators."));
        menuButton_->GetPressEvent().AddHandler(this, &YModulationButtons::OnMenuPress);
        menuButton_->EditFlags().tabStop = false;
        row.Add(*menuButton_);
        // Without set presets the menu button is still there, but no load handler is registered.
        if (auto* sets = ModulatorSetPresetsOf(adapter))
        {
            sets->Attach(&adapter, YModulatorSetPresetManager::kName);
            sets->GetPresets().GetSettingsLoadedEvent().AddHandler(this, &YModulationButtons::OnModulatorSetLoaded);
        }
    }
    if (adapter.GetArpeggiator())
    {
        arp_ = &Make<YButton>("Arpeggiator", YContent::FromText(YString("Arp")));
        arp_->SetHelp(YTranslate("Opens or closes the arpeggiator's editor."));
        arp_->GetPressEvent().AddHandler(this, &YModulationButtons::OnArpPress);
        arp_->EditFlags().tabStop = false;
        row.Add(*arp_);
    }
    // Registered once all buttons exist, so code that finds the panel through the adapter finds it
    // complete.
    SetModulationButtons(adapter, this);
}

YModulationButtons::~YModulationButtons()
{
    menu_.reset();
    // Another panel may have registered for the same adapter since; its registration is left in
    // place.
    if (GetModulationButtons(adapter_) == this)
        SetModulationButtons(adapter_, nullptr);
}

void YModulationButtons::UpdateCaptions()
{
    for (int32_t i = 0; i < int32_t(modulators_.size()); ++i)
        modulators_[size_t(i)]->SetContent(YContent::FromText(ButtonCaption(adapter_, i)));
}

void YModulationButtons::OnModulatorPress(const YOnClickParams& params)
{
    // The sender's position gives the modulator: the third button yields index 2. A sender that is
    // not in the list opens nothing.
    const auto found = std::find(modulators_.begin(), modulators_.end(), GetClickSender(params));
    if (found != modulators_.end())
        OpenLFOEditor(adapter_, int32_t(found - modulators_.begin()), true);
}

void YModulationButtons::OnArpPress(const YOnClickParams& /*params*/)
{
    OpenArpEditor(adapter_, true);
}

void YModulationButtons::OnMenuPress(const YOnClickParams& /*params*/)
{
    // The previous menu's handle is released before the next menu is shown; the assignment alone
    // would release it only afterwards.
    menu_.reset();
    menu_ = ShowModulatorMenu(*this, adapter_);
}

void YModulationButtons::OnModulatorSetLoaded(const YOnItemParams<YModulatorSetPresetManager*>& /*params*/)
{
    UpdateCaptions();
    // Modulators whose editor is not found are passed over; the others take the loaded settings
    // into view.
    for (int32_t i = 0; i < adapter_.GetModulatorCount(); ++i)
        if (YLFOEditor* editor = FindLFOEditor(adapter_, i))
            editor->Actualise();
}

YControl* BuildModulationButtons(YControl& parent, YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    // Either kind is enough for a panel: with no modulators but an arpeggiator, the row holds
    // "Arp" alone.
    if (adapter.GetModulatorCount() == 0 && !adapter.GetArpeggiator())
        return nullptr;
    return &parent.Make<YModulationButtons>(adapter);
}
