#pragma once

#include <cstdint>
#include <memory>

#include "framework/dsp/YDspEnumNames.h"
#include "framework/dsp/YDynamicsProcessorFollower.h"
#include "framework/values/YValueEnum.h"
#include "gui/control/YChild.h"
#include "gui/control/YControlLink.h"
#include "gui/control/YWindow.h"
#include "gui/equalizer/YEqualizerEditor.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/envelope/YEnvelopeGraph.h"
#include "gui/widgets/YButtonBar.h"
#include "gui/widgets/YPanel.h"
#include "plugin/editors/YEqualizerEditCopy.h"

class YCheckBox;
class YAudioPlugin;
class YDynamicsProcessorSideChain;
class YLayoutGrid;
class YSwitcher;

// The level detector's advanced settings in a window of their own: the RMS
// and hold variants, the side chain's two preprocessing options, the attack
// and release shapes with their custom shapes (shown only while a custom
// shape is chosen), and the side-chain equaliser with its enable button. It
// writes each change into the settings as a settings change of the plug-in
// (under its editor and processing locks, so no block, state save or load
// runs meanwhile; no plug-in: directly), then fires the window's change
// notification (GetChangeEvent()). The follower, its settings, the side
// chain and the plug-in belong to the owner and outlive the window.
//
// Each custom shape is edited in a graph editor of its own ("AttackShape",
// "ReleaseShape") on a copy the window keeps, which each edit of it
// publishes into the follower's shape. The side-chain equaliser is edited the
// same way: its graph editor "EqEditor" edits a copy, which puts each edit's
// bands into the side chain's equaliser as a settings change. GUI thread
// only.
class YDynamicsProcessorAdvancedSettings final : public YWindow
{
public:
    using Mode = YDynamicsProcessorFollower::Mode;

    static constexpr int32_t kShapeEditorSize = 200;
    static constexpr int32_t kEqualizerEditorSize = 300;

    YDynamicsProcessorAdvancedSettings(YDynamicsProcessorFollower& follower,
                                       YDynamicsProcessorFollower::Settings& settings,
                                       YDynamicsProcessorSideChain& sideChain, YAudioPlugin* plugin,
                                       const YString& caption, const YString& name);
    ~YDynamicsProcessorAdvancedSettings() override;

    // Shows each custom shape's editor only while its mode is a custom one.
    void UpdateShapeEditors();
    // After a load replaced the settings: the equaliser's copy and switch
    // read them again, so the next edit never writes back what the load
    // replaced.
    void ShowLoadedEqualizer();
    // After a load replaced the settings: the shape modes and the custom
    // shapes' copies read them again, so the next mode change or shape edit
    // never writes back what the load replaced.
    void ShowLoadedShapes();

    YGraphEditor& GetAttackShapeEditor() const noexcept { return *attackShape_; }
    YGraphEditor& GetReleaseShapeEditor() const noexcept { return *releaseShape_; }
    YEnvelopeGraph& GetAttackShapeGraph() noexcept { return attackGraph_; }
    YEnvelopeGraph& GetReleaseShapeGraph() noexcept { return releaseGraph_; }
    YControl& GetSideChainPanel() const noexcept { return *sideChainPanel_; }
    // The equaliser's editor, over the copy; null once it is gone.
    YEqualizerEditor* GetEqualizerEditor() const noexcept { return equalizerEditor_.Get(); }
    YSwitcher& GetAttackModeSwitcher() const noexcept { return *attackSwitcher_; }
    YSwitcher& GetReleaseModeSwitcher() const noexcept { return *releaseSwitcher_; }
    YCaptionButton& GetEnableButton() const noexcept { return *enableButton_; }
    const YOkCancelButtonBar& GetButtonBar() const noexcept { return buttons_; }

private:
    // An unknown shape name reads as "Fast", as the follower's settings read it.
    using ModeValue = YValueEnum<kAttackReleaseModeNames, 3>;

    // A check box over one of the settings' switches.
    struct Switch
    {
        bool* setting;
        YCheckBox* box;
    };

    void BuildDetectorPanel(YControl& left);
    void BuildEnvelopePanel(YControl& left);
    void BuildSideChainPanel(YControl& row);
    YSwitcher& AddModeSwitcher(YControl& panel, YLayoutGrid& grid, const char* label, const char* identifier,
                               int32_t& mode, std::unique_ptr<ModeValue>& value, const char* help);
    YGraphEditor& AddShapeEditor(YChild<YGraphEditor>& handle, YControl& parent, const char* identifier,
                                 const char* caption, YEnvelopeGraph& graph, YEnvelope& copy, YEnvelope& shape);
    void ReadShapes();
    void ShowEqualizerEnabled();
    void OnSwitch(const Switch& entry);
    void OnMode(const YOnNotifyParams& params);
    void OnEnableEqualizer(const YOnItemParams<YCaptionButton*>& params);

    YDynamicsProcessorFollower& follower_;
    YDynamicsProcessorFollower::Settings& settings_;
    YDynamicsProcessorSideChain& sideChain_;
    YAudioPlugin* plugin_;
    YOkCancelButtonBar buttons_;
    Switch switches_[4] = {};
    int32_t attackMode_ = 0;
    int32_t releaseMode_ = 0;
    std::unique_ptr<ModeValue> attackValue_;
    std::unique_ptr<ModeValue> releaseValue_;
    YSwitcher* attackSwitcher_ = nullptr;
    YSwitcher* releaseSwitcher_ = nullptr;
    // The shapes as edited here, shown by the shape editors.
    YEnvelope attackShapeCopy_;
    YEnvelope releaseShapeCopy_;
    YEnvelopeGraph attackGraph_;
    YEnvelopeGraph releaseGraph_;
    YEqualizerEditCopy equalizerCopy_;
    YControlLinkTo<YEqualizerEditor> equalizerEditor_;
    YCaptionButton* enableButton_ = nullptr;
    uint8_t equalizerEnabled_ = 0;
    // After the values, states, graphs and copies they show, so they die
    // first: the row holds the switches, the check boxes and the panels.
    YChild<YContainer> row_;
    YChild<YPanel> sideChainPanel_;
    YChild<YGraphEditor> attackShape_;
    YChild<YGraphEditor> releaseShape_;
};
