#pragma once

#include <cstdint>

struct FT_LibraryRec_;

// How the font code uses the module's FreeType library handle. Shutting the
// library down closes every face opened on it, so each shutdown counts one
// generation: a font whose face belongs to an earlier generation forgets the
// face instead of closing it again. GUI thread.

// The running library (null when the module does not run it); installs the
// releaser that counts generations and empties the system font list.
FT_LibraryRec_* UseFontLibrary() noexcept;
uint64_t FontLibraryGeneration() noexcept;
// Removes the releaser when it is the font code's.
void StopUsingFontLibrary() noexcept;
