/*
 * Plays each non-empty libFuzzer input to the HTTP client as scripted replies.
 */
#include "fuzz/framework/platform/HTTPReplyFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHTTPReplies(data, size);
    return 0;
}
