/*
 * Registers the step that takes the font library into use and, when stopped, empties the system
 * font list before releasing the library.
 */
#include "gui/drawing/YDrawingStartup.h"

#include "framework/module/YFrameworkStartup.h"
#include "gui/drawing/FontLibraryUse.h"
#include "gui/drawing/YSystemFonts.h"

namespace
{
void StartFontFaces()
{
    UseFontLibrary();
}

void StopFontFaces()
{
    YSystemFonts::ClearList();
    StopUsingFontLibrary();
}
} // namespace

void RegisterDrawingStartupSteps()
{
    RegisterStartupStep({YStartupPosition::FontFaces, "FontFaces", StartFontFaces, StopFontFaces});
}
