#pragma once

#include "framework/core/YString.h"

// Data-kind names of the clipboard (uniform type identifiers). Any thread.

// Plain text as UTF-16 code units in the machine's byte order.
inline constexpr const char* kClipboardTextKind = "public.utf16-plain-text";

// True when data of the flavour may be pasted as the kind: the same name
// (letter case ignored), or the kind is one the flavour specialises, as
// "public.utf16-plain-text" does "public.plain-text", "public.text",
// "public.data" and "public.item".
bool ClipboardKindConformsTo(const YString& flavour, const YString& kind);
