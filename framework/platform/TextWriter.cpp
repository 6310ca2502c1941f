/*
 * Binds a writer to its stream and lets it go again; the byte-order mark is written to the stream
 * itself, ahead of the text that waits in the buffer.
 */
#include "framework/platform/TextWriter.h"

namespace
{
constexpr size_t kWriteBufferSize = 1024;
}

void TextWriterOpen(TextWriter& writer, YStream& stream, const YString& encoding)
{
    const YEncoding::Codec& codec = FindCodecByName(encoding);
    writer.codec = &codec;
    writer.stream = &stream;
    codec.WriteBOM(stream);
    writer.buffer.stream = &stream;
    writer.buffer.pending = 0;
    writer.buffer.bytes.Resize(kWriteBufferSize);
}

void TextWriterDetach(TextWriter& writer)
{
    // Must come before the stream is cleared; a repeated detach finds null and writes nothing.
    if (writer.buffer.stream)
        writer.buffer.WritePending();
    writer.codec = nullptr;
    writer.buffer.stream = nullptr;
    writer.stream = nullptr;
}

void CloseBufferedWriter(TextWriter& writer)
{
    TextWriterDetach(writer);
    writer.buffer.bytes.Free();
}
