#pragma once

#include <cstdint>

#include "gui/graphs/YAxisRendererLabels.h"
#include "gui/graphs/envelope/YEnvelopeGraph.h"
#include "gui/graphs/envelope/YEnvelopeGraphPresetManager.h"
#include "gui/widgets/YControlContainer.h"

class YEnvelope;
class YGraphEditor;

// An envelope on screen inside another panel: a graph editor with one
// envelope graph and percent axes over the envelope's ranges, and the
// envelope presets in the caption bar. Every change of the envelope fires
// the control's change event. The envelope belongs to the caller; without
// one the control is disabled and edits an empty envelope of its own.
// GUI thread only.
class YEnvelopeEditorControl : public YControlContainer
{
public:
    static constexpr int32_t kPercentStep = 20;

    // size > 0: the graph editor is at least size × size.
    YEnvelopeEditorControl(YControl* parent, const YString& identifier, YEnvelope* envelope, int32_t size);
    ~YEnvelopeEditorControl() override;

    // Shows the caller's envelope (enabled), or an empty one of its own (disabled).
    void SetEnvelope(YEnvelope* envelope);

    YEnvelopeGraph& GetGraph() noexcept { return graph_; }
    YGraphEditor& GetGraphEditor() const noexcept { return *editor_; }
    YEnvelopeGraphPresetManager& GetPresetManager() noexcept { return presets_; }
    const YAxisRendererPercents& GetAxisX() const noexcept { return axisX_; }

private:
    void OnGraphChanged(const YOnNotifyParams&) { FireNotify(); }

    YAxisRendererPercents axisX_;
    YAxisRendererPercents axisY_;
    YEnvelopeGraph graph_;
    YGraphEditor* editor_ = nullptr;
    YEnvelopeGraphPresetManager presets_;
};

// The percent axes of an envelope's ranges, in steps; without an envelope 0 ... 100.
void SetEnvelopePercentAxes(YAxisRendererPercents& x, YAxisRendererPercents& y, const YEnvelope* envelope,
                            int32_t step);
// The graph editor of the envelope editors, with its help, as the parent's client.
YGraphEditor& MakeEnvelopeGraphEditor(YControl& parent);
