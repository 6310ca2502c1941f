/*
 * Keeps one coverage byte per pixel, row after row without padding, and two things derived from
 * it: a list of runs of non-zero pixels and a bitmap in one colour. Resizing or filling drops
 * both. The runs come back only through BuildRunList, the bitmap at the next request for it.
 */
#include "gui/drawing/YAlphaMask.h"

#include <cstring>

#include "framework/core/YException.h"
#include "framework/core/YStreamBase.h"
#include "framework/platform/StreamReading.h"
#include "framework/platform/YMemoryStream.h"
#include "gui/drawing/YPixelRules.h"

YAlphaMask::~YAlphaMask()
{
    Free();
}

void YAlphaMask::Free() noexcept
{
    ForgetSize();
    coverage_.reset();
    runs_.reset();
    colored_.reset();
}

void YAlphaMask::SetSize(int32_t width, int32_t height)
{
    Free();
    if (width <= 0 || height <= 0)
        return;
    // The array starts zeroed, and the size is stored only after it exists: if the allocation
    // throws, the mask stays empty.
    coverage_ = std::make_unique<uint8_t[]>(size_t(width) * size_t(height));
    StoreSize(width, height);
}

void YAlphaMask::Fill(uint8_t value) noexcept
{
    if (!IsEmpty())
        std::memset(coverage_.get(), value, size_t(GetWidth()) * size_t(GetHeight()));
    runs_.reset();
    colored_.reset();
}

void YAlphaMask::BuildRunList()
{
    auto runs = std::make_unique<std::vector<YMaskRun>>();
    for (int32_t y = 0; y < GetHeight(); ++y)
    {
        const uint8_t* row = GetRow(y);
        for (int32_t x = 0; x < GetWidth(); ++x)
        {
            if (row[x] == 0)
                continue;
            const int32_t first = x;
            // Extends the run to its last non-zero pixel, which is included: a row of 0 5 9 0 7
            // gives the runs 1 to 2 and 4 to 4.
            while (x + 1 < GetWidth() && row[x + 1] != 0)
                ++x;
            runs->push_back(YMaskRun{y, first, x});
        }
    }
    runs_ = std::move(runs);
    runsMatchCoverage_ = true;
}

void YAlphaMask::RotateClockwise(YAlphaMask& destination) const
{
    // Sizing the destination frees its coverage, which here is also the source, so the turn goes
    // through a temporary whose buffer is then taken over.
    if (&destination == this)
    {
        YAlphaMask turned;
        RotateClockwise(turned);
        destination.Free();
        destination.coverage_ = std::move(turned.coverage_);
        destination.StoreSize(turned.GetWidth(), turned.GetHeight());
        return;
    }
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    destination.SetSize(height, width);
    // Source row y becomes column height - 1 - y. In a mask 3 wide and 2 high, the top left pixel
    // goes to index 0 * 2 + 1 = 1, the top right of the result.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            destination.coverage_[size_t(x) * size_t(height) + size_t(height - 1 - y)] = GetRow(y)[x];
}

void YAlphaMask::Load(YStream& stream)
{
    char magic[4] = {};
    if (stream.Read(magic, 4) != 4 || std::memcmp(magic, "MASK", 4) != 0)
        YThrowUntranslated("Alphamask stream content is invalid.");
    const int32_t width = ReadInt32LE(stream);
    const int32_t height = ReadInt32LE(stream);
    ReadInt32LE(stream); // reserved
    ReadInt32LE(stream); // reserved
    if (!YBitmap::IsAcceptableImageSize(width, height))
        YThrowUntranslated("Alphamask stream content is invalid.");
    // Compared before SetSize, so a header claiming more pixels than the stream holds causes no
    // large allocation. This failure empties the mask, whereas a bad header leaves the old one in
    // place.
    if (StreamHoldsFewerThan(stream, int64_t(width) * height))
    {
        Free();
        ThrowStreamReadError();
    }
    SetSize(width, height);
    try
    {
        // If reading fails part of the way, the mask is emptied rather than left with half its
        // rows.
        ReadExactly(stream, coverage_.get(), int64_t(width) * height);
    }
    catch (...)
    {
        Free();
        throw;
    }
}

void YAlphaMask::LoadFromMemory(const void* bytes, int32_t length)
{
    YMemoryStream stream;
    stream.Write(bytes, length);
    // Writing leaves the position behind the last byte, and Load reads from the current one.
    stream.Seek(0, YStream::kSeekFromStart);
    Load(stream);
}

const YBitmap& YAlphaMask::GetColoredBitmap(const YColor& color)
{
    // One colour is kept at a time: the returned reference lasts until a call with another colour,
    // or until the mask is filled, resized or freed.
    if (colored_ && coloredFor_ == color)
        return *colored_;
    auto bitmap = std::make_unique<YBitmap>(GetWidth(), GetHeight());
    if (!IsEmpty())
    {
        YColor* pixels = bitmap->GetPixels();
        const int64_t count = int64_t(GetWidth()) * GetHeight();
        for (int64_t i = 0; i < count; ++i)
            pixels[i] = YColor(color.r, color.g, color.b, YPixelRules::Weight(color.a, coverage_[i]));
    }
    colored_ = std::move(bitmap);
    coloredFor_ = color;
    return *colored_;
}
