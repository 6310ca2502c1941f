// Reading and writing PNG images through libpng.
//
// libpng reports errors by long jumps. The functions that set the jump point
// (Read, Write) call bodies whose locals are all trivially destructible, so a
// jump skips no destructor; stream failures inside the callbacks are kept and
// rethrown once libpng has been left.
#include <csetjmp>
#include <exception>

#include <png.h>

#include "framework/core/YException.h"
#include "framework/platform/YFileStream.h"
#include "gui/drawing/YBitmap.h"

namespace
{
// libpng's own texts go nowhere: its failures become our messages.
void OnPNGError(png_structp png, png_const_charp)
{
    // Jumps to the setjmp in Read or Write. libpng requires that an error handler does not return
    // to it.
    png_longjmp(png, 1);
}

// A warning does not stop the work: libpng carries on after this returns.
void OnPNGWarning(png_structp, png_const_charp) {}

// libpng holds the address of this struct as its I/O pointer, so it must stay in place as long as
// the png struct exists. Copying the reader and writer is disabled for that reason.
struct PNGStreamIO
{
    YStream* stream = nullptr;
    std::exception_ptr failure;
};

// A stream may deliver less than asked, so reading goes on until length is reached: a request for
// 10 bytes may be met by 6 and then 4. A result of 0 or less before that is an error. Unlike the
// JPEG source, a truncated file is not completed.
void ReadFromStream(png_structp png, png_bytep data, size_t length)
{
    auto* io = static_cast<PNGStreamIO*>(png_get_io_ptr(png));
    bool complete = false;
    try
    {
        size_t done = 0;
        for (int32_t got; done < length && (got = io->stream->Read(data + done, int32_t(length - done))) > 0;)
            done += size_t(got);
        complete = done == length;
    }
    catch (...)
    {
        io->failure = std::current_exception();
    }
    // Raised outside the catch block, because png_error long-jumps and must not leave a handler
    // that is still active. The write and flush callbacks keep to the same order.
    if (!complete)
        png_error(png, "read error");
}

void WriteToStream(png_structp png, png_bytep data, size_t length)
{
    auto* io = static_cast<PNGStreamIO*>(png_get_io_ptr(png));
    try
    {
        io->stream->Write(data, int32_t(length));
        return;
    }
    catch (...)
    {
        // Kept for SavePNG, which rethrows it, so the caller sees the stream's own exception and
        // not the general PNG message.
        io->failure = std::current_exception();
    }
    png_error(png, "write error");
}

void FlushStream(png_structp png)
{
    auto* io = static_cast<PNGStreamIO*>(png_get_io_ptr(png));
    try
    {
        io->stream->Flush();
        return;
    }
    catch (...)
    {
        io->failure = std::current_exception();
    }
    png_error(png, "flush error");
}

// A grey sample of the file's bit depth as the 8-bit value it becomes.
uint8_t GreyTo8Bits(uint32_t grey, int bitDepth) noexcept
{
    if (bitDepth == 16)
        return uint8_t((grey * 255 + 32895) >> 16);
    if (bitDepth < 8)
        return uint8_t(grey * 255 / ((1u << bitDepth) - 1));
    return uint8_t(grey);
}

// Owns libpng's read structs for a single load. Read may end by a jump, after which the object is
// still intact and the destructor frees the structs in the normal way.
class PNGReader
{
public:
    explicit PNGReader(YStream& stream)
    {
        io_.stream = &stream;
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPNGError, OnPNGWarning);
        if (!png_)
            YThrowUntranslated("Could not initialize libpng.");
        info_ = png_create_info_struct(png_);
        if (!info_)
        {
            // The destructor does not run when a constructor throws, so the struct already made
            // has to be released here.
            png_destroy_read_struct(&png_, nullptr, nullptr);
            YThrowUntranslated("Could not initialize libpng info structure.");
        }
        png_set_read_fn(png_, &io_, ReadFromStream);
    }
    PNGReader(const PNGReader&) = delete;
    PNGReader& operator=(const PNGReader&) = delete;
    ~PNGReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

    // False after a libpng error.
    bool Read(YBitmap& bitmap)
    {
        // Returns 0 at first and non-zero after a jump from OnPNGError. The real work is in
        // ReadImage so that its locals lie below this frame.
        if (setjmp(png_jmpbuf(png_)))
            return false;
        ReadImage(bitmap);
        return true;
    }

    std::exception_ptr StreamFailure() const { return io_.failure; }

private:
    // Every image comes out as 8-bit RGBA rows, or as one index byte a pixel
    // for grey and palette images (which load in palette form).
    void ReadImage(YBitmap& bitmap)
    {
        // Set before the header is read, so libpng itself rejects an image with a side above the
        // limit. The later size check applies the bitmap's own rule to the two sides together.
        png_set_user_limits(png_, YBitmap::kMaxSide, YBitmap::kMaxSide);
        png_read_info(png_, info_);
        png_uint_32 width = 0, height = 0;
        int bitDepth = 0, colorType = 0;
        png_get_IHDR(png_, info_, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
        if (!YBitmap::IsAcceptableImageSize(width, height))
            png_error(png_, "image too large");
        if (bitDepth == 16)
            png_set_scale_16(png_);
        const bool hasTransparency = png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
        YColor table[256];
        // Each case requests the conversions that turn its format into one of the two row layouts.
        // RGBA files need none and take the default.
        switch (colorType)
        {
        case PNG_COLOR_TYPE_GRAY:
            // Low-depth grey is scaled to 0..255, so the sample can index a table of greys
            // directly. Palette samples below are only unpacked to one byte each, since scaling
            // would change the index.
            if (bitDepth < 8)
                png_set_expand_gray_1_2_4_to_8(png_);
            ReadGreyTable(table, bitDepth, hasTransparency);
            break;
        case PNG_COLOR_TYPE_PALETTE:
            if (bitDepth < 8)
                png_set_packing(png_);
            ReadPaletteTable(table, hasTransparency);
            break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            png_set_gray_to_rgb(png_);
            break;
        case PNG_COLOR_TYPE_RGB:
            // A transparent colour key becomes real alpha. Without one, an opaque byte is added
            // after each RGB triple, so both give four bytes a pixel.
            if (hasTransparency)
                png_set_tRNS_to_alpha(png_);
            else
                png_set_filler(png_, 0xFF, PNG_FILLER_AFTER);
            break;
        default:
            break;
        }
        // Must come after the conversions are chosen and before png_read_update_info, which fixes
        // the final row layout. The count is 7 for an interlaced file and 1 otherwise.
        const int passes = png_set_interlace_handling(png_);
        png_read_update_info(png_, info_);
        const bool paletteForm = colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_PALETTE;
        const size_t rowBytes = size_t(width) * (paletteForm ? 1 : 4);
        // png_read_row writes straight into the bitmap's memory, so the row length is checked
        // first. A width of 10 must give exactly 10 bytes in palette form or 40 as RGBA.
        if (png_get_rowbytes(png_, info_) != rowBytes || png_get_bit_depth(png_, info_) != 8)
            png_error(png_, "unexpected row layout");
        if (paletteForm)
            bitmap.SetPaletteSize(int32_t(width), int32_t(height), table);
        else
            bitmap.SetSize(int32_t(width), int32_t(height));
        // Each pass goes over all rows and fills in more pixels of the same memory. The rows must
        // keep their contents between passes, so a shared temporary row would not work for
        // interlaced files.
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < height; ++y)
                png_read_row(png_, RowOf(bitmap, int32_t(y), paletteForm), nullptr);
    }

    // The row offset is computed in 64 bits, so y times width cannot overflow an int32_t.
    static png_bytep RowOf(YBitmap& bitmap, int32_t y, bool paletteForm) noexcept
    {
        if (paletteForm)
            return bitmap.GetIndices() + int64_t(y) * bitmap.GetWidth();
        return reinterpret_cast<png_bytep>(bitmap.GetRow(y));
    }

    // Entry i is the opaque grey i, which makes the sample its own index. A transparent grey from
    // the file is converted to the 8-bit scale, and only that entry's alpha becomes 0.
    void ReadGreyTable(YColor table[256], int bitDepth, bool hasTransparency)
    {
        for (int i = 0; i < 256; ++i)
            table[i] = YColor(uint8_t(i), uint8_t(i), uint8_t(i), 255);
        png_color_16p transparent = nullptr;
        if (hasTransparency && png_get_tRNS(png_, info_, nullptr, nullptr, &transparent) && transparent)
            table[GreyTo8Bits(transparent->gray, bitDepth)].a = 0;
    }

    void ReadPaletteTable(YColor table[256], bool hasTransparency)
    {
        // Indices beyond the file's palette come out as opaque white instead of uninitialised
        // colours.
        for (int i = 0; i < 256; ++i)
            table[i] = YColor(255, 255, 255, 255);
        png_colorp palette = nullptr;
        int count = 0;
        if (png_get_PLTE(png_, info_, &palette, &count) && palette)
        {
            if (count > 256)
                YThrowTranslated("Error loading PNG palette.");
            for (int i = 0; i < count; ++i)
                table[i] = YColor(palette[i].red, palette[i].green, palette[i].blue, 255);
        }
        png_bytep alphas = nullptr;
        int alphaCount = 0;
        // The file may list fewer alphas than colours. Entries after the last listed alpha keep
        // the 255 set above.
        if (hasTransparency && png_get_tRNS(png_, info_, &alphas, &alphaCount, nullptr) && alphas)
            for (int i = 0; i < alphaCount && i < 256; ++i)
                table[i].a = alphas[i];
    }

    PNGStreamIO io_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

class PNGWriter
{
public:
    explicit PNGWriter(YStream& stream)
    {
        io_.stream = &stream;
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPNGError, OnPNGWarning);
        if (!png_)
            YThrowUntranslated("Could not initialize libpng.");
        info_ = png_create_info_struct(png_);
        if (!info_)
        {
            // As in the reader, the struct is released by hand because the destructor of a
            // half-built object does not run.
            png_destroy_write_struct(&png_, nullptr);
            YThrowUntranslated("Could not initialize libpng info structure.");
        }
        png_set_write_fn(png_, &io_, WriteToStream, FlushStream);
    }
    PNGWriter(const PNGWriter&) = delete;
    PNGWriter& operator=(const PNGWriter&) = delete;
    ~PNGWriter() { png_destroy_write_struct(&png_, &info_); }

    bool Write(const YBitmap& bitmap)
    {
        if (setjmp(png_jmpbuf(png_)))
            return false;
        WriteImage(bitmap);
        return true;
    }

    std::exception_ptr StreamFailure() const { return io_.failure; }

private:
    // Writes 8-bit samples in either form, straight from the bitmap's rows. The header and palette
    // must be set before png_write_info, which sends them to the stream, and png_write_end closes
    // the file after the last row.
    void WriteImage(const YBitmap& bitmap)
    {
        const bool paletteForm = bitmap.IsPaletteForm();
        png_set_compression_level(png_, 9);
        png_set_IHDR(png_, info_, png_uint_32(bitmap.GetWidth()), png_uint_32(bitmap.GetHeight()), 8,
                     paletteForm ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (paletteForm)
            WritePalette(bitmap.GetPalette());
        png_write_info(png_, info_);
        for (int32_t y = 0; y < bitmap.GetHeight(); ++y)
        {
            png_const_bytep row = paletteForm ? bitmap.GetIndices() + int64_t(y) * bitmap.GetWidth()
                                              : reinterpret_cast<png_const_bytep>(bitmap.GetRow(y));
            png_write_row(png_, row);
        }
        png_write_end(png_, nullptr);
    }

    // All 256 entries; the alphas only when one of them is not opaque.
    void WritePalette(const YColor* table)
    {
        png_color colors[256];
        png_byte alphas[256];
        bool opaque = true;
        for (int i = 0; i < 256; ++i)
        {
            colors[i] = png_color{table[i].r, table[i].g, table[i].b};
            alphas[i] = table[i].a;
            opaque = opaque && alphas[i] == 255;
        }
        png_set_PLTE(png_, info_, colors, 256);
        if (!opaque)
            png_set_tRNS(png_, info_, alphas, 256, nullptr);
    }

    PNGStreamIO io_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};
} // namespace

// The old image is released first, so it is gone even when loading fails. The reader is destroyed
// at the end of the inner scope, before a kept stream failure or the general message is thrown.
void YBitmap::LoadPNG(YStream& stream)
{
    Free();
    std::exception_ptr failure;
    {
        PNGReader reader(stream);
        if (reader.Read(*this))
            return;
        failure = reader.StreamFailure();
    }
    if (failure)
        std::rethrow_exception(failure);
    YThrowTranslated("Error loading a PNG file.");
}

void YBitmap::SavePNG(YStream& stream) const
{
    // Checked before any libpng struct is made, as a PNG cannot have a side of zero.
    if (IsEmpty())
        YThrowUntranslated("Empty image cannot be saved to PNG.");
    std::exception_ptr failure;
    {
        PNGWriter writer(stream);
        if (writer.Write(*this))
            return;
        failure = writer.StreamFailure();
    }
    if (failure)
        std::rethrow_exception(failure);
    YThrowTranslated("Error loading a PNG file.");
}

void YBitmap::SaveToPNGFile(const YString& path) const
{
    YFileStream file(path, YFileStream::kWrite | YFileStream::kCreate);
    SavePNG(file);
    // Reached only when saving succeeded. If SavePNG throws, the file object is cleaned up by its
    // destructor instead.
    file.Close();
}
