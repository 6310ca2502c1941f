#pragma once

#include "framework/core/YEventTarget.h"
#include "framework/dsp/YSpecialParameterEditors.h"
#include "gui/control/YControlLink.h"

class YADSR;
class YADSREditorControl;
class YAudioPlugin;
class YLFO;
class YSignalGenerator;
class YSignalGeneratorEditorControl;

// What a modulator's parameters see as the editor of its shape: the shape's
// editor control edits a copy, since blocks read the modulator's generator;
// each edit is copied into the modulator's shape as a settings change (under
// the plug-in's editor and processing locks), then raised again on this
// link's events, which the shape's parameters forward to the host. A repaint
// takes the modulator's shape into the copy first. GUI thread only.
class YLFOShapeLink final : public YSignalGeneratorEditor, public YEventTarget
{
public:
    YLFOShapeLink(YLFO& modulator, YSignalGeneratorEditorControl& control);

    void Repaint() override;
    void InvalidateViewer() override;
    void InvalidateStepSequencer() override;
    void UpdateHarmonicsView() override;

    // The editor's copy into the modulator's shape.
    void Publish();

private:
    template <YEditorChangeEvent YSignalGeneratorEditor::*Event>
    void ForwardChange(const YOnNotifyParams& params)
    {
        Publish();
        (this->*Event).CallHandlers(params);
    }
    template <YEditorItemEvent YSignalGeneratorEditor::*Event>
    void ForwardItem(const YOnItemParams<int>& params)
    {
        Publish();
        (this->*Event).CallHandlers(params);
    }

    YLFO& modulator_;
    YControlLinkTo<YSignalGeneratorEditorControl> control_;
};

// The same for the modulator's envelope ADSR and its editor control.
class YLFOEnvelopeLink final : public YADSREditor, public YEventTarget
{
public:
    YLFOEnvelopeLink(YLFO& modulator, YADSREditorControl& control);

    void Repaint() override;
    void Publish();

private:
    void OnEdited(const YOnNotifyParams& params);

    YLFO& modulator_;
    YControlLinkTo<YADSREditorControl> control_;
};
