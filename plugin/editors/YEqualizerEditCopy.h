#pragma once

#include "framework/dsp/YEqualizerProcessor.h"

class YAudioPlugin;

// The equaliser an editor edits in place of one that blocks filter with and
// a host's state rounds save and load: it holds a copy of the target's
// bands, listening state, pass slopes, areas, rate and depth, and each
// design an edit asks for (UpdateFilters) puts its bands and listening state
// into the target and redesigns the target there, as one settings change of
// the plug-in (under its editor and processing locks; no plug-in:
// directly), so no block, state save or load meets a half-made edit. It
// makes no sections of its own: it designs only what its editor draws.
// GUI thread only; the target and the plug-in outlive it.
class YEqualizerEditCopy final : public YEqualizerProcessor
{
public:
    YEqualizerEditCopy(YEqualizerProcessor& target, YAudioPlugin* plugin);

    // Reads the target again, as after a load replaced its settings.
    void ReadTarget();

protected:
    void Redesign() override;

private:
    YEqualizerProcessor& target_;
    YAudioPlugin* plugin_;
    bool reading_ = false; // reading the target publishes nothing
};
