// The function a Linux VST 2 host looks up in the module, under both names.
#include "plugin/formats/vst2/YAudioPluginVSTAdapter.h"
#include "sdk/vst2/PluginEntry.h"

extern "C" Vst2::AEffect* VSTPluginMain(Vst2::audioMasterCallback audioMaster)
{
    return Vst2::YAudioPluginVSTAdapter::Create(audioMaster);
}

extern "C" Vst2::AEffect* VSTPluginMainLegacy(Vst2::audioMasterCallback audioMaster)
{
    return Vst2::YAudioPluginVSTAdapter::Create(audioMaster);
}
