#pragma once

#include <cstdint>

#include "framework/core/YGrowableArray.h"
#include "gui/drawing/YDrawer.h"
#include "gui/drawing/YGPUMode.h"
#include "gui/drawing/YOpenGLTexture.h"

// What the OpenGL drawer needs of its window: the flag that makes the window
// system invalidate the whole view at every update instead of rectangles
// (set while the drawer paints straight into the view).
class YDrawerOpenGLWindow
{
public:
    virtual ~YDrawerOpenGLWindow() = default;
    virtual bool GetFullRepaint() const noexcept = 0;
    virtual void SetFullRepaint(bool fullRepaint) noexcept = 0;
};

// A vertex of the drawer's vertex arrays (two floats, GL_FLOAT pairs).
struct YOpenGLVertex
{
    float x = 0;
    float y = 0;
};

// The drawer that paints a window with the graphics hardware: OpenGL 1.x
// immediate mode and vertex arrays in the OpenGL context of the window's
// view. When the hardware allows, it paints into an offscreen framebuffer
// whose colour texture keeps the window's image between paints; otherwise it
// paints straight into the view. One unit is one pixel with y downwards and
// every frame is shifted by half a pixel, so the integer point (i, j) lies on
// the centre of pixel (i, j).
//
// GUI thread only, with the view's OpenGL context current. Drawing
// operations may only be called between BeginPaint and EndPaint; each
// catches its own failures (a YException silently, anything else reported
// under "YDrawerOpenGL::<operation>") and leaves drawn what it had drawn.
class YDrawerOpenGL : public YDrawer
{
public:
    YDrawerOpenGL();
    ~YDrawerOpenGL() override;

    // Run by the window renderer with the context current: reads the texture
    // size limits, initialises GLEW and, when the hardware and the mode allow,
    // makes the framebuffer. The window (not owned) gets its full-repaint flag
    // set exactly when there is no usable framebuffer.
    void SetUp(YDrawerOpenGLWindow* window, YGPUMode mode);
    // Deletes the framebuffer and its texture, then forgets sizes; the
    // context the drawer was set up in must be current.
    void Release() noexcept;
    // Forgets sizes and OpenGL objects without deleting them: their context
    // is gone, and its objects with it.
    void Reset() noexcept;

    // Makes the framebuffer's texture match the frame size; false when there
    // is no usable framebuffer (an incomplete one is dropped for good).
    bool PrepareFramebuffer();
    void BeginPaint(const YPoint& size);
    // Sets the scissor box from the clip rectangle when it changed.
    void ApplyScissor();
    void EndPaint();
    // Reads the current frame: opaque, top row first.
    void GetScreenShot(YBitmap& bitmap);
    // Draws the source rectangle of the texture's image onto the destination,
    // stretched with linear filtering and repeated beyond the image; the
    // current colour multiplies the texels.
    void PaintGLTexture(const YRect& destination, const YRect& source, const YOpenGLTexture* texture, YColorOp op);

    bool HasFramebuffer() const noexcept { return framebuffer_ != 0; }
    YPoint GetFramebufferTextureSize() const noexcept
    {
        return YPoint{framebufferTextureWidth_, framebufferTextureHeight_};
    }

    int32_t GetWidth() override;
    int32_t GetHeight() override;
    YRect GetClipRect() override;
    void SetClipRect(const YRect& rect) override;

    // Textured operations and pixels.
    void PatBlt(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op) override;
    void BitBlt(YRect destination, const YBitmap& source, YPoint sourcePoint, uint8_t alpha, YColorOp op) override;
    void AlphaMask(YRect destination, const YAlphaMask& mask, YPoint maskPoint, YColor color, YColorOp op) override;
    void StretchBlt(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op) override;
    void StretchBltH(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op) override;
    void StretchBltV(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op) override;
    void AlignedTextOut(YFont& font, YRect rect, const YString& text, YAlignment alignment, YColor color,
                        YColorOp op) override;
    void SetPixel(const YPoint& point, YColor color) override;

    // Lines, shapes, poly-lines and graph bands (YDrawerOpenGLShapes.cpp).
    void LineTo(const YPoint& point, const YPen& pen) override;
    void Line(const YPoint& from, const YPoint& to, const YPen& pen) override;
    void LineToF(const YPointF& point, const YPen& pen) override;
    void LineToF(const YPointF& from, const YPointF& to, const YPen& pen) override;
    void LineToF() override;
    void Rectangle(YRect rect, YColor color, YColorOp op) override;
    void FillRectangle(YRect rect, YColor color, YColorOp op) override;
    void FillRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction, YColorOp op) override;
    void RoundRectangle(YRect rect, int32_t radius, YColor color, YColorOp op) override;
    void FillRoundRectangle(YRect rect, int32_t radius, YColor color, YColorOp op) override;
    void Circle(YPoint centre, int32_t radius, YColor color, YColorOp op) override;
    void FillCircle(YPoint centre, int32_t radius, YColor color, YColorOp op) override;
    void FillTriangle(YPoint a, YPoint b, YPoint c, YColor color, YColorOp op) override;
    void PolyLine(const YPointArray& points, const YPen& pen, const YPoint& offset) override;
    void PolyLineF(const YPointFArray& points, const YPen& pen, const YPoint& offset) override;
    void FillPolygon(const YPointArray& points, YColor color, YColorOp op, const YPoint& offset) override;
    void FillPolygon(const YPointFArray& points, YColor color, YColorOp op, const YPoint& offset) override;
    void PaintHorizontalPolyLine(const YPointFArray& points, const YPen& pen, const YPoint& offset) override;
    void PaintHorizontalGraph(YPointFArray& points, int32_t baseline, YColor color, YColorOp op,
                              const YPoint& offset) override;
    void PaintHorizontalIntervalGraph(YPointFArray& upper, const YPointFArray& lower, YColor color, YColorOp op,
                                      const YPoint& offset) override;

    // Fills the two arc arrays with n offsets each of a quarter circle of the
    // radius, without its two ends (YDrawerOpenGLShapes.cpp).
    void ComputeQuarterArc(int32_t n, bool inward, double radius);

protected:
    // The start of every drawing operation: the pending scissor, the current
    // colour and the blending of the operation.
    void PrepareOperation(YColor color, YColorOp op);
    // glColor4ub of the colour's bytes.
    static void SetColor(YColor color) noexcept;
    // glBlendFunc of the operation's row of the blending table.
    static void SetBlending(YColorOp op) noexcept;
    // One immediate-mode vertex (inside glBegin/glEnd).
    static void SubmitVertex(const YPoint& point) noexcept;
    static void SubmitVertex(const YPointF& point) noexcept;
    // Draws count vertices of the array as the primitive (a GL_* mode); with
    // colours, one colour per vertex through the colour array, which is
    // disabled again afterwards. A stride of 2 takes every second vertex.
    static void DrawVertexArray(uint32_t mode, const YOpenGLVertex* vertices, int32_t count,
                                const YColor* colors = nullptr, int32_t stride = 1) noexcept;
    // The outline (GL_LINE_LOOP) or the filled shape (GL_POLYGON) of a
    // rounded rectangle through the corner points of the bounds.
    void DrawRoundRectangle(const YRectT<double>& bounds, int32_t radius, YColor color, YColorOp op,
                            uint32_t primitive);

    // Scratch arrays of the shapes, reused from call to call and never shrunk.
    YGrowableArray<double> arcA_;
    YGrowableArray<double> arcB_;
    YGrowableArray<YPointF> normals_;
    YGrowableArray<YOpenGLVertex> vertices_;
    YGrowableArray<YOpenGLVertex> vertices2_;
    YGrowableArray<YColor> colors_;
    // Vertices given to the open line strip; 0 when no strip is open.
    int32_t stripVertexCount_ = 0;
    // The open strip's last point and colour, and the operation and width of
    // its first point: each segment is drawn when its end point arrives
    // (YDrawerOpenGLShapes.cpp).
    void ContinueStrip(const YPointF& point, const YPen& pen);
    YPointF stripPoint_;
    YColor stripColor_;
    YColorOp stripOp_ = YColorOp::Alphablend;
    int32_t stripWidth_ = 1;

private:
    // Deletes the framebuffer and its texture (the context current).
    void DeleteFramebuffer() noexcept;
    // Draws a wide line's three strips of 2m vertices each from the scratch
    // arrays: the two faded edges with their colours, then the solid middle.
    void DrawWideLineStrips(int32_t m, const YPen& pen);
    // A rectangle of a bitmap as a textured quad spanning extent of the
    // texture (the rectangle itself, or more for repeats); nothing when
    // either rectangle is empty.
    void PaintBitmapRect(const char* operation, YRect destination, const YBitmap& source, YRect sourceRect,
                         uint8_t alpha, YColorOp op, bool repeat, YRect extent);
    int32_t width_ = 0;
    int32_t height_ = 0;
    YDrawerOpenGLWindow* window_ = nullptr;
    YRect clip_{0, 0, -1, -1};
    bool scissorPending_ = false;
    uint32_t framebuffer_ = 0;
    uint32_t framebufferTexture_ = 0;
    int32_t framebufferTextureWidth_ = 0;
    int32_t framebufferTextureHeight_ = 0;
};

// Fills one normal per point of the poly-line, of the given length: the end
// points take their segment's normal, inner points the bisector of their two
// segments (YDrawerOpenGLShapes.cpp).
void ComputeLineNormals(YGrowableArray<YPointF>& normals, const YPointFArray& points, double length);
