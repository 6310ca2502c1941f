// The three functions a Linux VST 3 host looks up in the module.
#include "plugin/formats/vst3/YVST3Factory.h"
#include "sdk/vst3/ModuleEntry.h"

extern "C" Steinberg::IPluginFactory* GetPluginFactory()
{
    return GetSolvimbraPluginFactory();
}

// The framework starts on the first plug-in instance and stops with the
// last, so loading and unloading need nothing more.
extern "C" bool ModuleEntry(void*)
{
    return true;
}

extern "C" bool ModuleExit()
{
    return true;
}
