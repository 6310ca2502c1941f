#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/YString.h"
#include "gui/drawing/YAlphaMask.h"
#include "gui/drawing/YFontDescriptor.h"

class YFontFile;

// One rendered character of a font at its size and style.
struct YGlyph
{
    bool valid = false;
    int32_t advanceX = 0;             // pixels the pen moves right after the glyph
    int32_t advanceY = 0;             // pixels it moves down (0 for horizontal fonts)
    int32_t left = 0;                 // from the pen to the mask's left column
    int32_t top = 0;                  // from the top of the line to the mask's top row
    std::unique_ptr<YAlphaMask> mask; // null for a glyph without pixels
};

struct YTextSize
{
    int32_t width = 0;
    int32_t height = 0;
};

// One font face at one size, loaded through FreeType, with a cache of
// rendered glyphs: codes 0 to 255 in a direct table, others in 64 sorted
// buckets. A loaded font needs SetSize before its glyphs mean anything.
// Glyph records belong to the font and die with the next ClearGlyphCache
// (which Free, SetSize and SetSyntheticStyle run). GUI thread only.
class YFont : public YFontDescriptor
{
public:
    static constexpr int kBucketCount = 64;
    // Sizes beyond this many points or pixels are refused.
    static constexpr double kMaxSize = 4096.0;

    YFont() { ForgetAdvances(); }
    YFont(const YFont&) = delete;
    YFont& operator=(const YFont&) = delete;
    ~YFont() override;

    // Fills the system font list from the font folders (YSystemFonts.h).
    static void ReScanSystemFonts();

    virtual void ClearGlyphCache() noexcept;
    // Clears the glyphs and closes the face; the descriptor fields stay.
    virtual void Free() noexcept;
    // Opens the face on the bytes, which are not copied and must outlive it.
    // A file FreeType does not know throws "Invalid file contents. Unknown
    // font file format.", any other failure "Invalid file contents. Invalid
    // font file format."; the font then has no face.
    virtual void LoadFromMemory(const void* data, int64_t size);
    // Opens the face of the descriptor's path, on the file's bytes shared
    // with other fonts of the file (YFontFile); fails like LoadFromMemory.
    virtual void LoadFromFile(const YFontDescriptor& descriptor);
    // Finds the family's file among the system fonts (GetSystemFontDescriptor),
    // loads it and adds the styles it lacks synthetically.
    virtual void LoadSystemFont(const YString& family, bool bold, bool italic, bool allowOtherStyle);
    // Adds the styles the face lacks: bold as a horizontal stretch by 1.25,
    // italic as a shear of 0.25.
    virtual void SetSyntheticStyle(bool bold, bool italic);
    // Sizes in points at 72 per inch when not negative, in pixels when
    // negative; a width of 0 follows the height. Returns the line height;
    // throws "Unable to accept required font size." (the metrics then stay).
    virtual int32_t SetSize(double height, double width);
    virtual void RenderGlyph(YChar code, YGlyph& glyph);
    // The cached glyph of a code, rendered on first use. With the upper-case
    // flag, a to z become A to Z, in the caller's code too.
    virtual const YGlyph& GetGlyph(YChar& code);

    // Measuring, with the glyphs' advances.
    int32_t GetTextWidth(const YString& text);
    // Lines break only at newlines; the widest line and the sum of the line
    // heights (line height + vertical space each).
    YTextSize GetTextSize(const YString& text);
    // Characters that fit on one line, stopping before a newline.
    int32_t GetCharsFittingWidth(const YString& text, int32_t maxWidth, int32_t& usedWidth);
    // Characters to take for one word-wrapped line: up to and including the
    // last blank or newline before the first character that does not fit; a
    // word longer than the line is cut.
    int32_t GetWordsFittingWidth(const YString& text, int32_t maxWidth, int32_t& usedWidth);

    // A face the font library's shutdown took away counts as none.
    bool IsLoaded() const noexcept { return GetFace() != nullptr; }
    FT_FaceRec_* GetFace() const noexcept;
    double GetRequestedHeight() const noexcept { return requestedHeight_; }
    double GetRequestedWidth() const noexcept { return requestedWidth_; }
    int32_t GetAscent() const noexcept { return ascent_; }
    int32_t GetDescent() const noexcept { return descent_; }
    int32_t GetLineHeight() const noexcept { return lineHeight_; }
    int32_t GetBucketGlyphCount() const noexcept { return bucketGlyphCount_; }

    // Options from the style; the glyph options take effect on glyphs
    // rendered afterwards.
    float GetSpaceBetweenChars() const noexcept { return spaceBetweenChars_; }
    void SetSpaceBetweenChars(float pixels) noexcept { spaceBetweenChars_ = pixels; }
    int32_t GetVerticalShift() const noexcept { return verticalShift_; }
    void SetVerticalShift(int32_t pixels) noexcept { verticalShift_ = pixels; }
    int32_t GetVerticalSpace() const noexcept { return verticalSpace_; }
    void SetVerticalSpace(int32_t pixels) noexcept { verticalSpace_ = pixels; }
    bool IsUpperCase() const noexcept { return upperCase_; }
    void SetUpperCase(bool upperCase) noexcept
    {
        upperCase_ = upperCase;
        ForgetAdvances();
    }

protected:
    // For fonts that make their glyphs without a face (test fonts with fixed
    // advances): the metrics SetSize would otherwise take from the face.
    void SetLineMetrics(int32_t ascent, int32_t descent, int32_t lineHeight) noexcept
    {
        ascent_ = ascent;
        descent_ = descent;
        lineHeight_ = lineHeight;
    }

private:
    using BucketEntry = std::pair<YChar, std::unique_ptr<YGlyph>>;

    // Takes an opened face (closing it when its descriptor cannot be read).
    void AdoptFace(FT_FaceRec_* face);
    // The glyph's advance; those of codes 0 to 255 are kept after the first
    // GetGlyph, so that measuring a text sums kept numbers.
    int32_t AdvanceOf(YChar code)
    {
        if (code >= kKeptAdvances)
            return GetGlyph(code).advanceX;
        int32_t& kept = advances_[code];
        if (kept < 0)
            kept = GetGlyph(code).advanceX;
        return kept;
    }
    void ForgetAdvances() noexcept { std::fill(std::begin(advances_), std::end(advances_), -1); }
    // GetTextSize over the text's own storage (8-bit bytes or UTF-16 units).
    template <class Unit>
    YTextSize TextSizeOf(const Unit* units, int length);

    FT_FaceRec_* face_ = nullptr;
    std::shared_ptr<const YFontFile> file_; // the bytes of a face opened from a file
    uint64_t faceLibraryGeneration_ = 0;
    double requestedHeight_ = 0;
    double requestedWidth_ = 0;
    YGlyph direct_[256];
    // -1: not asked yet; cleared with the glyphs.
    static constexpr int kKeptAdvances = 256;
    int32_t advances_[kKeptAdvances];
    std::vector<BucketEntry> buckets_[kBucketCount];
    int32_t bucketGlyphCount_ = 0;
    int32_t ascent_ = 0;
    int32_t descent_ = 0;
    int32_t lineHeight_ = 0;
    float spaceBetweenChars_ = 0;
    int32_t verticalShift_ = 0;
    int32_t verticalSpace_ = 0;
    bool upperCase_ = false;
};
