#pragma once

#include "framework/core/YList.h"
#include "framework/core/YString.h"

// A growable array of texts: what splitting fills and joining reads. Used by
// one thread at a time.
class YStringList : public YArray<YString>
{
public:
    // The items joined without separator; an empty list gives the empty text.
    YString Concatenate() const;
};
