#pragma once

#include "sdk/vst2/AEffect.h"

// The entry a Linux VST 2.4 module exports (through its linker version script,
// with C linkage): the host calls it with its callback and receives the
// effect record, or null to refuse. Older hosts look for the same function
// under the name "main", which C++ cannot declare as such; a module defines
// VSTPluginMainLegacy, exported as "main", and answers the same there.
extern "C"
{
    __attribute__((visibility("default"))) Vst2::AEffect* VSTPluginMain(Vst2::audioMasterCallback audioMaster);
    __attribute__((visibility("default"))) Vst2::AEffect*
    VSTPluginMainLegacy(Vst2::audioMasterCallback audioMaster) __asm__("main");
}
