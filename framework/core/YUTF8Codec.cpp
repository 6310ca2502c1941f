// The UTF-8 codec and the UTF-8 conversions of YString.
#include <cstring>

#include "framework/core/LineCollector.h"
#include "framework/core/UTF8Transcoding.h"
#include "framework/core/YEncoding.h"

namespace YEncoding
{
const UTF8Codec& UTF8Codec::Instance()
{
    static const UTF8Codec codec;
    return codec;
}

YString UTF8Codec::GetName() const
{
    return YString("utf8");
}

YString UTF8Codec::Decode(const YCHARBuffer& bytes) const
{
    const auto* source = reinterpret_cast<const uint8_t*>(bytes.Data());
    const int32_t size = bytes.Size();
    // A byte never yields more than one unit (four bytes yield a pair).
    YString text;
    text.Reserve(size + 1);
    YChar* target = text.MutableUnits();
    int count = 0;
    UTF8Decoder decoder;
    for (int32_t i = 0; i < size; ++i)
    {
        if (source[i] == 0 && !decoder.IsPending())
            break;
        decoder.Feed(source[i], [&](YChar c) { target[count++] = c; });
    }
    text.SetLengthAfterWrite(count);
    return text;
}

YCHARBuffer UTF8Codec::Encode(const YString& text, bool terminate) const
{
    YCHARBuffer bytes;
    bytes.Resize(3 * text.Length() + 1);
    auto* target = reinterpret_cast<uint8_t*>(bytes.MutableData());
    int32_t count = 0;
    EncodeUTF8(text, [&](uint8_t byte) { target[count++] = byte; });
    if (terminate)
        target[count++] = 0;
    bytes.Resize(count);
    return bytes;
}

void UTF8Codec::ReadBOM(YStreamBase&) const {}

void UTF8Codec::WriteBOM(YStreamBase&) const {}

bool UTF8Codec::ReadLine(TextReadBuffer& buffer, YString& line) const
{
    LineCollector collector(line);
    UTF8Decoder decoder;
    bool ended = false;
    uint8_t byte;
    while (buffer.TakeByte(byte))
    {
        decoder.Feed(byte, [&](YChar c) { ended = collector.Take(c) || ended; });
        if (ended)
            return true;
    }
    return collector.EndOfText();
}

void UTF8Codec::WriteText(TextWriteBuffer& buffer, const YString& text) const
{
    EncodeUTF8(text, [&](uint8_t byte) { buffer.PutByte(byte); });
}
} // namespace YEncoding

YCHARBuffer YString::ToUTF8(bool terminate) const
{
    if (IsBorrowed())
        return YCHARBuffer::Borrowing(BorrowedBytes(), length_ + (terminate ? 1 : 0));
    return YEncoding::UTF8Codec::Instance().Encode(*this, terminate);
}

YString YString::FromUTF8(const YCHARBuffer& bytes)
{
    return YEncoding::UTF8Codec::Instance().Decode(bytes);
}

YString YString::FromUTF8Text(const char* text)
{
    if (!text)
        return YString();
    return FromUTF8(YCHARBuffer::Borrowing(text, int32_t(std::strlen(text))));
}
