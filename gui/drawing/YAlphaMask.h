#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/platform/YStream.h"
#include "gui/drawing/YBaseBitmap.h"
#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YColor.h"

// One maximal horizontal stretch of non-zero coverage.
struct YMaskRun
{
    int32_t row = 0;
    int32_t first = 0;
    int32_t last = 0;

    friend constexpr bool operator==(const YMaskRun&, const YMaskRun&) = default;
};

// An 8-bit coverage image (0 nothing, 255 full; rows top to bottom, stride
// width) that a drawer paints in a colour: font glyphs, icons, shaped
// painting. Glyph masks carry a run list so that painters touch only covered
// pixels. GUI thread only.
//
// The "MASK" stream form: the bytes "MASK", then width, height and two
// reserved numbers (signed 32-bit little-endian), then width x height
// coverage bytes.
class YAlphaMask : public YBaseBitmap
{
public:
    YAlphaMask() = default;
    ~YAlphaMask() override;

    // Drops coverage, run list, coloured bitmap and texture: 0 x 0.
    void Free() noexcept;
    // Frees, then allocates width x height coverage bytes of 0 for a
    // positive size.
    void SetSize(int32_t width, int32_t height);
    // Sets every coverage byte and drops the run list and the coloured bitmap.
    void Fill(uint8_t value) noexcept;

    // Handing the coverage out for writing may leave the run list behind it.
    uint8_t* GetCoverage() noexcept
    {
        runsMatchCoverage_ = false;
        return coverage_.get();
    }
    const uint8_t* GetCoverage() const noexcept { return coverage_.get(); }
    const uint8_t* GetRow(int32_t y) const noexcept { return coverage_.get() + int64_t(y) * GetWidth(); }

    // Rebuilds the run list: rows from the top, runs from the left.
    void BuildRunList();
    // Null when no run list was built.
    const std::vector<YMaskRun>* GetRunList() const noexcept { return runs_.get(); }
    // Whether a run list was built and the coverage not handed out for
    // writing since: its runs then mark exactly the non-zero bytes.
    bool RunsMatchCoverage() const noexcept { return runs_ && runsMatchCoverage_; }

    // The destination becomes height x width; coverage (x, y) goes to
    // (height - 1 - y, x).
    void RotateClockwise(YAlphaMask& destination) const;

    // Reads the "MASK" form. A wrong magic, or a size that is not positive or
    // too large, throws "Alphamask stream content is invalid."; a short read
    // throws the stream's read error. A failure in the header leaves the mask
    // as it was, a short read of the coverage leaves it empty.
    void Load(YStream& stream);
    void LoadFromMemory(const void* bytes, int32_t length);

    // The mask as a bitmap of the colour, each pixel's alpha the colour's
    // alpha weighted by the coverage. Kept by the mask until a call with
    // another colour or until the mask changes size.
    const YBitmap& GetColoredBitmap(const YColor& color);

private:
    std::unique_ptr<uint8_t[]> coverage_;
    std::unique_ptr<std::vector<YMaskRun>> runs_;
    bool runsMatchCoverage_ = false;
    std::unique_ptr<YBitmap> colored_;
    YColor coloredFor_{255, 255, 255, 255};
};
