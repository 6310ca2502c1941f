#pragma once

#include <cstdint>
#include <optional>

#include "framework/core/YObject.h"
#include "framework/core/YString.h"
#include "gui/drawing/YAlphaMask.h"
#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YColor.h"
#include "gui/drawing/YColorOp.h"
#include "gui/drawing/YFont.h"
#include "gui/drawing/YPen.h"
#include "gui/drawing/YRect.h"

// The style's standard colours and fonts (gui/control/content/YGuiEnumerations.h).
enum class YStdColor : int32_t;
enum class YStdFont : int32_t;
class YStyledDrawer;

// A gradient picked by kind, as style settings name it.
enum class YGradientType : int32_t
{
    Vertical = 0,
    VerticalInverted = 1,
    VerticalDouble = 2,
    VerticalDoubleInverted = 3,
    Horizontal = 4,
    HorizontalInverted = 5,
    HorizontalDouble = 6,
    HorizontalDoubleInverted = 7,
};

// The corners of a style element's shape.
enum class YCornerType : int32_t
{
    Round = 0,
    RoundExterior = 1,
    Triangle = 2,
    TriangleExterior = 3,
};

// The vector shape of a style element: fill (flat or gradient), a border of
// a width and corners of a kind. A colour of alpha 0 leaves its part out.
struct YStyleShape
{
    YRect rect;
    YColorOp borderOp = YColorOp::Alphablend;
    YColorOp fillOp = YColorOp::Alphablend;
    YColor borderColor;
    int32_t borderWidth = 0;
    int32_t cornerSize = 0;
    YColor fillColor1;
    YColor fillColor2;
    YGradientType gradient = YGradientType::Vertical;
    YCornerType corners = YCornerType::Round;
};

// Everything the editor shows is painted through this interface. As a
// concrete class it is the forwarding drawer: it paints into an inner drawer
// (not owned), shifting every coordinate by its offset and optionally
// reporting a fixed size, which gives a control or an overlay its own
// coordinates inside its window's drawer. Rectangles are inclusive; an empty
// one draws nothing. The bitmap and OpenGL drawers override every slot.
// GUI thread only.
class YDrawer : public YObject
{
public:
    YDrawer() = default;
    YDrawer(YDrawer* inner, int32_t offsetX, int32_t offsetY, int32_t width = 0, int32_t height = 0) noexcept
        : inner_(inner), offsetX_(offsetX), offsetY_(offsetY), widthOverride_(width), heightOverride_(height)
    {
    }
    YDrawer(const YDrawer&) = delete;
    YDrawer& operator=(const YDrawer&) = delete;
    ~YDrawer() override = default;

    YDrawer* GetInnerDrawer() const noexcept { return inner_; }
    void SetInnerDrawer(YDrawer* inner) noexcept { inner_ = inner; }
    void SetOffset(int32_t x, int32_t y) noexcept
    {
        offsetX_ = x;
        offsetY_ = y;
    }
    void SetSizeOverride(int32_t width, int32_t height) noexcept
    {
        widthOverride_ = width;
        heightOverride_ = height;
    }
    uint8_t GetTextShadowAlpha() const noexcept { return textShadowAlpha_; }
    void SetTextShadowAlpha(uint8_t alpha) noexcept { textShadowAlpha_ = alpha; }

    // ---- The style -----------------------------------------------------------------
    // A drawer that paints for one control in one style (YStyledDrawer)
    // answers the style's standard resources; a plain drawer has no style: no
    // colour, no font, design sizes unscaled, and content that needs the
    // style's resources is not painted.
    virtual YStyledDrawer* GetStyledDrawer() noexcept { return nullptr; }
    virtual std::optional<YColor> FindStdColor(YStdColor /*color*/) { return std::nullopt; }
    virtual YFont* FindStdFont(YStdFont /*font*/) { return nullptr; }
    // A design size scaled to the style's horizontal (vertical) GUI scale.
    virtual int32_t ScaleX(int32_t size) { return size; }
    virtual int32_t ScaleY(int32_t size) { return size; }

    virtual int32_t GetWidth();
    virtual int32_t GetHeight();
    virtual uint8_t GetPaintState();
    virtual void SetPaintState(uint8_t state);
    virtual YRect GetClipRect();
    virtual void SetClipRect(const YRect& rect);

    virtual void PatBlt(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op);
    virtual void BitBlt(YRect destination, const YBitmap& source, YPoint sourcePoint, uint8_t alpha, YColorOp op);
    virtual void AlphaMask(YRect destination, const YAlphaMask& mask, YPoint maskPoint, YColor color, YColorOp op);
    virtual void StretchBlt(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op);
    virtual void StretchBltH(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op);
    virtual void StretchBltV(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op);
    // The rectangle arrives in this drawer's inner coordinates: callers go
    // through DrawAlignedText, which adds the offset and draws the shadow.
    virtual void AlignedTextOut(YFont& font, YRect rect, const YString& text, YAlignment alignment, YColor color,
                                YColorOp op);
    // The text over its shadow: the same text one pixel right and down in
    // the shadow colour first, then the text, as two AlignedTextOut calls
    // draw them (which is what this one makes of it, unless the drawer can
    // lay the text out once for both).
    virtual void ShadowedTextOut(YFont& font, YRect rect, const YString& text, YAlignment alignment, YColor color,
                                 YColor shadowColor, YColorOp op);

    // Strips: the first point after the strip was ended only sets the pen;
    // LineToF() ends the strip. The integer and floating forms share it.
    virtual void LineTo(const YPoint& point, const YPen& pen);
    virtual void Line(const YPoint& from, const YPoint& to, const YPen& pen);
    virtual void LineToF(const YPointF& point, const YPen& pen);
    virtual void LineToF(const YPointF& from, const YPointF& to, const YPen& pen);
    virtual void LineToF();

    virtual void Rectangle(YRect rect, YColor color, YColorOp op);
    virtual void FillRectangle(YRect rect, YColor color, YColorOp op);
    // Direction 1 is horizontal (first colour at the left), any other value vertical.
    virtual void FillRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction, YColorOp op);
    virtual void RoundRectangle(YRect rect, int32_t radius, YColor color, YColorOp op);
    virtual void FillRoundRectangle(YRect rect, int32_t radius, YColor color, YColorOp op);
    virtual void Circle(YPoint centre, int32_t radius, YColor color, YColorOp op);
    virtual void FillCircle(YPoint centre, int32_t radius, YColor color, YColorOp op);
    virtual void FillTriangle(YPoint a, YPoint b, YPoint c, YColor color, YColorOp op);
    virtual void PolyLine(const YPointArray& points, const YPen& pen, const YPoint& offset);
    virtual void PolyLineF(const YPointFArray& points, const YPen& pen, const YPoint& offset);
    virtual void FillPolygon(const YPointArray& points, YColor color, YColorOp op, const YPoint& offset);
    virtual void FillPolygon(const YPointFArray& points, YColor color, YColorOp op, const YPoint& offset);
    virtual void PaintHorizontalPolyLine(const YPointFArray& points, const YPen& pen, const YPoint& offset);
    // The array is extended for the call and given back as it was.
    virtual void PaintHorizontalGraph(YPointFArray& points, int32_t baseline, YColor color, YColorOp op,
                                      const YPoint& offset);
    virtual void PaintHorizontalIntervalGraph(YPointFArray& upper, const YPointFArray& lower, YColor color, YColorOp op,
                                              const YPoint& offset);
    virtual void SetPixel(const YPoint& point, YColor color);

    // The text entry of painters: moves the rectangle by the offset and, when
    // a text shadow is set and the font is at least 11 pixels high, draws the
    // text first one pixel right and down in the inverted colour.
    void DrawAlignedText(YFont& font, YRect rect, const YString& text, YAlignment alignment, YColor color, YColorOp op);

    // Composite pictures built from the slots above, so they work on every drawer.
    // A fill value above 3 without the Disabled bit throws "Invalid bitmap
    // layout flags specified for processing.".
    void DrawBitmapFill(const YRect& destination, const YBitmap& bitmap, const YRect& source, YBitmapFill fill,
                        uint8_t alpha, YColorOp op);
    void DrawBitmapWithBorders(const YRect& destination, const YBitmap& bitmap, const YRect& source,
                               const YPoint& border, YBitmapFill centreFill, YBitmapFill topBottomFill,
                               YBitmapFill leftRightFill, uint8_t alpha, YColorOp op);
    // Direction 2 vertical, any other value horizontal.
    void FillRectangleGradientMirrored(YRect rect, YColor first, YColor second, int32_t direction, YColorOp op);
    void FillRectangleGradientByKind(YRect rect, YColor first, YColor second, YGradientType type, YColorOp op);
    void PaintStyleShape(const YStyleShape& shape);

    // Narrows the drawer's clip rectangle for a scope and sets the saved one
    // back at its end, also when an exception leaves it.
    class ClipRectGuard
    {
    public:
        explicit ClipRectGuard(YDrawer& drawer) : drawer_(drawer), saved_(drawer.GetClipRect()) {}
        ClipRectGuard(const ClipRectGuard&) = delete;
        ClipRectGuard& operator=(const ClipRectGuard&) = delete;
        ~ClipRectGuard();

        // With intersect, the rectangle is cut to the saved clip rectangle.
        // An empty result sets IsEmpty and leaves the clip as it is.
        void IntersectClipRect(const YRect& rect, bool intersect = true);
        bool IsEmpty() const noexcept { return empty_; }
        const YRect& GetSavedRect() const noexcept { return saved_; }

    private:
        YDrawer& drawer_;
        YRect saved_;
        bool empty_ = false;
        bool restore_ = false;
    };

protected:
    YRect Shifted(YRect rect) const noexcept
    {
        return YRect{rect.left + offsetX_, rect.top + offsetY_, rect.right + offsetX_, rect.bottom + offsetY_};
    }
    YPoint Shifted(YPoint point) const noexcept { return YPoint{point.x + offsetX_, point.y + offsetY_}; }
    YPointF Shifted(YPointF point) const noexcept { return YPointF{point.x + offsetX_, point.y + offsetY_}; }

private:
    YDrawer* inner_ = nullptr;
    int32_t offsetX_ = 0;
    int32_t offsetY_ = 0;
    int32_t widthOverride_ = 0;
    int32_t heightOverride_ = 0;
    uint8_t textShadowAlpha_ = 0;
};
