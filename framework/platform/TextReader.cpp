/*
 * Binds a reader to its stream; the codec handles the byte-order mark on the stream itself, before
 * the buffer starts out empty.
 */
#include "framework/platform/TextReader.h"

void TextReaderOpen(TextReader& reader, YStream& stream, const YString& encoding, int32_t bufferSize)
{
    const YEncoding::Codec& codec = FindCodecByName(encoding);
    reader.codec = &codec;
    reader.stream = &stream;
    codec.ReadBOM(stream);
    reader.buffer.stream = &stream;
    reader.buffer.filled = 0;
    reader.buffer.position = 0;
    reader.buffer.bytes.Resize(bufferSize > 0 ? bufferSize : 1);
}
