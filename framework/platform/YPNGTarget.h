#pragma once

#include "framework/platform/YStream.h"

// An image that can replace its size and pixels by a PNG image read from a
// stream (the drawing layer's bitmap). Used by one thread at a time.
class YPNGTarget
{
public:
    virtual ~YPNGTarget() = default;
    // Reads the PNG from the stream's position; throws YException when the
    // data cannot be read as one.
    virtual void LoadPNG(YStream& stream) = 0;
};
