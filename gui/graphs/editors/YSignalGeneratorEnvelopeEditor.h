#pragma once

#include "gui/graphs/envelope/YEnvelopeEditor.h"

class YEnvelope;
class YSynchronizer;

// The window that edits a signal generator's custom shape as an envelope,
// with presets of custom shapes of their own ("YSignalGeneratorCustomShape"),
// apart from other envelopes' presets. Edits are published under the
// generator's lock (null: none). The envelope must outlive the window.
// GUI thread only.
class YSignalGeneratorEnvelopeEditor : public YEnvelopeEditor
{
public:
    static constexpr const char* kPresetKindName = "YSignalGeneratorCustomShape";

    YSignalGeneratorEnvelopeEditor(YEnvelope& customShape, YSynchronizer* lock);
};
