#pragma once

#include "gui/graphs/envelope/YEnvelopeGraph.h"
#include "presets/YPresetManagerT.h"

// The presets of envelopes ("yenvelope"): the manager of an envelope graph
// that the envelope editors put in their caption bars, with the preset
// pictures of the graph and copy and paste of the envelope. The graph and
// the control that hosts the buttons are borrowed. GUI thread.
class YEnvelopeGraphPresetManager : public YPresetManagerT<YEnvelopeGraph>
{
public:
    static constexpr const char* kKindName = "yenvelope";

    // The graph whose envelope the presets hold, and the editor that shows
    // the buttons; envelopes of another kind keep their presets apart under
    // a kind name of their own.
    void SetOwner(YEnvelopeGraph& graph, YControl& ownerControl, const char* kindName = kKindName)
    {
        YPresetManagerT::SetOwner(&graph, kindName, &ownerControl);
    }
};
