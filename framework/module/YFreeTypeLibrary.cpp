/*
 * Holds the process's FreeType handle in an atomic pointer that Start fills and Stop clears. The
 * test and the store in Start are separate steps, so callers must serialise Start and Stop.
 */
#include "framework/module/YFreeTypeLibrary.h"

#include <atomic>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
std::atomic<FT_Library> g_library{nullptr};
std::atomic<YFreeTypeLibrary::FontFaceReleaser> g_releaser{nullptr};
} // namespace

namespace YFreeTypeLibrary
{
bool Start() noexcept
{
    if (g_library.load())
        return true;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    g_library.store(library);
    return true;
}

void Stop() noexcept
{
    FT_Library library = g_library.load();
    if (!library)
        return;
    // Faces go first, because FT_Done_FreeType destroys those still open and would leave the font
    // code with dangling pointers.
    if (FontFaceReleaser releaser = g_releaser.load())
        releaser();
    // Cleared before the library is destroyed, so Get no longer hands out the handle.
    g_library.store(nullptr);
    FT_Done_FreeType(library);
}

bool IsRunning() noexcept
{
    return g_library.load() != nullptr;
}

FT_LibraryRec_* Get() noexcept
{
    return g_library.load();
}

FontFaceReleaser SetFontFaceReleaser(FontFaceReleaser releaser) noexcept
{
    return g_releaser.exchange(releaser);
}
} // namespace YFreeTypeLibrary
