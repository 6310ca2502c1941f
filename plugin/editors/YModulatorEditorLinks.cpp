/*
 * Carries a modulator's shape and envelope between the modulator and the copies that the editor
 * controls work on. An edit goes from the control to the modulator through Publish and is then
 * raised on the link's own event; Repaint goes the other way. When the control is gone, both
 * directions do nothing.
 */
#include "plugin/editors/YModulatorEditorLinks.h"

#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/graphs/editors/YADSREditorControl.h"
#include "gui/graphs/editors/YSignalGeneratorEditorControl.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/modulation/YLFO.h"

// Each event of the control gets its own instance of a forwarding template, so an edit comes out
// on the link's event of the same name. ForwardItem serves the events that carry an int,
// ForwardChange the plain ones.
YLFOShapeLink::YLFOShapeLink(YLFO& modulator, YSignalGeneratorEditorControl& control) : modulator_(modulator)
{
    control_ = &control;
    using Self = YLFOShapeLink;
    using Editor = YSignalGeneratorEditor;
    control.OnChange.AddHandler(this, &Self::ForwardChange<&Editor::OnChange>);
    control.OnTransformationChange.AddHandler(this, &Self::ForwardChange<&Editor::OnTransformationChange>);
    control.OnPhaseChange.AddHandler(this, &Self::ForwardChange<&Editor::OnPhaseChange>);
    control.OnHarmonicsGeneratorChange.AddHandler(this, &Self::ForwardChange<&Editor::OnHarmonicsGeneratorChange>);
    control.OnStepValue.AddHandler(this, &Self::ForwardItem<&Editor::OnStepValue>);
    control.OnStepType.AddHandler(this, &Self::ForwardItem<&Editor::OnStepType>);
    control.OnShapeHarmonicLevel.AddHandler(this, &Self::ForwardItem<&Editor::OnShapeHarmonicLevel>);
    control.OnShapeHarmonicPhase.AddHandler(this, &Self::ForwardItem<&Editor::OnShapeHarmonicPhase>);
    control.OnHarmonicLevel.AddHandler(this, &Self::ForwardItem<&Editor::OnHarmonicLevel>);
    control.OnHarmonicPhase.AddHandler(this, &Self::ForwardItem<&Editor::OnHarmonicPhase>);
}

void YLFOShapeLink::Publish()
{
    YSignalGeneratorEditorControl* control = control_.Get();
    if (!control)
        return;
    YSettingsChange access(modulator_.GetPlugin());
    modulator_.shape.CopyFrom(control->GetGenerator());
}

void YLFOShapeLink::Repaint()
{
    YSignalGeneratorEditorControl* control = control_.Get();
    if (!control)
        return;
    {
        // The read access covers the copying only and ends before the control is repainted.
        YSettingsRead access(modulator_.GetPlugin());
        control->GetGenerator().CopyFrom(modulator_.shape);
    }
    control->Repaint();
}

// The narrower requests also do a full Repaint, because the control's copy must be renewed before
// any part of it is drawn.
void YLFOShapeLink::InvalidateViewer()
{
    Repaint();
}

void YLFOShapeLink::InvalidateStepSequencer()
{
    Repaint();
}

void YLFOShapeLink::UpdateHarmonicsView()
{
    Repaint();
}

YLFOEnvelopeLink::YLFOEnvelopeLink(YLFO& modulator, YADSREditorControl& control) : modulator_(modulator)
{
    control_ = &control;
    control.OnChange.AddHandler(this, &YLFOEnvelopeLink::OnEdited);
}

void YLFOEnvelopeLink::Publish()
{
    YADSREditorControl* control = control_.Get();
    if (!control)
        return;
    // The envelope travels through an XML item: true in the store context writes into the item,
    // false reads from it. The item is filled before the settings change begins, which keeps the
    // locked part short.
    YXMLItem settings("ADSR");
    control->GetADSR().Store(YStoreContext{true, &settings});
    YSettingsChange access(modulator_.GetPlugin());
    modulator_.adsr.Store(YStoreContext{false, &settings});
    // Part of the same change, so no block runs between loading the envelope and preparing the
    // voice.
    modulator_.PrepareVoice();
}

void YLFOEnvelopeLink::Repaint()
{
    YADSREditorControl* control = control_.Get();
    if (!control)
        return;
    YXMLItem settings("ADSR");
    {
        YSettingsRead access(modulator_.GetPlugin());
        modulator_.adsr.Store(YStoreContext{true, &settings});
    }
    control->GetADSR().Store(YStoreContext{false, &settings});
    control->Repaint();
}

void YLFOEnvelopeLink::OnEdited(const YOnNotifyParams& params)
{
    // Publishing comes first, so handlers of OnChange find the edit already in the modulator.
    Publish();
    OnChange.CallHandlers(params);
}
