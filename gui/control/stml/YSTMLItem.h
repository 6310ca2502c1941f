#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "framework/core/YObject.h"
#include "framework/core/YString.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YGuiEnumerations.h"
#include "gui/drawing/YColor.h"
#include "gui/drawing/YRect.h"

class YSTML;
class YStyledDrawer;

// Extents and positions of an STML tree are held within this bound, so that
// sums of hostile sizes neither overflow nor reach the drawer's limits.
inline constexpr int32_t kSTMLMaxExtent = 1 << 28;
// The width that stands for "no limit" in measuring calls.
inline constexpr int32_t kSTMLUnlimited = 0x7FFFFFFF;

constexpr int32_t ClampSTMLExtent(int64_t value) noexcept
{
    return int32_t(std::clamp<int64_t>(value, -kSTMLMaxExtent, kSTMLMaxExtent));
}

// What every measuring and painting call of an STML tree receives; its owner
// fills it before each call. The document's image table serves the images.
struct YSTMLPaintContext
{
    YSTML* document = nullptr;
    YStyledDrawer* drawer = nullptr;
    YStdFont baseFont = YStdFont::Normal; // stands for -1 in runs
    YColor baseColor;                     // the colour that stands for -1 in runs
};

// A width or height an item asks for: pixels (scaled by the style), a
// percentage of the space given, or a standard size of the style.
struct YSTMLSize
{
    enum class Kind : int32_t
    {
        Pixels = 0,
        Percent = 1,
        Standard = 2,
    };

    Kind kind = Kind::Pixels;
    int32_t value = 0;
    YStdSize standardSize = YStdSize::XSpaceInYContent;

    // Empty: pixels 0. Leading digits: their value, a percentage when the
    // text holds "%" anywhere. Anything else names a standard size (0 when
    // the name is unknown), "-5" included.
    static YSTMLSize Parse(const YString& text);
    static YSTMLSize Percent(int32_t percent) noexcept { return YSTMLSize{Kind::Percent, percent}; }

    // A non-zero value or a standard size.
    bool IsGiven() const noexcept { return value != 0 || kind == Kind::Standard; }
    // A standard size or non-zero pixels: a size that does not follow the room.
    bool IsFixed() const noexcept { return kind == Kind::Standard || (kind == Kind::Pixels && value != 0); }
    // The standard size, or the value scaled along the axis.
    int32_t GetFixedPixels(YSTMLPaintContext& context, bool vertical) const;
    // A percentage of the room (truncated), else the fixed pixels capped at the room.
    int32_t Resolve(YSTMLPaintContext& context, int32_t available, bool vertical) const;
    int32_t ResolveAtLeast(YSTMLPaintContext& context, int32_t minimum, int32_t available, bool vertical) const
    {
        return std::max(minimum, Resolve(context, available, vertical));
    }
};

// One element of an STML document: paragraphs, table rows and cells, drawn
// objects and the containers that stack them. Items are built while their
// document is parsed and change afterwards only in what layout stores
// (heights, cell widths). Rectangles are inclusive corners. All drawing uses
// Alphablend. GUI thread only.
class YSTMLItem : public YObject
{
public:
    YSTMLItem() = default;
    YSTMLItem& operator=(const YSTMLItem&) = delete;
    ~YSTMLItem() override = default;

    // A deep copy.
    virtual std::unique_ptr<YSTMLItem> Clone() const = 0;
    // Lays the item out in that width and available height; stores and
    // returns its height.
    virtual int32_t LayoutHeight(YSTMLPaintContext& context, int32_t width, int32_t height) = 0;
    // The height needed at a width, and the widest line used.
    virtual int32_t GetHeightForWidth(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth) = 0;
    // The narrowest width the item can take.
    virtual int32_t GetMinimalWidth(YSTMLPaintContext& context) = 0;
    // The height when every paragraph takes one line.
    virtual int32_t GetMinimalHeight(YSTMLPaintContext& context) = 0;
    virtual void Paint(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted) = 0;
    // Whether the item may wrap.
    virtual bool IsMultiLine() const { return false; }

    // Reads "invert" (decimal, non-zero on), "fillalpha" (hexadecimal, 8
    // bits) and "fill" (hexadecimal colour).
    void LoadBackgroundAttributes(const YAttributeList& attributes);
    // Paints the background and returns whether the content is painted
    // inverted: an inverting item fills itself in the text colour and flips
    // the inversion; otherwise borderWidth outlines (alpha factor f), then a
    // fill in the text colour (inversion kept) or in the fill colour (content
    // not inverted).
    bool PaintBackground(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted,
                         int32_t borderWidth, uint8_t alphaFactor) const;

    int32_t GetHeight() const noexcept { return height_; }
    bool IsInverted() const noexcept { return invert_; }
    uint8_t GetFillAlpha() const noexcept { return fillAlpha_; }
    YColor GetFill() const noexcept { return fill_; }

protected:
    // Copies the height and the background.
    YSTMLItem(const YSTMLItem&) = default;

    int32_t StoreHeight(int32_t height) noexcept { return height_ = height; }

private:
    int32_t height_ = 0;
    bool invert_ = false;
    uint8_t fillAlpha_ = 0;
    YColor fill_{255, 255, 255, 0};
};
