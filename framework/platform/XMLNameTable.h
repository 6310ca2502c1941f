#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace YLibraryInternals
{
// The names the XML loader meets, kept as NUL-terminated bytes for the life
// of the process, so that a loaded tree holds them as borrowed texts: copying
// and dropping a borrowed text costs no reference count, where one element
// name shared by thousands of items would cost an atomic operation each
// time. The table is bounded, so that documents of made-up names cannot grow
// it without end; once it is full, callers make texts of their own. Any
// thread.
inline constexpr int kMaxKeptXMLNameLength = 64;

// The kept bytes equal to these (1 to kMaxKeptXMLNameLength plain ASCII
// bytes other than NUL), kept now if they were not yet; null when the table
// has no room for them.
const char* KeptXMLName(const char* bytes, int count) noexcept;

#if defined(__SSE2__)
// The same for 1 to 16 bytes given also as their key (the bytes, the rest of
// the sixteen zero): names met in an earlier document on this thread are
// found by the key alone, without hashing, checking or the shared table.
const char* KeptXMLNameOfKey(__m128i key, const char* bytes, int count) noexcept;
// The same for any length, names longer than sixteen bytes found by their
// length and bytes.
const char* KeptXMLNameOfLongName(const char* bytes, int count) noexcept;
#endif
} // namespace YLibraryInternals
