/*
 * Puts a graph editor around one envelope graph and ties both to the surrounding control. The
 * constructor prepares the percent axes, the editor and the envelope first, then connects the
 * change handler, adds the graph and builds the preset bar on top of it. The axes and the graph
 * are members lent to a child editor, so the destructor takes them back before they die.
 */
#include "gui/graphs/envelope/YEnvelopeEditorControl.h"

#include "framework/core/YTranslation.h"
#include "framework/dsp/YEnvelope.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/YGraphMapping.h"

void SetEnvelopePercentAxes(YAxisRendererPercents& x, YAxisRendererPercents& y, const YEnvelope* envelope, int32_t step)
{
    if (!envelope)
    {
        x.SetRange(0, 100, step);
        y.SetRange(0, 100, step);
        return;
    }
    // Rounding matters here: 0.29 * 100.0 comes out slightly below 29 in binary, and plain
    // truncation would label the axis end 28.
    x.SetRange(RoundHalfUpInt(envelope->MinX * 100.0), RoundHalfUpInt(envelope->MaxX * 100.0), step);
    y.SetRange(RoundHalfUpInt(envelope->MinY * 100.0), RoundHalfUpInt(envelope->MaxY * 100.0), step);
}

YGraphEditor& MakeEnvelopeGraphEditor(YControl& parent)
{
    auto& editor = parent.Make<YGraphEditor>("EnvelopeEditorGraph");
    editor.SetHelp(YTranslate("<name>Graph editor</name> lets you edit the envelope graph."));
    editor.SetControlType(YControlType::NoBackground);
    parent.SetClientControl(&editor);
    return editor;
}

YEnvelopeEditorControl::YEnvelopeEditorControl(YControl* parent, const YString& identifier, YEnvelope* envelope,
                                               int32_t size)
    : YControlContainer(parent, identifier)
{
    SetEnvelopePercentAxes(axisX_, axisY_, envelope, kPercentStep);
    editor_ = &MakeEnvelopeGraphEditor(*this);
    if (size > 0)
        editor_->SetMinimalSizeValue(YSize{size, size});
    if (envelope)
        editor_->SetRenderers(&axisX_, &axisY_, nullptr);
    SetEnvelope(envelope);
    // Connected after the first SetEnvelope, so no notification raised during that set-up can
    // reach the control's listeners.
    graph_.GetNotifyEvent().AddHandler(this, &YEnvelopeEditorControl::OnGraphChanged);
    editor_->AddGraph(graph_, true);
    presets_.SetOwner(graph_, *this);
    presets_.BuildPresetsButtonBar(*this, 0, false);
}

YEnvelopeEditorControl::~YEnvelopeEditorControl()
{
    // The editor is a child and outlives the axes and the graph.
    editor_->SetRenderers(nullptr, nullptr, nullptr);
    editor_->RemoveGraph(graph_);
}

void YEnvelopeEditorControl::SetEnvelope(YEnvelope* envelope)
{
    if (envelope)
        graph_.SetData(*envelope);
    else
        graph_.CreateOwnEnvelope();
    SetEnabled(envelope != nullptr);
}
