/*
 * Gives each libFuzzer input to the date, time and locale checks.
 */
#include "fuzz/framework/core/DateTimeTextFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzDateTimeText(data, size);
    return 0;
}
