/*
 * Finds out how OpenGL would be rendered without creating a context. One function asks the GLX
 * driver for its renderer name, another matches such a name against known software rasterisers,
 * and a third looks for device nodes without touching X or GLX.
 */
#include "sdk/glx/YGLXRenderer.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <GL/glx.h>
#include <GL/glxext.h>

std::string QueryGLRendererName(_XDisplay* display, int screen)
{
    int errorBase = 0;
    int eventBase = 0;
    if (!display || !glXQueryExtension(display, &errorBase, &eventBase))
        return {};
    const char* extensions = glXQueryExtensionsString(display, screen);
    if (!extensions || !std::strstr(extensions, "GLX_MESA_query_renderer"))
        return {};
    // Extension functions need not be exported by the GL library, so the address is looked up at
    // run time.
    const auto query = reinterpret_cast<PFNGLXQUERYRENDERERSTRINGMESAPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXQueryRendererStringMESA")));
    if (!query)
        return {};
    const char* name = query(display, screen, 0, GLX_RENDERER_DEVICE_ID_MESA);
    return name ? std::string(name) : std::string();
}

bool IsSoftwareGLRenderer(std::string_view rendererName) noexcept
{
    constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
    for (std::string_view name : kSoftware)
        if (rendererName.find(name) != std::string_view::npos)
            return true;
    return false;
}

bool HasGraphicsDevice()
{
    std::error_code error;
    // The error_code overloads keep a missing or unreadable path from throwing; it counts as no
    // device.
    if (std::filesystem::exists("/dev/nvidiactl", error))
        return true;
    for (std::filesystem::directory_iterator entry("/dev/dri", error), end; !error && entry != end;
         entry.increment(error))
    {
        // For example, "renderD128" and "card0" match, while a "by-path" directory does not.
        const std::string name = entry->path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card"))
            return true;
    }
    return false;
}
