#pragma once

#include <string>
#include <string_view>

struct _XDisplay;

// What renders OpenGL for a display, learnt without creating a context: the
// renderer's name as GL_RENDERER gives it (through GLX_MESA_query_renderer;
// empty when the driver does not say), and whether that renderer is one of
// Mesa's software rasterisers, which paint no faster than the software
// drawer but cost far more memory and start-up.
std::string QueryGLRendererName(_XDisplay* display, int screen);
bool IsSoftwareGLRenderer(std::string_view rendererName) noexcept;
// Whether this machine has a device a GPU driver renders through (a DRM
// node or the NVIDIA control device). Without one, a local OpenGL renders
// in software, and asking the driver would only load it.
bool HasGraphicsDevice();
