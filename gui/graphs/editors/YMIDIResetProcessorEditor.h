#pragma once

#include <cstdint>

#include "framework/dsp/YMIDIResetProcessor.h"
#include "gui/control/YChild.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSwitcher.h"
#include "gui/widgets/YValueControlCreation.h"

class YCaptionButton;

// The settings panel of a MIDI reset processor, the "(Re)Trigger" feature
// that restarts a modulator's oscillator when notes arrive. Every control
// writes straight into the processor's settings; the panel keeps no copy.
// Its "Enable" caption button switches the feature (the processor's
// enabled setting and the panel's feature flag together). Without a parent
// the panel is a window of its own, "MIDI reset settings". The processor
// outlives the panel. GUI thread only.
class YMIDIResetProcessorEditor : public YPanel
{
public:
    static constexpr int32_t kMinimalWidth = 200;
    static constexpr int32_t kChannelCount = 17; // "All", "1" ... "16"

    YMIDIResetProcessorEditor(YControl* parent, YMIDIResetProcessor& processor, YValueControlKind kind);
    ~YMIDIResetProcessorEditor() override;

    // Whether the feature is switched on, as the Enable button shows it.
    bool IsFeatureEnabled() const noexcept { return featureEnabled_ != 0; }
    YCaptionButton& GetEnableButton() const noexcept { return *enableButton_; }
    YSwitcher& GetChannelSwitcher() const noexcept { return *channel_; }

private:
    // A check box over one of the processor's switches.
    struct Switch
    {
        bool* setting = nullptr;
        YChild<YCheckBox> box;
    };

    void BuildSwitches();
    void BuildValues(YValueControlKind kind);
    void OnEnable(const YOnItemParams<YCaptionButton*>& params);

    YMIDIResetProcessor::Settings& settings_;
    YCaptionButton* enableButton_ = nullptr;
    uint8_t featureEnabled_ = 0;
    // After the values above, so these die first; the check boxes report to
    // this panel.
    Switch switches_[4];
    YChild<YSwitcher> channel_;
};
