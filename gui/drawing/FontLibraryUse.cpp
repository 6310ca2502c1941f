/*
 * Ties the font code to the FreeType library's life, so that fonts can tell by a generation number
 * whether their faces are still open.
 */
#include "gui/drawing/FontLibraryUse.h"

#include <atomic>

#include "framework/module/YFreeTypeLibrary.h"
#include "gui/drawing/YSystemFonts.h"

namespace
{
std::atomic<uint64_t> g_generation{1};

void ReleaseFontFaces()
{
    // Counted first, so the new generation already shows while the list empties.
    g_generation.fetch_add(1);
    YSystemFonts::ClearList();
}
} // namespace

FT_LibraryRec_* UseFontLibrary() noexcept
{
    YFreeTypeLibrary::SetFontFaceReleaser(ReleaseFontFaces);
    return YFreeTypeLibrary::Get();
}

uint64_t FontLibraryGeneration() noexcept
{
    return g_generation.load();
}

void StopUsingFontLibrary() noexcept
{
    // Setting returns the previous releaser; one that belongs to other code is put back.
    const YFreeTypeLibrary::FontFaceReleaser previous = YFreeTypeLibrary::SetFontFaceReleaser(nullptr);
    if (previous != ReleaseFontFaces)
        YFreeTypeLibrary::SetFontFaceReleaser(previous);
}
