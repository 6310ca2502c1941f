#pragma once

#include "gui/graphs/editors/YStepSequencerEditor.h"

class YSignalGenerator;

// The step sequencer window of a signal generator: the generator's steps,
// each with its value and shape, its quantization and base option. Its
// owner (the signal generator editor) listens to the change event and the
// graph's type event, and re-renders the generator. The generator must
// outlive the window. GUI thread only.
class YSignalGeneratorStepSequencerEditor : public YStepSequencerEditor
{
public:
    YSignalGeneratorStepSequencerEditor(YSignalGenerator& generator, YValueControlKind kind);
};
