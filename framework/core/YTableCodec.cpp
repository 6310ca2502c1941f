/*
 * Converts between YString and single-byte code pages by table look-up. ForPage hands out one
 * shared codec per page; decoding maps each byte to a character, and Encode and WriteText share
 * one loop that turns characters into bytes.
 */
#include <array>
#include <utility>

#include "framework/core/EncodedBytes.h"
#include "framework/core/LineCollector.h"
#include "framework/core/YCodePage.h"
#include "framework/core/YEncoding.h"

namespace YEncoding
{
namespace
{
template <size_t... Index>
std::array<TableCodec, sizeof...(Index)> MakeTableCodecs(std::index_sequence<Index...>)
{
    return {TableCodec(GetCodePage(int(Index)))...};
}

// Calls emit(byte) for each character the page can represent.
template <class Emit>
void EncodeThroughPage(CodePage& page, const YString& text, Emit&& emit)
{
    const int length = text.Length();
    for (int i = 0; i < length; ++i)
    {
        const int byte = page.ByteOf(text.CharAt(i));
        // A character the page lacks is dropped without a substitute, so the output can be shorter
        // than the text.
        if (byte >= 0)
            emit(uint8_t(byte));
    }
}
} // namespace

const TableCodec& TableCodec::ForPage(int index)
{
    // Built on the first call, with the initialization guarded by the language against concurrent
    // callers. The index is not checked and must be from 0 to kCodePageCount - 1.
    static const std::array<TableCodec, kCodePageCount> codecs =
        MakeTableCodecs(std::make_index_sequence<kCodePageCount>());
    return codecs[size_t(index)];
}

YString TableCodec::GetName() const
{
    return YString(page_->Name());
}

YString TableCodec::Decode(const YCHARBuffer& bytes) const
{
    // Read as unsigned, so bytes from 128 up do not become negative table indexes.
    const auto* source = reinterpret_cast<const uint8_t*>(bytes.Data());
    const int32_t size = bytes.Size();
    YString text;
    text.Reserve(size + 1);
    YChar* target = text.MutableUnits();
    int count = 0;
    // A zero byte ends the text even before size is reached.
    while (count < size && source[count] != 0)
    {
        target[count] = page_->CharacterOf(source[count]);
        ++count;
    }
    text.SetLengthAfterWrite(count);
    return text;
}

YCHARBuffer TableCodec::Encode(const YString& text, bool terminate) const
{
    // Each character gives at most one byte, so the text length is an upper bound for the size.
    return EncodeIntoBuffer(text.Length(), terminate, [&](auto put) { EncodeThroughPage(*page_, text, put); });
}

void TableCodec::ReadBOM(YStreamBase&) const {}

void TableCodec::WriteBOM(YStreamBase&) const {}

bool TableCodec::ReadLine(TextReadBuffer& buffer, YString& line) const
{
    return ReadSingleByteLine(buffer, line, [this](uint8_t byte) { return page_->CharacterOf(byte); });
}

void TableCodec::WriteText(TextWriteBuffer& buffer, const YString& text) const
{
    EncodeThroughPage(*page_, text, [&](uint8_t byte) { buffer.PutByte(byte); });
}
} // namespace YEncoding
