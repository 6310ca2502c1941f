#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/widgets/YPanel.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YButton;
class YModulatorSetPresetManager;
class YOpenPopupMenu;

// The main editor's modulation buttons: one per modulator ("Mod 1", ...),
// which opens or hides the modulator's editor window (or ends its learning,
// when it shows "REC"), and "Arp" for a plug-in with an arpeggiator, which
// opens or hides the arpeggiator's editor, and, for a plug-in with
// modulators, the modulator menu ("LFOMenu", see YModulatorMenu). The
// panel attaches the modulator-set presets to the adapter; a set loaded
// renews the buttons. GUI thread only.
class YModulationButtons final : public YContainer
{
public:
    YModulationButtons(YControl* parent, YAudioEffectPluginToAudioPluginAdapter& adapter);
    ~YModulationButtons() override;

    // "Mod " and the modulator's number, or "REC" while it learns.
    void UpdateCaptions();

    int32_t GetModulatorButtonCount() const noexcept { return int32_t(modulators_.size()); }
    YButton& GetModulatorButton(int32_t index) const { return *modulators_.at(size_t(index)); }
    // Null without an arpeggiator.
    YButton* GetArpButton() const noexcept { return arp_; }
    // Null without modulators.
    YButton* GetMenuButton() const noexcept { return menuButton_; }

private:
    void OnModulatorPress(const YOnClickParams& params);
    void OnArpPress(const YOnClickParams& params);
    void OnMenuPress(const YOnClickParams& params);
    void OnModulatorSetLoaded(const YOnItemParams<YModulatorSetPresetManager*>& params);

    YAudioEffectPluginToAudioPluginAdapter& adapter_;
    std::vector<YButton*> modulators_; // children
    YButton* arp_ = nullptr;
    YButton* menuButton_ = nullptr;
    std::unique_ptr<YOpenPopupMenu> menu_; // the menu shown last
};

// The standard editor's modulation section: the buttons, or null (nothing
// built) for a plug-in without modulators or arpeggiator.
YControl* BuildModulationButtons(YControl& parent, YAudioEffectPluginToAudioPluginAdapter& adapter);
