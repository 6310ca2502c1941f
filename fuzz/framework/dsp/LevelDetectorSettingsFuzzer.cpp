/*
 * Lets libFuzzer drive the follower, side chain and ADSR settings.
 */
#include "fuzz/framework/dsp/LevelDetectorSettingsFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzLevelDetectorSettings(data, size);
    return 0;
}
