/*
 * Reads the stream in pieces of 256 bytes until a read gives nothing, filtering byte by byte, so a
 * piece boundary never affects the text. Carriage returns are dropped, which turns CR LF line ends
 * into plain line feeds.
 */
#include "framework/module/ReadStreamText.h"

namespace
{
constexpr int32_t kPieceSize = 256;

bool IsKeptCharacter(YChar c) noexcept
{
    return c >= 32 || c == u'\t' || c == u'\n';
}
} // namespace

YString ReadStreamText(YStream& stream, bool rewind)
{
    if (rewind)
        stream.Seek(0, YStream::kSeekFromStart);
    YString text;
    char piece[kPieceSize];
    for (;;)
    {
        // A negative count ends the loop as the end of the stream does, and the text gathered so
        // far is returned.
        const int32_t count = stream.Read(piece, kPieceSize);
        if (count < 1)
            break;
        for (int32_t i = 0; i < count; ++i)
        {
            // Bytes widen as signed values, like every 8-bit text.
            const YChar c = piece[i] == 0 ? YChar(u'\n') : YChar(int16_t(static_cast<signed char>(piece[i])));
            if (IsKeptCharacter(c))
                text.AppendChar(c);
        }
    }
    return text;
}
