#include <gtest/gtest.h>

#include "framework/module/YFrameworkStartup.h"
#include "framework/module/YFreeTypeLibrary.h"
#include "gui/drawing/YDrawingStartup.h"
#include "gui/drawing/YFont.h"
#include "gui/drawing/YSystemFonts.h"

// The globals' tear-down empties the system font list and takes the font
// code's releaser of the FreeType library back.
TEST(YDrawingStartup, FontFacesStepEmptiesTheListAtShutdown)
{
    RegisterDrawingStartupSteps();
    InitFrameworkGlobals();
    ASSERT_TRUE(YFreeTypeLibrary::Start());
    YSystemFonts::SetFolders({"/usr/share/fonts/truetype/dejavu"}); // fonts-dejavu-core
    YFont::ReScanSystemFonts();
    EXPECT_FALSE(YSystemFonts::List().empty());
    ShutdownFrameworkGlobals();
    EXPECT_TRUE(YSystemFonts::List().empty());
    EXPECT_EQ(YFreeTypeLibrary::SetFontFaceReleaser(nullptr), nullptr);
    YFreeTypeLibrary::Stop();
    YSystemFonts::RestoreDefaultFolders();
}
