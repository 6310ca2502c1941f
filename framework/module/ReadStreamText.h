#pragma once

#include "framework/core/YString.h"
#include "framework/platform/YStream.h"

// The rest of a stream (all of it when rewound first) as text: each byte
// becomes one character (8-bit widening), NUL bytes become line feeds, and
// control characters other than tab and line feed are dropped. The caller's
// thread.
YString ReadStreamText(YStream& stream, bool rewind);
