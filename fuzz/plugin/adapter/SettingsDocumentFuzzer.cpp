/*
 * Feeds each input to the settings round trip, whose two plug-ins outlive it.
 */
#include "fuzz/plugin/adapter/SettingsDocumentFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSettingsDocument(data, size);
    return 0;
}
