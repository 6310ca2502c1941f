#pragma once

#include "framework/platform/YStream.h"

// A stream that works on an underlying stream it does not own.
class YDispatchStream : public YStream
{
public:
    explicit YDispatchStream(YStream* underlying) noexcept : underlying_(underlying) {}

protected:
    YStream* underlying_;
};
