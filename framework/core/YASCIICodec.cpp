/*
 * Carries text as single bytes without a byte-order mark, through one shared codec instance.
 * Whole-buffer conversion is left to YString, while line reading and text writing work byte by
 * byte on the stream buffers.
 */
#include "framework/core/LineCollector.h"
#include "framework/core/YEncoding.h"

namespace YEncoding
{
const ASCIICodec& ASCIICodec::Instance()
{
    static const ASCIICodec codec;
    return codec;
}

YString ASCIICodec::GetName() const
{
    return YString("ascii");
}

YString ASCIICodec::Decode(const YCHARBuffer& bytes) const
{
    return YString::FromCHARBuffer(bytes);
}

YCHARBuffer ASCIICodec::Encode(const YString& text, bool terminate) const
{
    return text.ToPlainCHARBuffer(terminate);
}

void ASCIICodec::ReadBOM(YStreamBase&) const {}

void ASCIICodec::WriteBOM(YStreamBase&) const {}

// Byte 0xE9 becomes 0xFFE9; WriteText keeps the low byte, so it goes back out as 0xE9.
bool ASCIICodec::ReadLine(TextReadBuffer& buffer, YString& line) const
{
    // Widened as a signed byte.
    return ReadSingleByteLine(buffer, line, [](uint8_t byte) { return YChar(int16_t(int8_t(byte))); });
}

// The low byte of each character: unlike Encode, accents are not stripped.
void ASCIICodec::WriteText(TextWriteBuffer& buffer, const YString& text) const
{
    const int length = text.Length();
    for (int i = 0; i < length; ++i)
        buffer.PutByte(uint8_t(text.CharAt(i) & 0xFF));
}
} // namespace YEncoding
