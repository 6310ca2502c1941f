/*
 * Converts between YString units and UTF-16 bytes with the low byte first, for whole buffers as
 * well as for line-by-line reading. Decode and ReadLine both build their units with UnitAt, and
 * Encode splits them the opposite way. Surrogate pairs pass through as two ordinary units, since
 * nothing here looks at pairing.
 */
#include "framework/core/LineCollector.h"
#include "framework/core/YEncoding.h"
#include "framework/core/YException.h"

namespace YEncoding
{
namespace
{
// Units are assembled from bytes: the buffer's bytes need not be aligned.
inline YChar UnitAt(const uint8_t* bytes) noexcept
{
    return YChar(bytes[0] | (bytes[1] << 8));
}
} // namespace

const UTF16Codec& UTF16Codec::Instance()
{
    static const UTF16Codec codec;
    return codec;
}

YString UTF16Codec::GetName() const
{
    return YString("utf16");
}

YString UTF16Codec::Decode(const YCHARBuffer& bytes) const
{
    const auto* source = reinterpret_cast<const uint8_t*>(bytes.Data());
    // An odd last byte is ignored: 5 bytes give 2 units.
    const int32_t units = bytes.Size() / 2;
    YString text;
    text.Reserve(units + 1);
    YChar* target = text.MutableUnits();
    int count = 0;
    while (count < units)
    {
        const YChar unit = UnitAt(source + 2 * count);
        // A zero unit ends the text, so what Encode wrote with a terminator decodes without it.
        if (unit == 0)
            break;
        target[count++] = unit;
    }
    text.SetLengthAfterWrite(count);
    return text;
}

YCHARBuffer UTF16Codec::Encode(const YString& text, bool terminate) const
{
    const int units = text.Length() + (terminate ? 1 : 0);
    YCHARBuffer bytes;
    bytes.Resize(2 * units);
    auto* target = reinterpret_cast<uint8_t*>(bytes.MutableData());
    for (int i = 0; i < units; ++i) // CharAt gives 0 for the terminator
    {
        const YChar unit = text.CharAt(i);
        target[2 * i] = uint8_t(unit & 0xFF);
        target[2 * i + 1] = uint8_t(unit >> 8);
    }
    return bytes;
}

void UTF16Codec::ReadBOM(YStreamBase& stream) const
{
    uint8_t mark[2];
    // A stream that ends inside the mark fails as a read error, before the mark is compared.
    for (uint8_t& byte : mark)
        if (stream.Read(&byte, 1) < 1)
            ThrowStreamReadError();
    if (mark[0] != 0xFF || mark[1] != 0xFE)
        YThrowUntranslated("Invalid UTF8 header.");
}

void UTF16Codec::WriteBOM(YStreamBase& stream) const
{
    static const uint8_t mark[2] = {0xFF, 0xFE};
    stream.Write(&mark[0], 1);
    stream.Write(&mark[1], 1);
}

bool UTF16Codec::ReadLine(TextReadBuffer& buffer, YString& line) const
{
    LineCollector collector(line);
    // UnitAt reads two bytes, so both have to be in the buffer first; a single byte left at the
    // end is not read.
    while (buffer.MakeAvailable(2))
    {
        const YChar unit = UnitAt(buffer.bytes.Bytes() + buffer.position);
        buffer.position += 2;
        if (collector.Take(unit))
            return true;
    }
    // The last line may lack a line end, so the collector decides whether what it holds still
    // counts as a line.
    return collector.EndOfText();
}

void UTF16Codec::WriteText(TextWriteBuffer& buffer, const YString& text) const
{
    const int length = text.Length();
    for (int i = 0; i < length; ++i)
        buffer.PutUnit(text.CharAt(i));
}
} // namespace YEncoding
