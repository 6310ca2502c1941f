#pragma once

#include <cstdint>

#include "framework/core/YEvent.h"
#include "framework/core/YEventParams.h"

class YEnvelope;

// What the parameter objects of an effect's special parameters (and of the
// modulators' shapes and envelopes) need of the controls that edit those
// objects: the events a control raises when the user edits, and the refreshes
// it offers. The editor windows implement them; the effect or the adapter
// keeps the control in a slot that may be empty. Main thread.

using YEditorChangeEvent = YEvent<YOnNotifyParams, YHandlerNoAdditionals>;
// An edit of one item (a step, a harmonic); the item is its index.
using YEditorItemEvent = YEvent<YOnItemParams<int>, YHandlerNoAdditionals>;

// The ADSR editor: raises OnChange when the user edits the ADSR.
class YADSREditor
{
public:
    virtual ~YADSREditor() = default;
    virtual void Repaint() = 0;

    YEditorChangeEvent OnChange;
};

// The signal-generator editor, with its views of the shape, the step
// sequencer and the harmonics (each refresh does nothing without its view).
class YSignalGeneratorEditor
{
public:
    virtual ~YSignalGeneratorEditor() = default;
    virtual void Repaint() = 0;
    virtual void InvalidateViewer() = 0;
    virtual void InvalidateStepSequencer() = 0;
    virtual void UpdateHarmonicsView() = 0;

    // Removes every handler the target added to the editor's events.
    void RemoveHandlersOf(YEventTarget* target)
    {
        for (YEventBase* event :
             {static_cast<YEventBase*>(&OnChange), static_cast<YEventBase*>(&OnTransformationChange),
              static_cast<YEventBase*>(&OnPhaseChange), static_cast<YEventBase*>(&OnHarmonicsGeneratorChange),
              static_cast<YEventBase*>(&OnStepValue), static_cast<YEventBase*>(&OnStepType),
              static_cast<YEventBase*>(&OnShapeHarmonicLevel), static_cast<YEventBase*>(&OnShapeHarmonicPhase),
              static_cast<YEventBase*>(&OnHarmonicLevel), static_cast<YEventBase*>(&OnHarmonicPhase)})
            event->RemoveHandlersOf(target);
    }

    YEditorChangeEvent OnChange;                   // the shape and its mixes
    YEditorChangeEvent OnTransformationChange;     // any transformation
    YEditorChangeEvent OnPhaseChange;              // the phase alone
    YEditorChangeEvent OnHarmonicsGeneratorChange; // the harmonics generator's settings
    YEditorItemEvent OnStepValue;
    YEditorItemEvent OnStepType;
    YEditorItemEvent OnShapeHarmonicLevel;
    YEditorItemEvent OnShapeHarmonicPhase;
    YEditorItemEvent OnHarmonicLevel;
    YEditorItemEvent OnHarmonicPhase;
};

// What an envelope parameter needs of the graph that presents its envelope
// for editing (the envelope graph of the editors): the envelope it shows (not
// owned) and the event raised when the envelope was edited, by the user or
// through a parameter object.
class YEnvelopeGraphLink
{
public:
    virtual ~YEnvelopeGraphLink() = default;
    virtual YEnvelope* GetEnvelope() const = 0;

    YEditorChangeEvent OnChange;
};

// What a parameter object needs of the control that shows its graph (the
// graph editor of the editor windows, which bridge to it): a repaint.
class YGraphView
{
public:
    virtual ~YGraphView() = default;
    // Invalidates the drawing area.
    virtual void InvalidateGraph() = 0;
};
