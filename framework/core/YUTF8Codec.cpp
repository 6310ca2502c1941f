// The UTF-8 codec and the UTF-8 conversions of YString.
#include <cstring>

#include "framework/core/EncodedBytes.h"
#include "framework/core/LineCollector.h"
#include "framework/core/PlainASCII.h"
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
        if (source[i] == 0)
        {
            // The decoder may hold a sequence that the zero byte cuts short; Finish lets it put
            // out what is due before the loop ends.
            decoder.Finish([&](YChar c) { target[count++] = c; });
            break;
        }
        decoder.Feed(source[i], [&](YChar c) { target[count++] = c; });
    }
    text.SetLengthAfterWrite(count);
    return text;
}

YCHARBuffer UTF8Codec::Encode(const YString& text, bool terminate) const
{
    // Three bytes per unit is the worst case: one unit reaches at most U+FFFF, and a surrogate
    // pair needs four bytes for its two units, within the six reserved.
    return EncodeIntoBuffer(3 * text.Length(), terminate, [&](auto put) { EncodeUTF8(text, put); });
}

// UTF-8 streams carry no mark here: nothing is read or written, so the stream stays at its
// position.
void UTF8Codec::ReadBOM(YStreamBase&) const {}

void UTF8Codec::WriteBOM(YStreamBase&) const {}

bool UTF8Codec::ReadLine(TextReadBuffer& buffer, YString& line) const
{
    LineCollector collector(line);
    // Lives across refills, so a sequence split between two fillings of the buffer is still
    // completed.
    UTF8Decoder decoder;
    bool ended = false;
    for (;;)
    {
        if (buffer.position >= buffer.filled && !buffer.Refill())
            return collector.EndOfText();
        // While a sequence is pending, even an ASCII byte has to go through the decoder, which
        // must learn that the sequence was broken off.
        if (!decoder.IsPending())
        {
            // Plain ASCII decodes to itself: take the run at once.
            const uint8_t* bytes = buffer.bytes.Bytes() + buffer.position;
            const int32_t run = PlainASCIIRun(bytes, buffer.filled - buffer.position);
            // No line end is looked for after this call, so PlainASCIIRun has to stop before any
            // character that could end a line; those go through Feed below.
            collector.TakePlain(bytes, run);
            buffer.position += run;
            // The run used up the buffer, so there is no byte at position to feed until the next
            // refill.
            if (buffer.position == buffer.filled)
                continue;
        }
        // One byte can put out more than one unit. Take stands first so that it runs for each of
        // them, and the "or" keeps a line end that an earlier unit reported.
        decoder.Feed(buffer.bytes.Bytes()[buffer.position++], [&](YChar c) { ended = collector.Take(c) || ended; });
        if (ended)
            return true;
    }
}

void UTF8Codec::WriteText(TextWriteBuffer& buffer, const YString& text) const
{
    // Runs of ASCII go to the buffer at once, everything else through the encoder.
    UTF8Encoder encoder;
    const auto put = [&](uint8_t byte) { buffer.PutByte(byte); };
    const int length = text.Length();
    if (text.IsBorrowed())
    {
        // Bytes from 0x80 up are sign-extended on their way to the encoder: 0xE9 becomes the unit
        // 0xFFE9.
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.BorrowedBytes());
        for (int i = 0; i < length;)
        {
            if (const int32_t taken = buffer.PutASCIIPrefix(bytes + i, length - i); taken > 0)
            {
                // The encoder did not see these characters, so it is told of them: a unit it still
                // holds from before the run must not pair with one after it.
                encoder.TookASCII();
                i += taken;
            }
            else
                encoder.Feed(YChar(int16_t(int8_t(bytes[i++]))), put); // widened as a signed byte
        }
        return;
    }
    const YChar* units = text.OwnedUnits();
    for (int i = 0; i < length;)
    {
        // Either branch moves i on by at least one, so the loop ends even when no prefix is taken.
        if (const int32_t taken = buffer.PutASCIIPrefix(units + i, length - i); taken > 0)
        {
            encoder.TookASCII();
            i += taken;
        }
        else
            encoder.Feed(units[i++], put);
    }
}
} // namespace YEncoding

YCHARBuffer YString::ToUTF8(bool terminate) const
{
    // Borrowed bytes go out as they stand, without the encoder. With terminate the length covers
    // one byte past the text, so a terminator must already stand there.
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
    // strlen needs a valid pointer, so null is answered first, with the empty text.
    if (!text)
        return YString();
    return FromUTF8(YCHARBuffer::Borrowing(text, int32_t(std::strlen(text))));
}
