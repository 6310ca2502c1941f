#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gui/control/YControlLink.h"
#include "gui/widgets/YPanel.h"
#include "plugin/adapter/YEasyScreenView.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YButton;
class YKnob;
class YMultiParameter;
class YSelector;

// The controls of the standard editor that only the edit screen shows, and
// the one of them that fills the editor's middle there.
struct YEditScreenControls
{
    std::array<YControl*, 5> sections{}; // null entries are skipped
    YControl* client = nullptr;
};

// The editor's active-preset screens: the easy screen "ActivePresets" (an
// active-preset selector, an "Edit" button, the picture area "ImageBg" and
// the area "Editors" with one knob or button per named multiparameter,
// grouped by their "Group" texts), and the edit screen's panel
// "ActivePresetsEditor" (the same selector and an "Easy" button). It shows
// one screen or the other when the adapter asks; the easy screen is built
// afresh each time it is shown. It is the adapter's easy-screen view while
// it lives. GUI thread only.
class YEasyScreen final : public YContainer, public YEasyScreenView
{
public:
    // Builds both panels into the root and registers with the adapter.
    YEasyScreen(YControl* root, YAudioEffectPluginToAudioPluginAdapter& adapter, const YEditScreenControls& edit);
    ~YEasyScreen() override;

    // The easy screen in the standard editor (nothing without active presets).
    static YEasyScreen* Build(YControl& root, YAudioEffectPluginToAudioPluginAdapter& adapter,
                              const YEditScreenControls& edit);

    void ShowScreen(bool editMode) override;
    void UpdateMultiParameterControls(int32_t index) override;

    // The easy controls' actions: the knob's position applied to the
    // multiparameter (with automation), and a press of its switch. Indices
    // outside the list do nothing.
    void OnEasyKnobChanged(int32_t index, double position);
    void OnEasyButtonClicked(int32_t index);

    YControl& GetEditorsArea() const noexcept { return *editors_; }
    YControl& GetEditScreenPanel() const noexcept { return *editPanel_; }
    // Null when the multiparameter has no such control on the easy screen.
    YKnob* GetEasyKnob(int32_t index) const;
    YButton* GetEasyButton(int32_t index) const;

private:
    // The named multiparameters' controls, grouped.
    void BuildEasyControls();
    YSelector& AddPresetSelector(YControl& parent);
    void OnPresetSelected(const YOnNotifyParams& params);
    void OnEditPress(const YOnClickParams& params);
    void OnEasyPress(const YOnClickParams& params);
    void SwitchMode(bool editMode);
    YMultiParameter* MultiParameterAt(int32_t index) const;

    YAudioEffectPluginToAudioPluginAdapter& adapter_;
    YControlLinkTo<YControl> root_;
    std::array<YControlLink, 5> editSections_;
    YControlLink editClient_;
    YControlLinkTo<YControl> editPanel_; // a sibling in the root
    YControl* editors_ = nullptr;        // children of this control
    YControl* picture_ = nullptr;
    YSelector* selector_ = nullptr;
    YSelector* editSelector_ = nullptr; // in the edit screen's panel
    std::vector<YControlLinkTo<YKnob>> knobs_;
    std::vector<YControlLinkTo<YButton>> buttons_;
};
