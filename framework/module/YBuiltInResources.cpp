/*
 * Keeps the address and size of the built-in package without copying it; null bytes force the size
 * to 0.
 */
#include "framework/module/YBuiltInResources.h"

namespace
{
YRegisteredResources g_registered;
} // namespace

void RegisterBuiltInResources(const uint8_t* bytes, uint32_t size) noexcept
{
    g_registered.bytes = bytes;
    g_registered.size = bytes ? size : 0;
}

YRegisteredResources GetRegisteredBuiltInResources() noexcept
{
    return g_registered;
}
