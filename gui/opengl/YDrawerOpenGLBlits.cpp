// The textured operations: bitmaps and alpha masks as textured quads, and
// single pixels.
#include <GL/glew.h>

#include <algorithm>

#include "framework/core/YException.h"
#include "gui/opengl/YDrawerOpenGL.h"

namespace
{
// Cuts a blit of the image at the source point into the destination to the
// image, on all four sides, and gives the source rectangle that goes with the
// cut destination. False when nothing is left.
bool CutBlitToImage(YRect& destination, YPoint sourcePoint, int32_t width, int32_t height, YRect& source) noexcept
{
    // A negative source point means that the image starts inside the destination. With destination
    // 10, 10, 29, 29, source point -5, 0 and a 16 by 16 image, left moves to 15 and the source x
    // to 0.
    if (sourcePoint.x < 0)
    {
        destination.left -= sourcePoint.x;
        sourcePoint.x = 0;
    }
    if (sourcePoint.y < 0)
    {
        destination.top -= sourcePoint.y;
        sourcePoint.y = 0;
    }
    // Limits the right edge to the image columns that remain. In the example right stays 29, as
    // the limit is 30, and bottom drops to 25. A source point past the image, or an image of no
    // size, gives an empty rectangle, caught below.
    destination.right = std::min(destination.right, destination.left + width - 1 - sourcePoint.x);
    destination.bottom = std::min(destination.bottom, destination.top + height - 1 - sourcePoint.y);
    if (destination.IsEmpty())
        return false;
    // Same size as the cut destination, so the blit is not scaled; the example gives 0, 0, 14, 15.
    source = YRect{sourcePoint.x, sourcePoint.y, sourcePoint.x + destination.right - destination.left,
                   sourcePoint.y + destination.bottom - destination.top};
    return true;
}

// Moves the rectangle to the origin with its edges still inclusive: 10, 10, 29, 19 becomes 0, 0,
// 19, 9.
YRect OwnSize(const YRect& rect) noexcept
{
    return YRect{0, 0, rect.right - rect.left, rect.bottom - rect.top};
}
} // namespace

void YDrawerOpenGL::BitBlt(YRect destination, const YBitmap& source, YPoint sourcePoint, uint8_t alpha, YColorOp op)
{
    YGuardedVoid("YDrawerOpenGL::BitBlt",
                 [&]
                 {
                     YRect s;
                     // destination is the method's own copy, so cutting it here does not reach the
                     // caller.
                     if (!CutBlitToImage(destination, sourcePoint, source.GetWidth(), source.GetHeight(), s))
                         return;
                     // White leaves the texels' colours as they are under GL_MODULATE, and alpha
                     // scales their opacity.
                     SetColor(YColor(255, 255, 255, alpha));
                     const YOpenGLTexture* texture = YOpenGLTexture::Get(source, s, false);
                     PaintGLTexture(destination, s, texture, op);
                 });
}

// The rectangles may differ in size, as PaintGLTexture maps the corners of one onto the other: 10
// source columns over 40 pixels are drawn four times as wide.
void YDrawerOpenGL::StretchBlt(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op)
{
    YGuardedVoid("YDrawerOpenGL::StretchBlt",
                 [&]
                 {
                     if (destination.IsEmpty() || sourceRect.IsEmpty())
                         return;
                     SetColor(YColor(255, 255, 255, alpha));
                     const YOpenGLTexture* texture = YOpenGLTexture::Get(source, sourceRect, false);
                     PaintGLTexture(destination, sourceRect, texture, op);
                 });
}

void YDrawerOpenGL::PatBlt(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op)
{
    YGuardedVoid("YDrawerOpenGL::PatBlt",
                 [&]
                 {
                     if (destination.IsEmpty() || sourceRect.IsEmpty())
                         return;
                     SetColor(YColor(255, 255, 255, alpha));
                     // With true the texture is addressed from 0 rather than from sourceRect's
                     // corner, and coordinates past its size repeat it.
                     const YOpenGLTexture* texture = YOpenGLTexture::Get(source, sourceRect, true);
                     // The source is as large as the destination, so tiles keep their scale and
                     // start at its top left corner: a 16 pixel tile across 100 pixels is drawn
                     // 6.25 times.
                     PaintGLTexture(destination, OwnSize(destination), texture, op);
                 });
}

void YDrawerOpenGL::StretchBltH(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op)
{
    YGuardedVoid("YDrawerOpenGL::StretchBltH",
                 [&]
                 {
                     if (destination.IsEmpty() || sourceRect.IsEmpty())
                         return;
                     SetColor(YColor(255, 255, 255, alpha));
                     const YOpenGLTexture* texture = YOpenGLTexture::Get(source, sourceRect, true);
                     // Across, the source is one tile wide and is stretched; down, it is as long
                     // as the destination and so repeats unscaled.
                     PaintGLTexture(
                         destination,
                         YRect{0, 0, sourceRect.right - sourceRect.left, destination.bottom - destination.top}, texture,
                         op);
                 });
}

void YDrawerOpenGL::StretchBltV(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op)
{
    YGuardedVoid("YDrawerOpenGL::StretchBltV",
                 [&]
                 {
                     if (destination.IsEmpty() || sourceRect.IsEmpty())
                         return;
                     SetColor(YColor(255, 255, 255, alpha));
                     const YOpenGLTexture* texture = YOpenGLTexture::Get(source, sourceRect, true);
                     // The mirror case of StretchBltH: repeated across and stretched down.
                     PaintGLTexture(
                         destination,
                         YRect{0, 0, destination.right - destination.left, sourceRect.bottom - sourceRect.top}, texture,
                         op);
                 });
}

void YDrawerOpenGL::AlphaMask(YRect destination, const YAlphaMask& mask, YPoint maskPoint, YColor color, YColorOp op)
{
    YGuardedVoid("YDrawerOpenGL::AlphaMask",
                 [&]
                 {
                     // Tests the recorded clip, which may not have reached OpenGL yet, so a mask
                     // wholly outside it costs no texture. Edges are inclusive: a mask that shares
                     // only column 99 with the clip is still drawn.
                     const YRect clip = GetClipRect();
                     if (std::max(destination.left, clip.left) > std::min(destination.right, clip.right) ||
                         std::max(destination.top, clip.top) > std::min(destination.bottom, clip.bottom))
                         return;
                     YRect s;
                     if (!CutBlitToImage(destination, maskPoint, mask.GetWidth(), mask.GetHeight(), s))
                         return;
                     SetColor(color);
                     const YOpenGLTexture* texture = YOpenGLTexture::GetCreateAlphaMaskTexture(mask);
                     PaintGLTexture(destination, s, texture, op);
                 });
}

void YDrawerOpenGL::SetPixel(const YPoint& point, YColor color)
{
    YGuardedVoid("YDrawerOpenGL::SetPixel",
                 [&]
                 {
                     // Called directly instead of through PrepareOperation, because the blending
                     // here is fixed.
                     ApplyScissor();
                     SetColor(color);
                     // No operation argument: the pixel is blended by the colour's alpha.
                     glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                     // A smoothed point of size 1 covers parts of up to four
                     // pixels (Mesa lights three of them fully); the pixel
                     // alone is drawn unsmoothed.
                     glDisable(GL_POINT_SMOOTH);
                     glBegin(GL_POINTS);
                     SubmitVertex(point);
                     glEnd();
                     // BeginPaint enables point smoothing for the whole frame, so it is restored
                     // for later operations.
                     glEnable(GL_POINT_SMOOTH);
                 });
}
