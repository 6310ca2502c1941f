/*
 * Passes each libFuzzer input to the step-sequence round-trip check.
 */
#include "fuzz/presets/StepSequencePresetFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzStepSequencePreset(data, size);
    return 0;
}
