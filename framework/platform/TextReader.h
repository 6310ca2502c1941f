#pragma once

#include <cstdint>

#include "framework/core/TextBuffers.h"
#include "framework/core/YEncoding.h"
#include "framework/platform/YStream.h"

// Reads text from a stream line by line through a codec:
//     TextReader reader;
//     TextReaderOpen(reader, stream, "utf-8", 1024);
//     while (reader.codec->ReadLine(reader.buffer, line)) ...
// The reader may hold one buffer of bytes read ahead from the stream; they are
// consumed from the stream even if the reader is abandoned. One thread at a time.
struct TextReader
{
    YStream* stream = nullptr;
    TextReadBuffer buffer;
    const YEncoding::Codec* codec = nullptr; // not owned
};

// Binds the reader to the stream with the codec of the encoding name, skips
// the codec's byte-order mark and sizes the read buffer (at least 1 byte).
void TextReaderOpen(TextReader& reader, YStream& stream, const YString& encoding, int32_t bufferSize);
