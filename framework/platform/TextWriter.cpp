#include "framework/platform/TextWriter.h"

#include <vector>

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
    writer.buffer.bytes.resize(kWriteBufferSize);
}

void TextWriterDetach(TextWriter& writer)
{
    if (writer.buffer.stream)
        writer.buffer.WritePending();
    writer.codec = nullptr;
    writer.buffer.stream = nullptr;
    writer.stream = nullptr;
}

void CloseBufferedWriter(TextWriter& writer)
{
    TextWriterDetach(writer);
    std::vector<uint8_t>().swap(writer.buffer.bytes);
}
