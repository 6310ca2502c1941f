// Reading TGA images into a YBitmap.
#include <algorithm>
#include <vector>

#include "framework/core/YStreamBase.h"
#include "framework/platform/StreamReading.h"
#include "framework/platform/YMLInput.h"
#include "gui/drawing/YBitmap.h"

namespace
{
constexpr int kHeaderBytes = 18;
constexpr uint8_t kRunLengthBit = 0x08;
constexpr uint8_t kTopFirstBit = 0x20;

struct TGAHeader
{
    uint8_t idLength;
    uint8_t colorMapType;
    uint8_t imageType;
    int16_t colorMapLength;
    int8_t colorMapEntryBits;
    int16_t width;
    int16_t height;
    uint8_t pixelBits;
    uint8_t descriptor;
};

// Gathers the fixed 18 bytes in pieces, because one Read may return fewer bytes than asked for; a
// stream that ends before the header is full throws.
TGAHeader ReadHeader(YStream& stream)
{
    uint8_t bytes[kHeaderBytes];
    int32_t got = 0;
    for (int32_t piece; got < kHeaderBytes && (piece = stream.Read(bytes + got, kHeaderBytes - got)) > 0;)
        got += piece;
    if (got < kHeaderBytes)
        ThrowMarkupError("No TGA header present.");
    // Words are stored low byte first: the bytes 0x80, 0x02 give 640. The result is signed, so
    // stored values from 0x8000 up turn negative, and LoadTGA treats such a width or height like
    // an empty image.
    const auto word = [&bytes](int at) { return int16_t(bytes[at] | bytes[at + 1] << 8); };
    return TGAHeader{bytes[0], bytes[1], bytes[2], word(5), int8_t(bytes[7]), word(12), word(14), bytes[16], bytes[17]};
}

// Delivers the image's elements (pixel values or palette indices) a row at a
// time, raw or run-length encoded. Runs are cut at the image's end.
class ElementReader
{
public:
    ElementReader(YStream& stream, bool runLength, int32_t elementBytes)
        : stream_(stream), runLength_(runLength), elementBytes_(elementBytes)
    {
    }

    // Packet state stays in the members between calls, since a packet may run over the end of a
    // row. With a width of 100, a run of 128 fills the first row and leaves left_ at 28 for the
    // start of the next, so one reader must serve all rows of an image.
    void ReadRow(uint8_t* row, int32_t count)
    {
        if (!runLength_)
        {
            ReadExactly(stream_, row, int64_t(count) * elementBytes_);
            return;
        }
        while (count > 0)
        {
            if (left_ == 0)
                StartPacket();
            const int32_t take = std::min(count, left_);
            if (repeat_)
                for (int32_t i = 0; i < take; ++i)
                    std::copy(value_, value_ + elementBytes_, row + int64_t(i) * elementBytes_);
            else
                ReadExactly(stream_, row, int64_t(take) * elementBytes_);
            row += int64_t(take) * elementBytes_;
            count -= take;
            left_ -= take;
        }
    }

private:
    // The top bit tells a repeated element from raw ones, and the low seven bits hold the count
    // less one: 0x83 is one value repeated 4 times, 0x03 is 4 raw elements. A packet thus has at
    // least one element, so the loop in ReadRow always advances.
    void StartPacket()
    {
        const uint8_t header = ReadUInt8(stream_);
        repeat_ = (header & 0x80) != 0;
        left_ = (header & 0x7F) + 1;
        if (repeat_)
            ReadExactly(stream_, value_, elementBytes_);
    }

    YStream& stream_;
    bool runLength_;
    int32_t elementBytes_;
    int32_t left_ = 0;
    bool repeat_ = false;
    uint8_t value_[4] = {};
};

bool IsPixelDepth(int pixelBits) noexcept
{
    return pixelBits == 32 || pixelBits == 24 || pixelBits == 16 || pixelBits == 8;
}

YColor PixelOf(const uint8_t* value, int pixelBits) noexcept
{
    switch (pixelBits)
    {
    case 32:
        return YColor(value[2], value[1], value[0], value[3]);
    case 24:
        return YColor(value[2], value[1], value[0], 255);
    case 16:
    {
        // Five bits per channel, moved to the top of each byte without filling the low three:
        // 0x7C00 gives red 248, not 255.
        const uint32_t v = uint32_t(value[0]) | uint32_t(value[1]) << 8;
        return YColor(uint8_t((v >> 7) & 0xF8), uint8_t((v >> 2) & 0xF8), uint8_t((v << 3) & 0xF8),
                      uint8_t((v >> 8) & 0x80));
    }
    // A single byte is a grey level. LoadTGA lets only the depths of IsPixelDepth come here, so
    // this branch means 8 bits.
    default:
        return YColor(value[0], value[0], value[0], 255);
    }
}

// The caller must have checked that the map has at most 256 entries, as the loop writes to the
// table unchecked. A negative length reads nothing.
void ReadColorMap(YStream& stream, const TGAHeader& header, YColor table[256])
{
    // Pixels may use indices past the end of a short map; those show as opaque white.
    std::fill(table, table + 256, YColor(255, 255, 255, 255));
    if (header.colorMapEntryBits != 32 && header.colorMapEntryBits != 24)
        return;
    const int32_t entryBytes = header.colorMapEntryBits / 8;
    for (int32_t i = 0; i < header.colorMapLength; ++i)
    {
        // Alpha is preset to 255 because a 24-bit entry overwrites only the first three bytes.
        uint8_t entry[4] = {0, 0, 0, 255};
        ReadExactly(stream, entry, entryBytes);
        table[i] = YColor(entry[2], entry[1], entry[0], entry[3]);
    }
}
// The fewest bytes the colour map and the pixels can take: raw elements, or
// run-length packets of 128 repeated elements.
int64_t LeastDataBytes(const TGAHeader& header, bool runLength) noexcept
{
    const int64_t mapBytes =
        header.colorMapType != 0 && (header.colorMapEntryBits == 24 || header.colorMapEntryBits == 32)
            ? int64_t(std::max<int16_t>(header.colorMapLength, 0)) * (header.colorMapEntryBits / 8)
            : 0;
    const int64_t elementBytes = header.colorMapType != 0 ? 1 : header.pixelBits / 8;
    const int64_t elements = int64_t(header.width) * header.height;
    // For 300 pixels of 24 bits, raw data needs 900 bytes; run-length data needs at least 3
    // packets of 1 + 3 bytes, so 12.
    return mapBytes + (runLength ? (elements + 127) / 128 * (1 + elementBytes) : elements * elementBytes);
}
} // namespace

void YBitmap::LoadTGA(YStream& stream)
{
    // The old image goes first, so a header that is refused or has no area leaves the bitmap
    // without it.
    Free();
    const TGAHeader header = ReadHeader(stream);
    stream.Seek(header.idLength, YStream::kSeekFromCurrent);
    const bool colorMapped = header.colorMapType != 0;
    // 256 is both the size of the table below and the reach of a one-byte index. The entry size is
    // signed, so stored values from 128 up are negative and fail here too.
    if (colorMapped && (header.colorMapLength > 256 || header.colorMapEntryBits < 24))
        ThrowMarkupError("Invalid TGA header.");
    if (header.width < 1 || header.height < 1)
        return;
    // A true-colour depth the reader cannot read would give a blank image of
    // the header's size from a file of 18 bytes.
    if (!IsAcceptableImageSize(header.width, header.height) || (!colorMapped && !IsPixelDepth(header.pixelBits)))
        ThrowMarkupError("Invalid TGA header.");
    const bool runLength = (header.imageType & kRunLengthBit) != 0;
    const int32_t width = header.width;
    // Checked before the bitmap is sized, so that a short file claiming huge dimensions fails
    // before memory is taken for them.
    if (StreamHoldsFewerThan(stream, LeastDataBytes(header, runLength)))
        ThrowStreamReadError();
    if (colorMapped)
    {
        YColor table[256];
        ReadColorMap(stream, header, table);
        SetPaletteSize(width, header.height, table);
        ElementReader elements(stream, runLength, 1);
        // Indices are one byte each, so rows are read straight into the bitmap's index storage,
        // without the conversion buffer that true-colour rows need.
        for (int32_t y = 0; y < header.height; ++y)
            elements.ReadRow(GetIndices() + int64_t(y) * width, width);
    }
    else
    {
        SetSize(width, header.height);
        const int pixelBits = header.pixelBits;
        const int32_t elementBytes = pixelBits / 8;
        ElementReader elements(stream, runLength, elementBytes);
        std::vector<uint8_t> row(size_t(width) * size_t(elementBytes));
        for (int32_t y = 0; y < header.height; ++y)
        {
            elements.ReadRow(row.data(), width);
            YColor* pixels = GetRow(y);
            for (int32_t x = 0; x < width; ++x)
                pixels[x] = PixelOf(row.data() + int64_t(x) * elementBytes, pixelBits);
        }
    }
    // Rows were stored in file order. Without this bit the file begins with the bottom row, so the
    // image is turned over once at the end.
    if ((header.descriptor & kTopFirstBit) == 0)
        FlipVertical();
    ResetClipRect();
}
