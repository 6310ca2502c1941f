#pragma once

struct FT_LibraryRec_;

// The one process-wide FreeType library handle that the font classes use. The
// module starts it when constructed and stops it when destroyed, both under
// the module lock; the font classes read the handle while the module lives.
namespace YFreeTypeLibrary
{
// Starts the library unless it runs; true when it runs afterwards.
bool Start() noexcept;
// Empties the list of loaded font faces (through the releaser the font code
// installed), then shuts the library down. Nothing when it does not run.
void Stop() noexcept;
bool IsRunning() noexcept;
// The handle, or null when the library does not run.
FT_LibraryRec_* Get() noexcept;

// Releases every loaded font face before the library shuts down.
using FontFaceReleaser = void (*)();
// Installs the releaser (null removes it); returns the previous one.
FontFaceReleaser SetFontFaceReleaser(FontFaceReleaser releaser) noexcept;
} // namespace YFreeTypeLibrary
