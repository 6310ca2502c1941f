#pragma once

#include <memory>

#include "framework/dsp/YDspEnumNames.h"
#include "framework/values/YValueEnum.h"
#include "gui/control/YChild.h"
#include "gui/control/YWindow.h"
#include "gui/graphs/editors/YSignalGeneratorEditorControl.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YValueControlCreation.h"

class YADSR;
class YADSREditorControl;
class YValue;

// The tempo-sync switcher's value: the plug-in's sync lengths ("Off", "32", … "1/64 T").
using YValueTempoSync = YValueEnum<kSyncLengthNames>;

// The window with an ADSR's further tremolo settings: depth, rate and
// fade-in, tempo sync, the stages the tremolo runs in, its random start,
// and its wave in a signal generator editor. Every control writes into the
// ADSR at once (there is no OK or Cancel) and the ADSR is updated. The ADSR
// editor that opens it and the ADSR must outlive it. GUI thread only.
class YADSRTremoloShapeSettings final : public YWindow
{
public:
    YADSRTremoloShapeSettings(YADSREditorControl& owner, YADSR& adsr, YValueControlKind kind);
    ~YADSRTremoloShapeSettings() override;

    YSignalGeneratorEditorControl& GetShapeEditor() const noexcept { return *shapeEditor_; }

private:
    void OnBehaviourChanged(const YOnNotifyParams&);

    YADSR& adsr_;
    std::unique_ptr<YValue> fadeIn_;
    std::unique_ptr<YValue> rate_;
    std::unique_ptr<YValue> depth_;
    // After the values, so they die first: the settings panel holds the
    // controls that show them.
    YChild<YPanel> settingsPanel_;
    YChild<YSignalGeneratorEditorControl> shapeEditor_;
};
