#pragma once

#include "sdk/vst3/IPluginFactory.h"

// The three functions a Linux VST 3 module exports (through its linker version
// script, with C linkage). The host calls ModuleEntry with the dlopen handle
// once after loading, then GetPluginFactory (the caller owns one reference of
// the answer), and ModuleExit once before unloading; both entry functions
// answer false to refuse.
extern "C"
{
    __attribute__((visibility("default"))) Steinberg::IPluginFactory* GetPluginFactory();
    __attribute__((visibility("default"))) bool ModuleEntry(void* sharedLibraryHandle);
    __attribute__((visibility("default"))) bool ModuleExit();
}
