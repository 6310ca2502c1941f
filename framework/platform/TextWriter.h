#pragma once

#include "framework/core/TextBuffers.h"
#include "framework/core/YEncoding.h"
#include "framework/platform/YStream.h"

// Writes text to a stream through a codec and a 1,024-byte buffer:
//     TextWriter writer;
//     TextWriterOpen(writer, stream, "utf-8");
//     writer.codec->WriteLine(writer.buffer, text);
//     CloseBufferedWriter(writer);
// Bytes reach the stream when the buffer fills or at the detach. One thread
// at a time.
struct TextWriter
{
    YStream* stream = nullptr;
    TextWriteBuffer buffer;
    const YEncoding::Codec* codec = nullptr; // not owned
};

// Binds the writer to the stream with the codec of the encoding name and
// writes the codec's byte-order mark.
void TextWriterOpen(TextWriter& writer, YStream& stream, const YString& encoding);
// Writes the pending bytes and unbinds the writer; the buffer stays allocated.
void TextWriterDetach(TextWriter& writer);
// Detaches, then frees the buffer.
void CloseBufferedWriter(TextWriter& writer);
