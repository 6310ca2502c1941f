#pragma once

#include <cstdint>

#include "framework/platform/YBufferingStream.h"

// A buffering stream whose transform is a keyed block cipher. A key must be
// set (generated, read or taken from a text) before any block passes.
// One thread at a time.
class YCryptoStream : public YBufferingStream
{
public:
    using YBufferingStream::YBufferingStream;

    virtual void SetKeyLength(int32_t length) = 0;
    // A new random key from the operating system's random source.
    virtual void GenerateKey() = 0;
    virtual void WriteKey(YStream& stream) = 0;
    virtual void ReadKey(YStream& stream) = 0;
    virtual void SetKeyText(const YString& text) = 0;
};
