/*
 * Supplies the default behaviour of a byte stream. The raw operations throw until a subclass
 * overrides them, while skipping, forward seeking and the line, text, hexadecimal and copying
 * helpers are built from those raw calls. No state is kept here, so a helper starts wherever the
 * stream currently stands.
 */
#include "framework/platform/YStream.h"

#include <algorithm>
#include <string>

#include "framework/core/YEncoding.h"
#include "framework/core/YException.h"
#include "framework/core/YNumberText.h"

namespace
{
constexpr int32_t kScratchSize = 1024;
constexpr int32_t kLineChunkSize = 256;
constexpr int32_t kHexPieceSize = 128;
constexpr int32_t kCopyBlockSize = 4096;
constexpr char kStreamHexDigits[] = "0123456789ABCDEF";

void WriteUTF8(YStream& stream, const YString& text)
{
    const YCHARBuffer bytes = YEncoding::UTF8Codec::Instance().Encode(text, false);
    stream.Write(bytes.Data(), bytes.Size());
}
} // namespace

YStream* YStream::GetSubStream()
{
    YThrowNotImplemented("return substream");
}

void YStream::Write(const void*, int32_t)
{
    YThrowNotImplemented("write to stream");
}

// A count of zero or less writes nothing; 2500 goes out as pieces of 1024, 1024 and 452 zero
// bytes.
void YStream::Skip(int32_t count)
{
    static const char filler[kScratchSize] = {};
    while (count > 0)
    {
        const int32_t piece = std::min(count, kScratchSize);
        Write(filler, piece);
        count -= piece;
    }
}

int32_t YStream::Read(void*, int32_t)
{
    YThrowNotImplemented("read from stream");
}

// Takes one byte per Read, so that nothing after the line's end is consumed.
int YStream::ReadLineChunk(char* buffer, int32_t size)
{
    // Without room for a byte and the NUL nothing is read, so a caller that loops on
    // kLineContinues needs a size of at least 2.
    if (size < 2)
    {
        if (size == 1)
            buffer[0] = 0;
        return kLineContinues;
    }
    int result = kEndOfStream;
    int32_t stored = 0;
    for (;;)
    {
        char byte;
        if (Read(&byte, 1) <= 0)
        {
            buffer[stored] = 0;
            return result;
        }
        // Carriage returns are dropped wherever they stand, not just before a line feed.
        if (byte == 13)
            continue;
        if (byte == 0 || byte == 10)
        {
            buffer[stored] = 0;
            return kLineComplete;
        }
        buffer[stored++] = byte;
        // Once a byte is stored, the end of the stream counts as the end of a line, so a last line
        // without a line feed is not lost.
        result = kLineComplete;
        // The buffer can fill before the line's end is seen: 255 characters fill a 256-byte
        // buffer, and the next call then reads just the line feed and gives an empty chunk with
        // kLineComplete.
        if (stored == size - 1)
        {
            buffer[stored] = 0;
            return kLineContinues;
        }
    }
}

void YStream::WriteText(const YString& text)
{
    WriteUTF8(*this, text);
}

void YStream::WriteLine(const YString& text)
{
    WriteUTF8(*this, text);
    const char lineFeed = 10;
    Write(&lineFeed, 1);
}

void YStream::Seek(int64_t offset, int origin)
{
    // Each origin becomes a distance from the current position: at 100 in a stream of 1000, -200
    // from the end gives -200 + 1000 - 100 = 700 bytes to read.
    switch (origin)
    {
    case kSeekFromStart:
        offset -= GetPosition();
        break;
    case kSeekFromCurrent:
        break;
    case kSeekFromEnd:
        offset += GetSize() - GetPosition();
        break;
    default:
        YThrowUntranslated("Invalid seek origin.", YExceptionCode::InvalidArgument);
    }
    if (offset < 0)
        YThrowNotImplemented("backward seek in a stream");
    char scratch[kScratchSize];
    while (offset > 0)
    {
        const int32_t piece = int32_t(std::min<int64_t>(offset, kScratchSize));
        const int32_t got = Read(scratch, piece);
        // A short read is taken as the end of the stream, so a seek beyond it stops there without
        // an error.
        if (got < piece)
            return;
        offset -= piece;
    }
}

int64_t YStream::GetPosition()
{
    YThrowNotImplemented("get stream position");
}

void YStream::Flush()
{
    YThrowNotImplemented("flush stream");
}

bool YStream::IsEndOfStream()
{
    YThrowNotImplemented("end of stream test");
}

void YStream::Truncate()
{
    YThrowNotImplemented("truncate stream");
}

int64_t YStream::GetSize()
{
    YThrowNotImplemented("stream size detection");
}

int64_t YStream::GetKnownSize()
{
    try
    {
        return GetSize();
    }
    catch (const YException&)
    {
        return kUnknownSize;
    }
}

bool YStream::IsOpen()
{
    return true;
}

YString YStream::ReadLine()
{
    YString line;
    if (!TryReadLine(line))
        YThrowTranslated("Could not load a line from stream.", YExceptionCode::StreamData);
    return line;
}

bool YStream::TryReadLine(YString& text)
{
    text.Clear();
    char chunk[kLineChunkSize];
    int result;
    do
    {
        result = ReadLineChunk(chunk, kLineChunkSize);
        text.AppendText(chunk);
    } while (result == kLineContinues);
    // An empty line gives true with an empty text. The text is tested too, because a last line
    // that exactly filled a chunk is followed by kEndOfStream.
    return !text.IsEmpty() || result != kEndOfStream;
}

YString YStream::ReadAllAsHexText(bool fromStart)
{
    // The default Seek cannot go back, so with it this throws unless the position is already 0.
    if (fromStart)
        Seek(0, kSeekFromStart);
    std::string digits;
    uint8_t piece[kHexPieceSize];
    for (;;)
    {
        const int32_t got = Read(piece, kHexPieceSize);
        if (got <= 0)
            break;
        for (int32_t i = 0; i < got && i < kHexPieceSize; ++i)
        {
            digits.push_back(kStreamHexDigits[piece[i] >> 4]);
            digits.push_back(kStreamHexDigits[piece[i] & 15]);
        }
    }
    return YString::CopyText(digits.c_str());
}

void YStream::WriteHexText(const YString& text)
{
    const int pairs = text.Length() / 2;
    for (int i = 0; i < pairs; ++i)
    {
        // The high digit comes first: "1F3" has one pair, giving 1 * 16 + 15 = 31, and the "3" is
        // left over.
        const uint8_t byte = uint8_t(HexDigitValue(text.CharAt(2 * i)) * 16 + HexDigitValue(text.CharAt(2 * i + 1)));
        Write(&byte, 1);
    }
}

void YStream::CopyToStream(YStream& target)
{
    uint8_t block[kCopyBlockSize];
    for (;;)
    {
        const int32_t got = Read(block, kCopyBlockSize);
        if (got <= 0)
            return;
        target.Write(block, std::min(got, kCopyBlockSize));
        // A block that is not full ends the copy without another Read: 5000 bytes move as 4096 and
        // 904.
        if (got < kCopyBlockSize)
            return;
    }
}
