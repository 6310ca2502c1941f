#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/platform/YMemoryStream.h"
#include "fuzz/FuzzExpectations.h"
#include "gui/drawing/YAlphaMask.h"
#include "gui/drawing/YBitmap.h"

// Image files and alpha masks read from arbitrary bytes may only fail with
// the errors their readers document. A bitmap they accept has a size within
// the limits and a clip rectangle over the whole image, and saving it as PNG
// and reading that again gives the same pixels.

inline YMemoryStream& FuzzStreamOver(YMemoryStream& stream, const uint8_t* data, size_t size)
{
    stream.SetData(const_cast<uint8_t*>(data), int32_t(size)); // only read
    return stream;
}

inline void FuzzCheckLoadedBitmap(const YBitmap& bitmap)
{
    if (bitmap.IsEmpty())
        return;
    FuzzCheck(YBitmap::IsAcceptableImageSize(bitmap.GetWidth(), bitmap.GetHeight()), "an image is too large");
    const YRect whole{0, 0, bitmap.GetWidth() - 1, bitmap.GetHeight() - 1};
    FuzzCheck(bitmap.GetClipRect() == whole, "an image's clip rectangle is not the whole image");
    YMemoryStream saved;
    bitmap.SavePNG(saved);
    saved.Seek(0, YStream::kSeekFromStart);
    YBitmap again;
    again.LoadPNG(saved);
    FuzzCheck(again.GetWidth() == bitmap.GetWidth() && again.GetHeight() == bitmap.GetHeight(),
              "a saved image changes its size");
    FuzzCheck(again.IsPaletteForm() == bitmap.IsPaletteForm(), "a saved image changes its form");
    for (int32_t y = 0; y < bitmap.GetHeight(); ++y)
        for (int32_t x = 0; x < bitmap.GetWidth(); ++x)
            FuzzCheck(again.GetPixel(x, y) == bitmap.GetPixel(x, y), "a saved image changes a pixel");
}

// Round trips are checked on images of up to this many pixels.
constexpr int64_t kFuzzRoundTripPixels = 1 << 16;

// Reads the bytes with the reader; a failure must be one the reader
// documents (expected lists whole messages, or one beginning).
template <class Load>
void FuzzImageReader(const uint8_t* data, size_t size, Load load, std::initializer_list<const char*> expected,
                     const char* expectedBeginning = nullptr)
{
    if (size > (size_t(1) << 20))
        return;
    YMemoryStream stream;
    YBitmap bitmap;
    try
    {
        load(bitmap, FuzzStreamOver(stream, data, size));
    }
    catch (const YException& e)
    {
        if (!expectedBeginning || e.GetMessage().Find(expectedBeginning) != 0)
            RethrowUnlessExpected(e, expected);
        return;
    }
    if (int64_t(bitmap.GetWidth()) * bitmap.GetHeight() <= kFuzzRoundTripPixels)
        FuzzCheckLoadedBitmap(bitmap);
}

inline void FuzzPNG(const uint8_t* data, size_t size)
{
    FuzzImageReader(data, size, [](YBitmap& bitmap, YStream& stream) { bitmap.LoadPNG(stream); },
                    {"Error loading a PNG file.", "Error loading PNG palette."});
}

inline void FuzzTGA(const uint8_t* data, size_t size)
{
    FuzzImageReader(data, size, [](YBitmap& bitmap, YStream& stream) { bitmap.LoadTGA(stream); },
                    {"Invalid file contents. No TGA header present.", "Invalid file contents. Invalid TGA header.",
                     "Could not read required data from stream."});
}

// libjpeg's own message follows the beginning.
inline void FuzzJPEG(const uint8_t* data, size_t size)
{
    FuzzImageReader(
        data, size, [](YBitmap& bitmap, YStream& stream) { bitmap.LoadJPEG(stream); }, {},
        "Error loading JPEG file - ");
}

inline void FuzzAlphaMask(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return;
    YMemoryStream stream;
    YAlphaMask mask;
    try
    {
        mask.Load(FuzzStreamOver(stream, data, size));
    }
    catch (const YException& e)
    {
        RethrowUnlessExpected(e, {"Alphamask stream content is invalid.", "Could not read required data from stream."});
        FuzzCheck(mask.IsEmpty(), "a failed mask keeps coverage");
        return;
    }
    FuzzCheck(!mask.IsEmpty() && int64_t(mask.GetWidth()) * mask.GetHeight() + 20 <= int64_t(size),
              "a mask holds more than its stream");
    // One run per maximal stretch of covered pixels, in row order and left to
    // right: walking the runs and the pixels together, every covered pixel
    // lies in the run at hand and no run covers an empty one.
    mask.BuildRunList();
    const std::vector<YMaskRun>& runs = *mask.GetRunList();
    size_t next = 0;
    for (int32_t y = 0; y < mask.GetHeight(); ++y)
    {
        const uint8_t* row = mask.GetRow(y);
        for (int32_t x = 0; x < mask.GetWidth(); ++x)
        {
            if (row[x] == 0)
                continue;
            FuzzCheck(next < runs.size() && runs[next].row == y && runs[next].first == x,
                      "a covered pixel starts no run");
            const YMaskRun& run = runs[next++];
            FuzzCheck(run.last < mask.GetWidth(), "a run lies outside the mask");
            for (; x <= run.last; ++x)
                FuzzCheck(row[x] != 0, "a run covers an empty pixel");
            FuzzCheck(x == mask.GetWidth() || row[x] == 0, "a run stops inside a stretch of covered pixels");
        }
    }
    FuzzCheck(next == runs.size(), "a run lies outside the mask");
    const YBitmap& colored = mask.GetColoredBitmap(YColor(1, 2, 3, 255));
    FuzzCheck(colored.GetWidth() == mask.GetWidth() && colored.GetHeight() == mask.GetHeight(),
              "a coloured mask has another size");
}
