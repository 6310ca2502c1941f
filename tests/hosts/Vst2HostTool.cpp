// vst2-host-tool <module.so> --list: loads a VST 2 module with the test host
// and prints its identity, pins and parameters.
#include "tests/hosts/Vst2Host.h"

#include <cstdio>
#include <cstring>

// Exit codes let scripts tell the cases apart: 2 for wrong usage, 1 for a module that did not
// load, 0 after a full listing.
int main(int argc, char** argv)
{
    // argc is tested first, so argv[2] is read just when it exists.
    if (argc != 3 || std::strcmp(argv[2], "--list") != 0)
    {
        std::fprintf(stderr, "usage: %s <module.so> --list\n", argv[0]);
        return 2;
    }
    std::string error;
    auto plugin = vst2host::Vst2Plugin::Load(argv[1], error);
    if (!plugin)
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const auto& effect = plugin->Effect();
    // Unsigned, so the shifts below bring in zeros. The top byte prints first: 0x59467847 shows as
    // YFxG.
    const auto id = static_cast<uint32_t>(effect.uniqueID);
    std::printf("effect \"%s\" vendor \"%s\" product \"%s\" version 0x%x id '%c%c%c%c'\n", plugin->EffectName().c_str(),
                plugin->VendorName().c_str(), plugin->ProductName().c_str(), plugin->VendorVersion(),
                static_cast<char>(id >> 24), static_cast<char>(id >> 16), static_cast<char>(id >> 8),
                static_cast<char>(id));
    std::printf("%d inputs, %d outputs, %d programs, %d parameters, flags 0x%x\n", effect.numInputs, effect.numOutputs,
                effect.numPrograms, effect.numParams, effect.flags);
    // Inputs (1) are listed before outputs (0).
    for (int input = 1; input >= 0; --input)
        for (int32_t i = 0;; ++i)
        {
            // The index runs until the plug-in has no pin to describe, so the listing follows its
            // answers and not numInputs or numOutputs.
            const auto pin = plugin->Pin(input != 0, i);
            if (!pin)
                break;
            std::printf("%s pin %d \"%s\" flags %d arrangement %d\n", input ? "input" : "output", i, pin->label.c_str(),
                        pin->flags, pin->arrangementType);
        }
    // Texts come from the plug-in at its current values, which are the defaults as nothing has
    // been set.
    for (int32_t i = 0; i < effect.numParams; ++i)
        std::printf("parameter %d \"%s\" = %s %s\n", i, plugin->ParameterName(i).c_str(),
                    plugin->ParameterDisplay(i).c_str(), plugin->ParameterLabel(i).c_str());
    return 0;
}
