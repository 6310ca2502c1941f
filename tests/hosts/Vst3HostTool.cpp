// vst3-host-tool <bundle.vst3> --list: loads a VST 3 bundle with the test host
// and prints its factory, classes, buses and parameters.
#include "tests/hosts/Vst3Host.h"

#include <cstdio>
#include <cstring>

namespace
{
const char* MediaName(int32_t type)
{
    return type == 0 ? "audio" : "event";
}

void ListPlugin(vst3host::Vst3Module& module, const vst3host::ClassDescription& description)
{
    vst3host::HostContext host;
    std::string error;
    auto plugin = module.Create(description, host, error);
    if (!plugin)
    {
        std::printf("  cannot create: %s\n", error.c_str());
        return;
    }
    std::printf("  %s\n",
                plugin->SingleObject() ? "component and controller in one object" : "component and controller apart");
    for (int32_t type = 0; type < 2; ++type)
        for (int32_t direction = 0; direction < 2; ++direction)
            for (const auto& bus : plugin->Buses(type, direction))
                std::printf("  %s %s bus \"%s\": %d channels, %s, flags %u\n", MediaName(type),
                            direction == 0 ? "input" : "output", bus.name.c_str(), bus.channelCount,
                            bus.busType == 0 ? "main" : "aux", bus.flags);
    for (const auto& parameter : plugin->Parameters())
        std::printf("  parameter %u \"%s\" [%s] steps %d default %s flags 0x%x\n", parameter.id,
                    parameter.title.c_str(), parameter.units.c_str(), parameter.stepCount,
                    plugin->ParameterText(parameter.id, parameter.defaultValue).c_str(), parameter.flags);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::strcmp(argv[2], "--list") != 0)
    {
        std::fprintf(stderr, "usage: %s <bundle.vst3> --list\n", argv[0]);
        return 2;
    }
    std::string error;
    auto module = vst3host::Vst3Module::Load(argv[1], error);
    if (!module)
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const auto& factory = module->Factory();
    std::printf("vendor \"%s\" url \"%s\" email \"%s\" flags %d\n", factory.vendor.c_str(), factory.url.c_str(),
                factory.email.c_str(), factory.flags);
    for (const auto& description : module->Classes())
    {
        std::printf("class \"%s\" category \"%s\" sub-categories \"%s\" vendor \"%s\" version \"%s\" sdk \"%s\"\n",
                    description.name.c_str(), description.category.c_str(), description.subCategories.c_str(),
                    description.vendor.c_str(), description.version.c_str(), description.sdkVersion.c_str());
        if (description.category == "Audio Module Class")
            ListPlugin(*module, description);
    }
    return 0;
}
