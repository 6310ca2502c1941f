#pragma once

#include <cstdint>
#include <memory>

#include "gui/control/YControlGeometry.h"
#include "gui/control/stml/YSTMLItem.h"

// A drawn object of an STML document: an image inline in a paragraph, or a
// horizontal line, rectangle or level indicator stacked as a block. The
// object has a natural size; its width and height attributes may ask for
// more (pixels, a percentage of the room, a standard size), and it is placed
// in the room it gets by its alignments. GUI thread only.
class YSTMLObject : public YSTMLItem
{
public:
    // Horizontal: 0 left, 1 centre, 2 right. Vertical: 0 top, 1 centre, 2 bottom.
    int32_t LayoutHeight(YSTMLPaintContext& context, int32_t width, int32_t height) final;
    int32_t GetHeightForWidth(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth) final;
    int32_t GetMinimalWidth(YSTMLPaintContext& context) final;
    int32_t GetMinimalHeight(YSTMLPaintContext& context) final;
    // Sizes and places the object in the rectangle, then paints it.
    void Paint(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted) final;

    virtual YSize GetNaturalSize(YSTMLPaintContext& context) = 0;
    // Paints into a rectangle already sized and placed.
    virtual void PaintObject(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted) = 0;
    // Reads "width", "height" (sizes), "align" and "valign"; each kind adds its own.
    virtual void LoadAttributes(const YAttributeList& attributes);

    const YSTMLSize& GetWidthSpec() const noexcept { return widthSpec_; }
    const YSTMLSize& GetHeightSpec() const noexcept { return heightSpec_; }
    void SetWidthSpec(const YSTMLSize& size) noexcept { widthSpec_ = size; }
    void SetAlignment(int32_t align, int32_t valign) noexcept
    {
        align_ = align;
        valign_ = valign;
    }

protected:
    YSTMLObject() = default;
    YSTMLObject(const YSTMLObject&) = default;

private:
    YSTMLSize widthSpec_;
    YSTMLSize heightSpec_;
    int32_t align_ = 0;
    int32_t valign_ = 1;
};

// An image: a bitmap of the document's image table, a standard icon (a mask
// painted in the shape colour) or a standard bitmap. Missing images measure
// (0, 0) and draw nothing. The bitmaps are never owned.
class YSTMLImage final : public YSTMLObject
{
public:
    enum class Kind : int32_t
    {
        TableImage = 0, // value: an id of the document's image table
        StdIcon = 1,    // value: a YStdIcon index
        StdBitmap = 2,  // value: a YStdBitmap index
    };

    YSTMLImage() = default;
    YSTMLImage(Kind kind, uint32_t value) noexcept : kind_(kind), value_(value) {}

    std::unique_ptr<YSTMLItem> Clone() const override { return std::make_unique<YSTMLImage>(*this); }
    YSize GetNaturalSize(YSTMLPaintContext& context) override;
    void PaintObject(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted) override;
    // Adds "id" (a short text, IdFromText), "number" (decimal id), "icon" and "bitmap" (names).
    void LoadAttributes(const YAttributeList& attributes) override;

    // The low 8 bits of the first four characters, the first in the lowest byte.
    static uint32_t IdFromText(const YString& text) noexcept;

    Kind GetKind() const noexcept { return kind_; }
    uint32_t GetValue() const noexcept { return value_; }

private:
    Kind kind_ = Kind::TableImage;
    uint32_t value_ = 0;
};

// A horizontal line of a standard colour, centred in its rectangle with
// spaces at its ends and above and below.
class YSTMLLine final : public YSTMLObject
{
public:
    // A line as "hline" makes it: as wide as the room.
    YSTMLLine() { SetWidthSpec(YSTMLSize::Percent(100)); }

    std::unique_ptr<YSTMLItem> Clone() const override { return std::make_unique<YSTMLLine>(*this); }
    // (2 hspace + 1, 2 vspace + size).
    YSize GetNaturalSize(YSTMLPaintContext& context) override;
    void PaintObject(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted) override;
    // Adds "size", "hspace", "vspace" (decimal), "color" (a standard colour
    // name) and "alpha" (decimal, 8 bits).
    void LoadAttributes(const YAttributeList& attributes) override;

private:
    int32_t size_ = 1;
    int32_t colorIndex_ = 1; // shape
    uint8_t alpha_ = 200;
    int32_t hspace_ = 6;
    int32_t vspace_ = 6;
};

// A filled rectangle with an optional border; its size comes from its width
// and height attributes.
class YSTMLRectangle : public YSTMLObject
{
public:
    std::unique_ptr<YSTMLItem> Clone() const override { return std::make_unique<YSTMLRectangle>(*this); }
    // (1, 1).
    YSize GetNaturalSize(YSTMLPaintContext& context) override;
    void PaintObject(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted) override;
    // Adds "color" and "bordercolor" (hexadecimal colours).
    void LoadAttributes(const YAttributeList& attributes) override;

protected:
    YColor color_{255, 0, 0, 255};
    YColor borderColor_{255, 255, 255, 0};
};

// A level indicator: a bar from the middle value to the value between min
// and max, an outline and a mark at the middle. With max equal to min there
// is no scale: only the outline and the mark (at the left edge) are drawn.
class YSTMLIndicator final : public YSTMLRectangle
{
public:
    YSTMLIndicator() { borderColor_ = YColor(0, 0, 0, 255); }

    std::unique_ptr<YSTMLItem> Clone() const override { return std::make_unique<YSTMLIndicator>(*this); }
    void PaintObject(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted) override;
    // Adds "value", "min", "max" and "middle" (decimal floating-point numbers).
    void LoadAttributes(const YAttributeList& attributes) override;

private:
    double value_ = 0;
    double min_ = 0;
    double max_ = 1;
    double middle_ = 0;
};
