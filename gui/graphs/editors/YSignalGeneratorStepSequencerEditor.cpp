/*
 * Binds the general step sequencer window to one generator, whose step count and values are edited
 * in place. Passing the generator itself as well makes the base class add the shape buttons,
 * quantization, base option and random buttons, which it leaves out when that pointer is null.
 */
#include "gui/graphs/editors/YSignalGeneratorStepSequencerEditor.h"

#include "framework/core/YTranslation.h"
#include "framework/dsp/YSignalGenerator.h"

namespace
{
const char* const kStepSequencerHelp =
    "<name>Signal generator step sequencer editor</name> controls the step sequencer shape. It has a variable "
    "number of steps, each with its own value and shape. Rectangular shapes can sound rough; the generator's "
    "<control>Smoothness</control> parameter smooths them at a small cost of processing power, unless the "
    "generator's parameters are modulated.";
} // namespace

YSignalGeneratorStepSequencerEditor::YSignalGeneratorStepSequencerEditor(YSignalGenerator& generator,
                                                                         YValueControlKind kind)
    : YStepSequencerEditor("SignalGenerator_StepSequencer", YTranslate("Step sequencer"), &generator.StepItemCount,
                           generator.StepValues, kind, &generator)
{
    SetHelp(YTranslate(kStepSequencerHelp));
}
