/*
 * Loads a FreeType face, sets its size and style, and renders characters into cached coverage
 * masks. The load methods first free the old face, then pass the new one to AdoptFace, which reads
 * its family and style and records the library generation. SetSize must follow a load, because
 * RenderGlyph places masks by the ascent it stores. GetGlyph calls RenderGlyph for glyphs not yet
 * cached, and a new size or synthetic style empties that cache.
 */
#include "gui/drawing/YFont.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "framework/core/YException.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YMLInput.h"
#include "gui/drawing/FontLibraryUse.h"
#include "gui/drawing/YFontFile.h"
#include "gui/drawing/YSystemFonts.h"

namespace
{
constexpr FT_Int32 kGlyphLoadFlags = FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT;

[[noreturn]] void ThrowFaceError(FT_Error error)
{
    ThrowMarkupError(error == FT_Err_Unknown_File_Format ? "Unknown font file format." : "Invalid font file format.");
}

// The start of a bitmap row: FreeType's pitch is negative for bitmaps stored
// bottom row first.
const uint8_t* BitmapRow(const FT_Bitmap& bitmap, uint32_t y) noexcept
{
    const int64_t pitch = bitmap.pitch;
    if (pitch >= 0)
        return bitmap.buffer + int64_t(y) * pitch;
    // With 3 rows and a pitch of -4, row 0 starts at buffer + 8 and row 2 at buffer + 0.
    return bitmap.buffer + (int64_t(bitmap.rows) - 1 - y) * -pitch;
}

// The coverage of a rendered glyph: 8-bit grey as it is, 1-bit as 0 or 255.
// Other pixel modes (colour bitmaps) give no mask.
std::unique_ptr<YAlphaMask> MaskOf(const FT_Bitmap& bitmap)
{
    const bool grey = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    if (bitmap.width == 0 || bitmap.rows == 0 || (!grey && bitmap.pixel_mode != FT_PIXEL_MODE_MONO))
        return nullptr;
    auto mask = std::make_unique<YAlphaMask>();
    mask->SetSize(int32_t(bitmap.width), int32_t(bitmap.rows));
    uint8_t* coverage = mask->GetCoverage();
    for (uint32_t y = 0; y < bitmap.rows; ++y)
    {
        const uint8_t* row = BitmapRow(bitmap, y);
        uint8_t* target = coverage + size_t(y) * bitmap.width;
        // Mono rows pack eight pixels to a byte, leftmost in the highest bit: x = 10 tests bit
        // 0x20 of byte 1.
        for (uint32_t x = 0; x < bitmap.width; ++x)
            target[x] = grey ? row[x] : ((row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0);
    }
    mask->BuildRunList();
    return mask;
}

// A negative size as the pixel size it asks for; others as 0, which FreeType
// takes as "like the other dimension".
FT_UInt PixelSize(double size) noexcept
{
    // The fraction is cut off, so -12.7 asks for 12 pixels.
    return size < 0 ? FT_UInt(-size) : 0;
}

bool IsAcceptedSize(double size) noexcept
{
    // The finite test also refuses NaN; the limit keeps the later conversions to integers in range
    // (4096 * 64 = 262144).
    return std::isfinite(size) && std::fabs(size) <= YFont::kMaxSize;
}
} // namespace

YFont::~YFont()
{
    Free();
}

void YFont::ClearGlyphCache() noexcept
{
    for (YGlyph& glyph : direct_)
        glyph = YGlyph();
    // Swapping with an empty vector gives back the bucket's storage too, which clear() would keep.
    for (std::vector<BucketEntry>& bucket : buckets_)
        std::vector<BucketEntry>().swap(bucket);
    bucketGlyphCount_ = 0;
    ForgetAdvances();
}

void YFont::Free() noexcept
{
    ClearGlyphCache();
    // GetFace is null for a face that the library's shutdown already closed, so it is not closed
    // twice.
    if (FT_Face face = GetFace())
        FT_Done_Face(face);
    face_ = nullptr;
    // Released only after the face is closed, because the face reads from these bytes.
    file_.reset();
}

FT_FaceRec_* YFont::GetFace() const noexcept
{
    // Shutting the library down closed the face: a font kept across it
    // draws nothing and asks to be loaded again.
    return faceLibraryGeneration_ == FontLibraryGeneration() ? face_ : nullptr;
}

// Owns the face from the call on: it is either stored or closed before the exception passes on.
// The metrics stay zero until SetSize.
void YFont::AdoptFace(FT_FaceRec_* face)
{
    try
    {
        LoadDescriptor(face);
    }
    catch (...)
    {
        FT_Done_Face(face);
        throw;
    }
    face_ = face;
    faceLibraryGeneration_ = FontLibraryGeneration();
    ascent_ = descent_ = lineHeight_ = 0;
}

void YFont::LoadFromMemory(const void* data, int64_t size)
{
    Free();
    FT_Face face = nullptr;
    const FT_Error error =
        FT_New_Memory_Face(UseFontLibrary(), static_cast<const FT_Byte*>(data), FT_Long(size), 0, &face);
    if (error != 0 || !face)
        ThrowFaceError(error);
    AdoptFace(face);
}

void YFont::LoadFromFile(const YFontDescriptor& descriptor)
{
    Free();
    const std::string path = YFile::SystemPath(descriptor.GetPath());
    std::shared_ptr<const YFontFile> file = path.empty() ? nullptr : YFontFile::Open(path);
    FT_Face face = nullptr;
    FT_Error error = file ? FT_New_Memory_Face(UseFontLibrary(), file->Bytes(), FT_Long(file->Size()), 0, &face)
                          : FT_Err_Cannot_Open_Resource;
    if (error != 0 || !face)
    {
        // FreeType tells an unknown file from a damaged one by trying the
        // file's own ways (resource forks) too: the error comes from there.
        FT_Face probe = nullptr;
        // The probe only picks the message: the load fails even if it opens a face. With an empty
        // path the "cannot open" error stands and reads as an invalid format.
        if (!path.empty())
            error = FT_New_Face(UseFontLibrary(), path.c_str(), 0, &probe);
        if (probe)
            FT_Done_Face(probe);
        ThrowFaceError(error);
    }
    AdoptFace(face);
    // Until here the local pointer keeps the mapping alive; if AdoptFace throws, the face is
    // closed before that pointer lets go.
    file_ = std::move(file);
    SetPath(descriptor.GetPath());
}

void YFont::LoadSystemFont(const YString& family, bool bold, bool italic, bool allowOtherStyle)
{
    YFontDescriptor found;
    GetSystemFontDescriptor(family, bold, italic, allowOtherStyle, found);
    LoadFromFile(found);
    // Must come after the load, which overwrites the style flags with those of the face itself.
    SetSyntheticStyle(bold, italic);
}

void YFont::SetSyntheticStyle(bool bold, bool italic)
{
    ClearGlyphCache();
    // Matrix entries are 16.16 fixed point, so 0x10000 is 1. With both styles missing, xx =
    // 0x14000 and xy = 0x4000 take the point (8, 8) to (12, 8).
    FT_Matrix matrix{0x10000, 0, 0, 0x10000};
    if (italic && !IsItalic())
    {
        uint8_t flags = uint8_t(GetStyleFlags() | kItalic);
        if (bold && !IsBold())
        {
            flags |= kBold;
            matrix.xx = 0x14000;
        }
        SetStyleFlags(flags);
        matrix.xy = 0x4000;
    }
    else if (bold && !IsBold())
    {
        SetStyleFlags(uint8_t(GetStyleFlags() | kBold));
        matrix.xx = 0x14000;
    }
    else
        return;
    if (FT_Face face = GetFace())
        FT_Set_Transform(face, &matrix, nullptr);
}

int32_t YFont::SetSize(double height, double width)
{
    ClearGlyphCache();
    FT_Face face = GetFace();
    if (!face || !IsAcceptedSize(height) || !IsAcceptedSize(width))
        YThrowTranslated("Unable to accept required font size.");
    FT_Error error;
    // FreeType takes character sizes in 1/64 point, so 12 becomes 768. One negative value switches
    // both dimensions to pixels, and the other, if not negative, is passed as 0.
    if (width >= 0 && height >= 0)
        error = FT_Set_Char_Size(face, FT_F26Dot6(width * 64), FT_F26Dot6(height * 64), 0, 0);
    else
        error = FT_Set_Pixel_Sizes(face, PixelSize(width), PixelSize(height));
    const FT_Size_Metrics& metrics = face->size->metrics;
    if (error != 0 || metrics.height <= 0)
        YThrowTranslated("Unable to accept required font size.");
    ascent_ = int32_t(metrics.ascender / 64);
    descent_ = -int32_t(metrics.descender / 64);
    // Ascent and descent are truncated separately, and their sum can exceed the face's height:
    // 832, -210 and 960 give 13, 3 and 15, so the line height becomes 16.
    lineHeight_ = std::max(int32_t(metrics.height / 64), ascent_ + descent_);
    requestedHeight_ = height;
    requestedWidth_ = width;
    return lineHeight_;
}

void YFont::RenderGlyph(YChar code, YGlyph& glyph)
{
    glyph = YGlyph();
    // Set before loading, so that a character that fails to load is cached as an empty glyph and
    // not tried again at each use.
    glyph.valid = true;
    FT_Face face = GetFace();
    if (!face || FT_Load_Char(face, FT_ULong(code), kGlyphLoadFlags) != 0)
        return;
    const FT_GlyphSlot slot = face->glyph;
    glyph.mask = MaskOf(slot->bitmap);
    // Rounded up after adding the spacing: an advance of 500 is 7.8125 pixels, and with 0.5 of
    // spacing it becomes 9.
    glyph.advanceX = int32_t(std::ceil(float(slot->advance.x) / 64.0f + spaceBetweenChars_));
    glyph.advanceY = int32_t(slot->advance.y / 64);
    glyph.left = slot->bitmap_left;
    // bitmap_top counts upwards from the baseline, top downwards from the line's top: ascent 13,
    // bitmap_top 10, no shift and a vertical space of 4 give 5.
    glyph.top = ascent_ - slot->bitmap_top - verticalShift_ + verticalSpace_ / 2;
}

const YGlyph& YFont::GetGlyph(YChar& code)
{
    if (upperCase_ && code >= u'a' && code <= u'z')
        code = YChar(code - 32);
    if (code < 256)
    {
        YGlyph& glyph = direct_[code];
        if (!glyph.valid)
            RenderGlyph(code, glyph);
        return glyph;
    }
    // Codes 1046 and 1110 both land in bucket 22. Entries stay sorted by code for the binary
    // search, and since each glyph is allocated separately, references to it survive later
    // insertions.
    std::vector<BucketEntry>& bucket = buckets_[code % kBucketCount];
    auto place = std::lower_bound(bucket.begin(), bucket.end(), code,
                                  [](const BucketEntry& entry, YChar wanted) { return entry.first < wanted; });
    if (place != bucket.end() && place->first == code && place->second)
        return *place->second;
    auto glyph = std::make_unique<YGlyph>();
    RenderGlyph(code, *glyph);
    if (place != bucket.end() && place->first == code)
        place->second = std::move(glyph);
    else
        place = bucket.insert(place, BucketEntry(code, std::move(glyph)));
    ++bucketGlyphCount_;
    return *place->second;
}
