#pragma once

#include <cstdint>

#include "framework/dsp/YEnvelope.h"
#include "gui/control/YWindow.h"
#include "gui/graphs/YAxisRendererLabels.h"
#include "gui/graphs/envelope/YEnvelopeGraph.h"
#include "gui/graphs/envelope/YEnvelopeGraphPresetManager.h"
#include "gui/widgets/YButtonBar.h"

class YCaptionButton;
class YGraphEditor;

// A window that edits the caller's envelope in place: a graph editor with
// percent axes, OK and Cancel, the envelope presets (the Presets button
// 160 pixels wide with the current preset's name) and Copy and Paste in the
// caption bar. Every change fires the window's change event; Cancel brings
// back the envelope as it was when the window opened (points, ranges and
// modes) and notifies once. The envelope must outlive the window.
// GUI thread only.
class YEnvelopeEditor : public YWindow
{
public:
    static constexpr int32_t kMinimalGraphSize = 400;

    YEnvelopeEditor(const YString& identifier, const YString& title, YEnvelope& envelope);
    ~YEnvelopeEditor() override;

    // An "Enable" caption button over the on/off byte (null: one of the
    // window's own), with its content; its clicks fire the change event.
    YCaptionButton& AddEnableButton(uint8_t* value, YStdIcon content);

    YEnvelopeGraph& GetGraph() noexcept { return graph_; }
    YGraphEditor& GetGraphEditor() const noexcept { return *editor_; }
    YEnvelopeGraphPresetManager& GetPresetManager() noexcept { return presets_; }
    const YOkCancelButtonBar& GetButtonBar() const noexcept { return buttons_; }
    YCaptionButton* GetEnableButton() const noexcept { return enableButton_; }

private:
    void OnGraphChanged(const YOnNotifyParams&) { FireNotify(); }
    void OnCancel(const YOnClickParams&);
    void OnEnableClick(const YOnItemParams<YCaptionButton*>&) { FireNotify(); }

    YOkCancelButtonBar buttons_;
    YEnvelope& envelope_;
    YEnvelope backup_;
    YAxisRendererPercents axisX_;
    YAxisRendererPercents axisY_;
    YEnvelopeGraph graph_;
    YGraphEditor* editor_ = nullptr;
    YEnvelopeGraphPresetManager presets_;
    YCaptionButton* enableButton_ = nullptr;
    uint8_t ownEnabled_ = 1;
};
