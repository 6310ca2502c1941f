/*
 * Stores a step's value and, when a generator and a valid shape are set, the shape as well.
 */
#include "gui/graphs/editors/YStepSequencerGraphBase.h"

#include "framework/dsp/YSignalGenerator.h"
#include "framework/dsp/YSignalShapes.h"

void YStepSequencerGraphBase::SetStepValue(int32_t step, float value)
{
    if (generator_ && selectedType_ >= 0 && selectedType_ < YSignalShapeTables::kStepShapeCount)
    {
        generator_->StepTypes[step] = uint8_t(selectedType_);
        // Handlers run before the value is stored, so they still read the old one.
        typeEvent_.CallHandlers(YOnItemParams<int32_t>{nullptr, step, 0});
    }
    GetValues()[step] = value;
}
