// vst3-host-tool <bundle.vst3> --list: loads a VST 3 bundle with the test host
// and prints its factory, classes, buses and parameters.
// vst3-host-tool <bundle.vst3> --editor-screenshot <file.png>: opens the
// plug-in's editor in a window of the host on $DISPLAY, runs the host's loop
// for a moment and writes what the window shows as a PNG.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "tests/hosts/HostLoopWait.h"
#include "tests/hosts/Vst3EditorHost.h"
#include "tests/hosts/Vst3Host.h"

namespace
{
const char* MediaName(int32_t type)
{
    return type == 0 ? "audio" : "event";
}

// Prints one effect class from a short-lived instance. Each call has its own host context,
// declared before the plug-in so that it is destroyed after it.
void ListPlugin(vst3host::Vst3Module& module, const vst3host::ClassDescription& description)
{
    vst3host::HostContext host;
    std::string error;
    auto plugin = module.Create(description, host, error);
    // A class that can't be created is reported in the listing and the tool goes on with the next;
    // the exit code stays 0.
    if (!plugin)
    {
        std::printf("  cannot create: %s\n", error.c_str());
        return;
    }
    std::printf("  %s\n",
                plugin->SingleObject() ? "component and controller in one object" : "component and controller apart");
    // Lists audio inputs, audio outputs, event inputs and event outputs, in that order.
    for (int32_t type = 0; type < 2; ++type)
        for (int32_t direction = 0; direction < 2; ++direction)
            for (const auto& bus : plugin->Buses(type, direction))
                std::printf("  %s %s bus \"%s\": %d channels, %s, flags %u\n", MediaName(type),
                            direction == 0 ? "input" : "output", bus.name.c_str(), bus.channelCount,
                            bus.busType == 0 ? "main" : "aux", bus.flags);
    // The default is shown as the plug-in's own text, so a normalised 0.5 may print as "1.00".
    for (const auto& parameter : plugin->Parameters())
        std::printf("  parameter %u \"%s\" [%s] steps %d default %s flags 0x%x\n", parameter.id,
                    parameter.title.c_str(), parameter.units.c_str(), parameter.stepCount,
                    plugin->ParameterText(parameter.id, parameter.defaultValue).c_str(), parameter.flags);
}
// Returns the process exit code. The locals are destroyed in reverse order: the editor session,
// the plug-in, its host context and last the window the editor was in.
int WriteEditorScreenshot(vst3host::Vst3Module& module, const char* path)
{
    const vst3host::ClassDescription* description = module.FindClass("Audio Module Class");
    if (!description)
    {
        std::fprintf(stderr, "no effect class\n");
        return 1;
    }
    x11host::HostWindow window;
    // Checked before the plug-in is created, since without a display there is nothing to open the
    // editor in.
    if (!window.IsOpen())
    {
        std::fprintf(stderr, "%s\n", x11host::DisplayFailure().c_str());
        return 1;
    }
    vst3host::HostContext host;
    std::string error;
    auto plugin = module.Create(*description, host, error);
    if (!plugin)
    {
        std::fprintf(stderr, "cannot create: %s\n", error.c_str());
        return 1;
    }
    // Declared outside the editor's scope so that a failed write is reported after the editor has
    // been closed.
    bool written = false;
    {
        vst3host::EditorSession editor(*plugin, window);
        if (!editor.Open(error))
        {
            std::fprintf(stderr, "cannot open the editor: %s\n", error.c_str());
            return 1;
        }
        // What it shows once painted and settled, however late that is.
        written = x11host::WritePng(host_loop::SettledScreenshot(window, host_loop::Vst3Loop(editor).run), path);
        // Comes after the screenshot, which needs the editor open and its loop running.
        editor.Close();
    }
    if (!written)
    {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // The argument count must match exactly (3 here, 4 for a screenshot), so at most one mode is
    // chosen and argv[3] exists when it is used.
    const bool list = argc == 3 && std::strcmp(argv[2], "--list") == 0;
    const bool screenshot = argc == 4 && std::strcmp(argv[2], "--editor-screenshot") == 0;
    if (!list && !screenshot)
    {
        std::fprintf(stderr, "usage: %s <bundle.vst3> --list\n       %s <bundle.vst3> --editor-screenshot <file.png>\n",
                     argv[0], argv[0]);
        // Exit code 2 means wrong usage; 1 means that loading the bundle or making the screenshot
        // failed.
        return 2;
    }
    std::string error;
    auto module = vst3host::Vst3Module::Load(argv[1], error);
    if (!module)
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (screenshot)
        return WriteEditorScreenshot(*module, argv[3]);
    const auto& factory = module->Factory();
    std::printf("vendor \"%s\" url \"%s\" email \"%s\" flags %d\n", factory.vendor.c_str(), factory.url.c_str(),
                factory.email.c_str(), factory.flags);
    for (const auto& description : module->Classes())
    {
        std::printf("class \"%s\" category \"%s\" sub-categories \"%s\" vendor \"%s\" version \"%s\" sdk \"%s\"\n",
                    description.name.c_str(), description.category.c_str(), description.subCategories.c_str(),
                    description.vendor.c_str(), description.version.c_str(), description.sdkVersion.c_str());
        // Other classes, such as a separate controller, get their description line but are not
        // created on their own.
        if (description.category == "Audio Module Class")
            ListPlugin(*module, description);
    }
    return 0;
}
