// The step sequence as the step-sequence presets read and write it.
#include <algorithm>

#include "framework/dsp/YSignalGenerator.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/editors/YStepSequencerEditor.h"

YStepSequence YStepSequencerEditor::GetStepSequence() const
{
    YStepSequence sequence;
    sequence.count = countValue_.GetValue();
    sequence.quantization = quantizationValue_.GetValue();
    // All kMaxSteps values are copied, not just the first count, so steps beyond the count are
    // kept as well.
    std::copy_n(values_, kMaxSteps, sequence.values.begin());
    // Without a generator the shapes keep what a new YStepSequence holds.
    if (generator_)
        std::copy_n(generator_->StepTypes, kMaxSteps, sequence.shapes.begin());
    return sequence;
}

void YStepSequencerEditor::ShowStepSequence(const YStepSequence& sequence)
{
    *countValue_.GetTarget() = sequence.count;
    *quantizationValue_.GetTarget() = sequence.quantization;
    std::copy(sequence.values.begin(), sequence.values.end(), values_);
    if (generator_)
        std::copy(sequence.shapes.begin(), sequence.shapes.end(), generator_->StepTypes);
    // The handlers run once count, quantization, values and shapes are all written, so they never
    // see a half-loaded sequence.
    ExecuteOnChange();
    UpdateAxes();
    // The count was written straight to its target, past the control, so the control must be told
    // to redraw.
    if (countControl_)
        countControl_->Invalidate();
    editor_->Invalidate();
}
