/*
 * Checks how YBitmap reads PNG, JPEG and TGA images and writes PNG. Stored fixtures are decoded
 * and compared byte by byte with the pixels they were made from, while small TGA and PNG inputs
 * are assembled in memory where a test needs exact packets, sizes or damage. The bytes reach the
 * loaders through a stream, and the results come back through GetPixel or as flat RGBA bytes. The
 * failure tests compare the message of the exception and, depending on the format, what is left in
 * a bitmap that held an image before. The last tests go through files on disk and the built-in
 * resource package.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include <zlib.h>

#include "framework/core/YException.h"
#include "framework/module/YBuiltInResources.h"
#include "framework/module/YResourcePackage.h"
#include "framework/platform/YDirectoryIcon.h"
#include "framework/platform/YMemoryStream.h"
#include "gui/drawing/YBitmap.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/gui/drawing/DrawingTestSupport.h"

namespace
{
// The pixels an image was made from: ".rgba" four bytes a pixel, ".gray" one
// grey byte a pixel (opaque).
std::vector<uint8_t> SourcePixels(const std::string& raw)
{
    // The suffix alone decides the layout, so a new fixture of single grey bytes must end in
    // ".gray" or it is taken as RGBA. The size test comes first because raw.size() - 5 would wrap
    // round for a shorter name and compare would throw.
    const std::vector<uint8_t> bytes = ReadTestData("images/" + raw);
    if (raw.size() < 5 || raw.compare(raw.size() - 5, 5, ".gray") != 0)
        return bytes;
    std::vector<uint8_t> rgba;
    for (uint8_t g : bytes)
        rgba.insert(rgba.end(), {g, g, g, 255});
    return rgba;
}

// Every byte within the tolerance; colours of fully transparent pixels are
// free, as encoders may change them.
void ExpectPixels(const YBitmap& bitmap, const std::vector<uint8_t>& expected, int tolerance)
{
    const std::vector<uint8_t> got = PixelBytes(bitmap);
    // Stops this helper before the loop indexes expected with positions taken from got.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        // i | 3 is the index of the alpha byte in the pixel that holds byte i: for i = 5 it is 7.
        // The alpha byte itself, where (i & 3) is 3, is still compared, so a transparent pixel has
        // to stay transparent.
        if (expected[i | 3] == 0 && (i & 3) != 3)
            continue;
        const int difference = std::abs(int(got[i]) - int(expected[i]));
        EXPECT_LE(difference, tolerance) << "pixel " << i / 4 << " byte " << i % 4;
    }
}

YBitmap LoadFixture(const std::string& name)
{
    BytesStream stream(ReadTestData("images/" + name));
    YBitmap bitmap;
    // The extension picks the loader, and whatever is neither "png" nor "jpg" goes to the TGA
    // loader.
    const std::string extension = name.substr(name.rfind('.') + 1);
    if (extension == "png")
        bitmap.LoadPNG(stream);
    else if (extension == "jpg")
        bitmap.LoadJPEG(stream);
    else
        bitmap.LoadTGA(stream);
    return bitmap;
}

// An 18-byte TGA header.
std::vector<uint8_t> TGAHeader(uint8_t mapType, uint8_t imageType, int16_t mapLength, uint8_t mapBits, int16_t width,
                               int16_t height, uint8_t pixelBits, uint8_t descriptor)
{
    // The 16-bit fields are stored low byte first: a width of 4096 (0x1000) becomes 0, 16 and a
    // map length of 257 becomes 1, 1. The fields left at zero are the ID length, the first map
    // index and the image origin, so the colour map or the pixels follow straight after these 18
    // bytes.
    return {0,
            mapType,
            imageType,
            0,
            0,
            uint8_t(mapLength),
            uint8_t(uint16_t(mapLength) >> 8),
            mapBits,
            0,
            0,
            0,
            0,
            uint8_t(width),
            uint8_t(uint16_t(width) >> 8),
            uint8_t(height),
            uint8_t(uint16_t(height) >> 8),
            pixelBits,
            descriptor};
}

YBitmap LoadTGABytes(const std::vector<uint8_t>& bytes)
{
    BytesStream stream(bytes);
    YBitmap bitmap;
    bitmap.LoadTGA(stream);
    return bitmap;
}

// Appends length, type, body and CRC, with both numbers high byte first. The length counts the
// body only, whereas the CRC covers type and body, which is why start is taken after the length
// has been written. It is an index and not a pointer because the later inserts may move the
// vector's storage.
void AppendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body)
{
    const uint32_t length = uint32_t(body.size());
    png.insert(png.end(), {uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)});
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    const uint32_t crc = uint32_t(crc32(0, png.data() + start, uInt(png.size() - start)));
    png.insert(png.end(), {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)});
}

// A PNG signature and header chunk of any size, nothing more.
std::vector<uint8_t> PNGHeaderOnly(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 13 bytes of the header body are the two sizes, then 8 bits a channel, colour type 6
    // (RGBA) and zeros for compression, filter and interlacing. The chunk is well formed with a
    // correct CRC, so the size is what a reader has to object to.
    AppendChunk(png, "IHDR",
                {uint8_t(width >> 24), uint8_t(width >> 16), uint8_t(width >> 8), uint8_t(width), uint8_t(height >> 24),
                 uint8_t(height >> 16), uint8_t(height >> 8), uint8_t(height), 8, 6, 0, 0, 0});
    return png;
}

bool HasChunk(YMemoryStream& stream, const char* type)
{
    // The data pointer depends on the stream's position, so it must be at the start before
    // GetSize() bytes are read from it. The position is moved for the caller too, and tests that
    // load afterwards seek to the start themselves.
    stream.Seek(0, YStream::kSeekFromStart);
    const auto* bytes = reinterpret_cast<const char*>(stream.GetCurrentData());
    // The length is passed explicitly because the data contains zero bytes. The name is searched
    // for in the raw bytes without walking the chunks.
    return std::string(bytes, size_t(stream.GetSize())).find(type) != std::string::npos;
}

// A stream whose reads fail with an exception of its own.
class FailingStream : public YMemoryStream
{
public:
    // The text differs from the loaders' own messages, so a test can tell whether the stream's
    // exception came through or was replaced.
    int32_t Read(void*, int32_t) override { YThrowUntranslated("The device went away."); }
};
} // namespace

TEST(YImageFiles, ImagesOfAnIndependentEncoderLoadToTheirSourcePixels)
{
    // Palettes and plain grey PNGs are expected in palette form, even with 16-bit grey, but grey
    // with alpha and grey TGAs are not. Formats that lose nothing must match exactly; JPEG is
    // lossy and gets a tolerance of 2 or 4 steps a byte. Several encodings share one source, so
    // they must also agree with each other.
    const struct
    {
        const char* file;
        const char* source;
        bool paletteForm;
        int tolerance;
    } cases[] = {
        {"png-rgba8.png", "colours.rgba", false, 0},
        {"png-rgba16.png", "colours.rgba", false, 0},
        {"png-rgba8-interlaced.png", "colours.rgba", false, 0},
        {"png-rgb8.png", "colours-opaque.rgba", false, 0},
        {"png-rgb16.png", "colours-opaque.rgba", false, 0},
        {"png-rgb8-trns.png", "colours-binary-alpha.rgba", false, 0},
        {"png-palette8.png", "png-palette8.rgba", true, 0},
        {"png-palette4.png", "png-palette4.rgba", true, 0},
        {"png-palette4-interlaced.png", "png-palette4.rgba", true, 0},
        {"png-grey8.png", "grey16.gray", true, 0},
        {"png-grey4.png", "grey16.gray", true, 0},
        {"png-grey2.png", "grey4.gray", true, 0},
        {"png-grey2-interlaced.png", "grey4.gray", true, 0},
        {"png-grey1.png", "grey2.gray", true, 0},
        {"png-grey16.png", "grey16.gray", true, 0},
        {"png-grey-alpha8.png", "grey-alpha.rgba", false, 0},
        {"png-grey-alpha16.png", "grey-alpha.rgba", false, 0},
        {"jpeg-ycc444.jpg", "blocks.rgba", false, 2},
        {"jpeg-ycc420.jpg", "blocks-luma.rgba", false, 4},
        {"jpeg-progressive.jpg", "blocks.rgba", false, 4},
        {"jpeg-grey.jpg", "grey16.gray", false, 4},
        {"tga-rgb24.tga", "colours-opaque.rgba", false, 0},
        {"tga-rgba32.tga", "colours.rgba", false, 0},
        {"tga-rgba32-rle.tga", "colours.rgba", false, 0},
        {"tga-grey8.tga", "grey16.gray", false, 0},
        {"tga-palette.tga", "colours-opaque.rgba", true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const YBitmap bitmap = LoadFixture(c.file);
        EXPECT_EQ(bitmap.IsPaletteForm(), c.paletteForm);
        // Clip rectangles include their last column and row, hence the - 1. A load has to leave
        // the whole new image drawable.
        EXPECT_EQ(bitmap.GetClipRect(), (YRect{0, 0, bitmap.GetWidth() - 1, bitmap.GetHeight() - 1}));
        ExpectPixels(bitmap, SourcePixels(c.source), c.tolerance);
    }
}

TEST(YImageFiles, TGA16BitPixelsAndRunsStoredTopFirst)
{
    // 3 x 2, rows top first: a repeat packet 0x83 (0xFFFF four times), then a
    // raw packet 0x01 (0x7C00 and 0x83E0).
    const YBitmap bitmap = LoadFixture("tga-rgb16-rle-top.tga");
    ASSERT_EQ(bitmap.GetWidth(), 3);
    ASSERT_EQ(bitmap.GetHeight(), 2);
    // The run of four goes past the three-pixel row and ends at (0, 1). In 0xFFFF each 5-bit
    // channel is 31, which becomes 31 * 8 = 248, and the set top bit becomes alpha 128. 0x7C00 has
    // that bit clear, so its red pixel gets alpha 0.
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(bitmap.GetPixel(i % 3, i / 3), YColor(248, 248, 248, 128));
    EXPECT_EQ(bitmap.GetPixel(1, 1), YColor(248, 0, 0, 0));
    EXPECT_EQ(bitmap.GetPixel(2, 1), YColor(0, 248, 0, 128));
}

TEST(YImageFiles, TGARawPacketsAndBottomFirstRows)
{
    std::vector<uint8_t> bytes = TGAHeader(0, 10, 0, 0, 2, 2, 24, 0);
    // Packet 0x03: four literal pixels B, G, R; the first stored row is the bottom one.
    bytes.insert(bytes.end(), {0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const YBitmap bitmap = LoadTGABytes(bytes);
    // The first stored pixel 1, 2, 3 is blue, green, red, so it reads back as (3, 2, 1) at the
    // bottom left. The packet continues from the bottom row into the top one, and 24-bit pixels
    // become opaque.
    EXPECT_EQ(bitmap.GetPixel(0, 1), YColor(3, 2, 1, 255));
    EXPECT_EQ(bitmap.GetPixel(1, 1), YColor(6, 5, 4, 255));
    EXPECT_EQ(bitmap.GetPixel(0, 0), YColor(9, 8, 7, 255));
    EXPECT_EQ(bitmap.GetPixel(1, 0), YColor(12, 11, 10, 255));
}

TEST(YImageFiles, TGARunsAreCutAtTheImageEnd)
{
    std::vector<uint8_t> bytes = TGAHeader(0, 10, 0, 0, 2, 1, 8, 0x20);
    // 0xFF asks for 128 copies of 77, but the image has two pixels; the run must stop there and
    // the bytes after it stay unused.
    bytes.insert(bytes.end(), {0xFF, 77, 0xFF, 1, 2, 3});
    const YBitmap bitmap = LoadTGABytes(bytes);
    EXPECT_EQ(bitmap.GetPixel(1, 0), YColor(77, 77, 77, 255));
    std::vector<uint8_t> mapped = TGAHeader(1, 9, 2, 24, 3, 1, 8, 0x20);
    // Two map entries in B, G, R order come first, then 0x7F announces 128 literal indices of
    // which only 1, 0, 1 are present. Loading must cut the count to the three pixels before
    // reading, or it would run out of data. Index 1 gives (6, 5, 4) and index 0 gives (3, 2, 1).
    mapped.insert(mapped.end(), {1, 2, 3, 4, 5, 6, 0x7F, 1, 0, 1});
    const YBitmap indexed = LoadTGABytes(mapped);
    EXPECT_TRUE(indexed.IsPaletteForm());
    EXPECT_EQ(indexed.GetPixel(0, 0), YColor(6, 5, 4, 255));
    EXPECT_EQ(indexed.GetPixel(1, 0), YColor(3, 2, 1, 255));
    // The file defines entries 0 and 1 only; the rest of the palette is expected to be opaque
    // white.
    EXPECT_EQ(indexed.GetPalette()[2], YColor(255, 255, 255, 255));
}

TEST(YImageFiles, TGAWithoutPixelsLoadsEmpty)
{
    // Starts with an image, so that being empty afterwards shows the load replaced it. A width of
    // 0 with a height of 5 counts as no pixels and is not an error.
    YBitmap bitmap(3, 3);
    BytesStream stream(TGAHeader(0, 2, 0, 0, 0, 5, 24, 0));
    bitmap.LoadTGA(stream);
    EXPECT_TRUE(bitmap.IsEmpty());
}

TEST(YImageFiles, DamagedTGAsThrowTheirErrors)
{
    std::vector<uint8_t> shortRaw = TGAHeader(0, 2, 0, 0, 2, 2, 32, 0);
    // 2 x 2 pixels of 4 bytes need 16 bytes, so this is one short.
    shortRaw.insert(shortRaw.end(), 15, 9);
    std::vector<uint8_t> shortIndices = TGAHeader(1, 1, 1, 32, 4, 4, 8, 0);
    // One complete 4-byte map entry, then 2 of the 16 indices.
    shortIndices.insert(shortIndices.end(), {1, 2, 3, 4, 0, 0});
    std::vector<uint8_t> shortRun = TGAHeader(0, 10, 0, 0, 4, 1, 16, 0);
    // 0x81 repeats one 16-bit pixel twice, but only half of that pixel is there.
    shortRun.insert(shortRun.end(), {0x81, 0xFF});
    // The rows with a bad header carry no pixel data either, yet they expect the header message,
    // so the header must be checked before anything after it is read. The size 32767 x 32767 at 4
    // bytes would take 4294705156 bytes, more than an int32_t can hold.
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
        int32_t code;
    } cases[] = {
        {"short header", std::vector<uint8_t>(17, 0), "Invalid file contents. No TGA header present.", 256},
        {"long colour map", TGAHeader(1, 1, 257, 24, 1, 1, 8, 0), "Invalid file contents. Invalid TGA header.", 256},
        {"small map entries", TGAHeader(1, 1, 2, 16, 1, 1, 8, 0), "Invalid file contents. Invalid TGA header.", 256},
        {"too large", TGAHeader(0, 2, 0, 0, 32767, 32767, 32, 0), "Invalid file contents. Invalid TGA header.", 256},
        // Once a blank 4096 x 4096 image from 18 bytes.
        {"1-bit pixels", TGAHeader(0, 2, 0, 0, 4096, 4096, 1, 0), "Invalid file contents. Invalid TGA header.", 256},
        {"15-bit pixels", TGAHeader(0, 10, 0, 0, 2, 2, 15, 0), "Invalid file contents. Invalid TGA header.", 256},
        {"short pixels", shortRaw, "Could not read required data from stream.", 256},
        {"short indices", shortIndices, "Could not read required data from stream.", 256},
        {"short run", shortRun, "Could not read required data from stream.", 256},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Not a code any row expects, so a call that leaves it unset fails the check.
        int32_t code = -1;
        EXPECT_EQ(FailureOf([&] { LoadTGABytes(c.bytes); }, &code), c.message);
        EXPECT_EQ(code, c.code);
    }
}

TEST(YImageFiles, PNGWriteAndReadKeepEveryPixel)
{
    YBitmap original(17, 9);
    // The alpha wraps past 255: at x = 16, y = 0 it is 256, stored as 0, while red is 240.
    // PixelBytes is compared directly and not through ExpectPixels, so the colour of such a
    // transparent pixel must survive too.
    for (int32_t y = 0; y < 9; ++y)
        for (int32_t x = 0; x < 17; ++x)
            original.GetRow(y)[x] = YColor(uint8_t(x * 15), uint8_t(y * 28), uint8_t(x * y), uint8_t(x * 16 + y));
    YMemoryStream stream;
    original.SavePNG(stream);
    EXPECT_FALSE(HasChunk(stream, "PLTE"));
    stream.Seek(0, YStream::kSeekFromStart);
    YBitmap loaded;
    loaded.LoadPNG(stream);
    EXPECT_FALSE(loaded.IsPaletteForm());
    EXPECT_EQ(PixelBytes(loaded), PixelBytes(original));
}

TEST(YImageFiles, PNGPaletteFormRoundTripsWithTransparencyOnlyWhenNeeded)
{
    YColor table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = YColor(uint8_t(i), uint8_t(i / 2), uint8_t(255 - i), 255);
    YBitmap original;
    original.SetPaletteSize(5, 3, table);
    // The indices run from 0 to 14 * 17 = 238, spread over the table; pixel 2 uses entry 34, which
    // is made translucent below.
    for (int i = 0; i < 15; ++i)
        original.GetIndices()[i] = uint8_t(i * 17);
    YMemoryStream opaque;
    original.SavePNG(opaque);
    EXPECT_TRUE(HasChunk(opaque, "PLTE"));
    EXPECT_FALSE(HasChunk(opaque, "tRNS"));

    // One entry that is not opaque is enough to require the tRNS chunk. A second stream keeps the
    // opaque output apart from this one.
    original.GetPalette()[34].a = 3;
    YMemoryStream translucent;
    original.SavePNG(translucent);
    EXPECT_TRUE(HasChunk(translucent, "tRNS"));
    translucent.Seek(0, YStream::kSeekFromStart);
    YBitmap loaded;
    loaded.LoadPNG(translucent);
    ASSERT_TRUE(loaded.IsPaletteForm());
    EXPECT_EQ(PixelBytes(loaded), PixelBytes(original));
    // The index itself must come back, not just the colour, so saving and loading may not reorder
    // the palette.
    EXPECT_EQ(loaded.GetIndices()[2], 34);
}

TEST(YImageFiles, PNGFailures)
{
    YMemoryStream target;
    // The refusal has to come before the first byte is written, as the size check shows.
    EXPECT_EQ(FailureOf([&] { YBitmap().SavePNG(target); }), "Empty image cannot be saved to PNG.");
    EXPECT_EQ(target.GetSize(), 0);

    const std::vector<uint8_t> valid = ReadTestData("images/png-rgba8.png");
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
    } damaged[] = {
        {"not a PNG", std::vector<uint8_t>(100, 'x')},
        {"truncated", std::vector<uint8_t>(valid.begin(), valid.begin() + 60)},
        {"too large", PNGHeaderOnly(100000, 100000)},
        {"empty", {}},
    };
    for (const auto& c : damaged)
    {
        SCOPED_TRACE(c.what);
        YBitmap bitmap(2, 2);
        BytesStream stream(c.bytes);
        EXPECT_EQ(FailureOf([&] { bitmap.LoadPNG(stream); }), "Error loading a PNG file.");
        // Unlike a failed JPEG load, a failed PNG load need not keep the earlier image: the 2 x 2
        // bitmap must be gone, leaving either nothing or a bitmap with the fixture's width of 8.
        EXPECT_TRUE(bitmap.IsEmpty() || bitmap.GetWidth() == 8);
    }
    // An exception from the stream must reach the caller with its own text and not turn into the
    // general PNG message.
    FailingStream failing;
    YBitmap bitmap;
    EXPECT_EQ(FailureOf([&] { bitmap.LoadPNG(failing); }), "The device went away.");
}

TEST(YImageFiles, JPEGEndingEarlyStillDecodes)
{
    const std::vector<uint8_t> full = ReadTestData("images/jpeg-ycc444.jpg");
    // Cut a few bytes into the compressed data, after the scan header.
    const size_t scan = std::string(full.begin(), full.end()).find("\xFF\xDA");
    // Without the marker, scan + 20 would wrap to 19 and the cut would fall inside the file's
    // headers.
    ASSERT_NE(scan, std::string::npos);
    // A scan header for three components takes 14 bytes with its marker, so 20 leaves 6 bytes of
    // compressed data. The min keeps the end iterator inside the file.
    BytesStream cut(std::vector<uint8_t>(full.begin(), full.begin() + std::min(full.size(), scan + 20)));
    YBitmap truncated;
    truncated.LoadJPEG(cut);
    // Only the size is checked, since most of the pixels have no data behind them.
    EXPECT_EQ(truncated.GetWidth(), 32);
    EXPECT_EQ(truncated.GetHeight(), 32);
}

TEST(YImageFiles, JPEGFailuresKeepAnEarlierImage)
{
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "Error loading JPEG file - Empty input file"},
        {"CMYK", ReadTestData("images/jpeg-cmyk.jpg"),
         "Error loading JPEG file - Unsupported color conversion request"},
        {"not a JPEG", std::vector<uint8_t>(64, 'x'),
         "Error loading JPEG file - Not a JPEG file: starts with 0x78 0x78"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The marked image must outlive each failure, including the CMYK file, which is a real
        // JPEG and is refused only for its colours. 0x78 in the last message is the 'x' that fills
        // the input.
        YBitmap bitmap(3, 1);
        bitmap.Fill(YColor(1, 2, 3, 4));
        BytesStream stream(c.bytes);
        EXPECT_EQ(FailureOf([&] { bitmap.LoadJPEG(stream); }), c.message);
        EXPECT_EQ(bitmap.GetPixel(2, 0), YColor(1, 2, 3, 4));
    }
    FailingStream failing;
    YBitmap bitmap;
    EXPECT_EQ(FailureOf([&] { bitmap.LoadJPEG(failing); }), "The device went away.");
}

// Has a suite name of its own because GoogleTest does not let TEST and TEST_F share one.
class YImageFileSaving : public TempFolderTest
{
};

TEST_F(YImageFileSaving, FolderIconsLoadIntoBitmaps)
{
    const std::vector<uint8_t> png = ReadTestData("images/png-rgba8.png");
    WriteFile("icon.png", std::string(png.begin(), png.end()));
    YBitmap bitmap;
    LoadBitmapFromFile(bitmap, YPath("icon.png"));
    ExpectPixels(bitmap, SourcePixels("colours.rgba"), 0);
}

TEST_F(YImageFileSaving, SaveToPNGFileReplacesTheFileWithACompleteImage)
{
    YBitmap image(4, 4);
    image.Fill(YColor(9, 8, 7, 6));
    image.SaveToPNGFile(YPath("shot.png"));
    const std::string saved = ReadFile("shot.png");
    BytesStream stream(std::vector<uint8_t>(saved.begin(), saved.end()));
    YBitmap loaded;
    loaded.LoadPNG(stream);
    EXPECT_EQ(loaded.GetPixel(3, 3), YColor(9, 8, 7, 6));
    // A save that fails must leave the file from the earlier save unchanged, byte for byte.
    EXPECT_THROW(YBitmap().SaveToPNGFile(YPath("shot.png")), YException);
    EXPECT_EQ(ReadFile("shot.png"), saved);
}

TEST(YImageFiles, TheLibrarysBuiltInTGAImagesLoad)
{
    YMemoryStream stream;
    // SetData takes a pointer to writable bytes, hence the cast; the package is only read here.
    stream.SetData(const_cast<uint8_t*>(kBuiltInResourcePackage), int32_t(kBuiltInResourcePackageSize));
    YResourcePackage package;
    LoadResourcePackage(package, stream);
    int32_t images = 0;
    for (YResourceEntry* entry : package.Entries())
    {
        SCOPED_TRACE(entry->GetId().ToStdString());
        YBitmap bitmap;
        bitmap.LoadTGA(OpenPackagedResource(*entry));
        EXPECT_FALSE(bitmap.IsEmpty());
        ++images;
    }
    // Every entry of the package is loaded as a TGA, so adding or removing a resource means
    // changing this count, and one of another format needs its own handling in the loop.
    EXPECT_EQ(images, 28);
}
