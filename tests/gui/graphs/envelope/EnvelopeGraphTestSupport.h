#pragma once

// An envelope graph in a graph editor on the headless window system, with
// helpers that aim the mouse at envelope values.
#include <gtest/gtest.h>

#include "framework/dsp/YEnvelope.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/envelope/YEnvelopeGraph.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

// Counts the change notifications of a control or an editor slot.
class EditorChangeCounter : public YEventTarget
{
public:
    void OnChange(const YOnNotifyParams&) { ++count; }
    int count = 0;
};

// An envelope rising from 0 at minX to 1 at maxX.
inline YEnvelope RampEnvelope(double minX, double maxX)
{
    YEnvelope envelope;
    envelope.MinX = minX;
    envelope.MaxX = maxX;
    envelope.AddPoint(minX, 0.0, YEnvelopePointFlags::EndPoint);
    envelope.AddPoint(maxX, 1.0, YEnvelopePointFlags::EndPoint);
    return envelope;
}

class EnvelopeGraphTest : public ControlWindowTest
{
protected:
    EnvelopeGraphTest()
    {
        root_->SetStyle(&style_);
        root_->SetSizeValue(YSize{400, 300});
        editor_ = &root_->Make<YGraphEditor>("Graphs");
        editor_->EditFlags().automaticSize = false;
        editor_->EditFlags().autoDetectMinimalSize = false;
        editor_->SetPosition(YPoint{10, 10});
        editor_->SetSizeValue(YSize{300, 200});
        envelope_.AddPoint(0.0, 0.0, YEnvelopePointFlags::EndPoint);
        envelope_.AddPoint(0.5, 0.5);
        envelope_.AddPoint(1.0, 1.0, YEnvelopePointFlags::EndPoint);
        graph_.SetData(envelope_);
        editor_->AddGraph(graph_, true);
        Show();
    }
    ~EnvelopeGraphTest() override
    {
        editor_->RemoveGraph(graph_);
        root_.reset();
    }

    // The editor's pixel of an envelope value, as the hit tests see it.
    YPoint Local(double x, double y) const
    {
        return YPoint{TruncatePixel(graph_.PixelX(x)), TruncatePixel(graph_.PixelY(y))};
    }
    YPoint At(YPoint local) const
    {
        const YPoint origin = editor_->GetWindowOrigin();
        return YPoint{origin.x + local.x, origin.y + local.y};
    }
    // Sends a message straight to the graph; true when it handled it.
    bool Send(YMessageKind kind, YPoint local, uint8_t modifiers = 0, int32_t wheel = 0, uint32_t key = 0)
    {
        YControlMessage message;
        message.kind = kind;
        const YPoint p = At(local);
        message.x = p.x;
        message.y = p.y;
        message.modifiers = modifiers;
        message.wheel = wheel;
        message.key = key;
        return graph_.ProcessMessage(*editor_, message);
    }

    WidgetTestStyle style_;
    YGraphEditor* editor_ = nullptr;
    YEnvelope envelope_;
    YEnvelopeGraph graph_;
};
