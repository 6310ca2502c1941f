#pragma once

#include <memory>
#include <string>

#include "tests/hosts/Vst3Host.h"

// A bundle's effect class ("Audio Module Class") created in a host context of
// its own: the module, the context and the plug-in, which goes before its
// module.
struct Vst3Instance
{
    std::unique_ptr<vst3host::Vst3Module> module;
    vst3host::HostContext host;
    std::unique_ptr<vst3host::Vst3Plugin> plugin;

    // Whether the effect was made; error says why not.
    bool Load(const std::string& bundle, std::string& error)
    {
        module = vst3host::Vst3Module::Load(bundle, error);
        const vst3host::ClassDescription* effect = module ? module->FindClass("Audio Module Class") : nullptr;
        if (module && !effect)
            error = "the bundle has no effect class";
        if (!effect)
            return false;
        plugin = module->Create(*effect, host, error);
        return plugin != nullptr;
    }
    ~Vst3Instance()
    {
        plugin.reset();
        module.reset();
    }
};
