/*
 * Maps the toolkit's standard cursors to shapes of the X cursor font, and turns cursor images into
 * X cursors through Xcursor. An image cursor refers to its connection weakly, so it may outlive
 * it.
 */
#include "gui/window/x11/YX11Cursors.h"

#include <algorithm>

#include "gui/control/YCursor.h"

#include "gui/window/x11/YX11Headers.h"

unsigned int FontCursorShapeOf(YStdCursor standardCursor) noexcept
{
    switch (standardCursor)
    {
    case YStdCursor::Cross:
        return XC_crosshair;
    case YStdCursor::IBeam:
        return XC_xterm;
    case YStdCursor::Link: // the pointing hand
        return XC_hand2;
    case YStdCursor::No: // the hand that holds
        return XC_hand1;
    case YStdCursor::Size:
    case YStdCursor::ArrowLR:
        return XC_sb_h_double_arrow;
    case YStdCursor::ArrowUD:
        return XC_sb_v_double_arrow;
    default: // arrow, wait, pen, eraser, selection, move, hollow
        return XC_left_ptr;
    }
}

YX11NativeCursor::~YX11NativeCursor()
{
    // When the connection is already gone, closing it has freed the cursor on the server, so there
    // is nothing left to do.
    if (std::shared_ptr<YX11Connection> connection = connection_.lock())
        if (!connection->IsBroken() && cursor_)
            XFreeCursor(connection->GetDisplay(), cursor_);
}

std::unique_ptr<YX11NativeCursor> CreateX11Cursor(const std::shared_ptr<YX11Connection>& connection,
                                                  const YCursor& cursor)
{
    const YBitmap* image = cursor.GetImage();
    if (!image || image->IsEmpty() || !image->GetPixels() || connection->IsBroken())
        return nullptr;
    const int32_t width = image->GetWidth();
    const int32_t height = image->GetHeight();
    XcursorImage* argb = XcursorImageCreate(width, height);
    if (!argb)
        return nullptr;
    // The server rejects a hot spot outside the image, so it is clamped: with a width of 32, a hot
    // spot at 40 becomes 31.
    argb->xhot = XcursorDim(std::clamp<int32_t>(cursor.hotSpotX, 0, width - 1));
    argb->yhot = XcursorDim(std::clamp<int32_t>(cursor.hotSpotY, 0, height - 1));
    const YColor* pixels = image->GetPixels();
    for (int64_t i = 0, n = int64_t(width) * height; i < n; ++i)
    {
        // Premultiplied ARGB, as Xcursor wants it.
        const YColor c = pixels[i];
        // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 =
        // 100.
        const auto premultiply = [&](uint8_t v) { return XcursorPixel((v * c.a + 127) / 255); };
        argb->pixels[i] = XcursorPixel(c.a) << 24 | premultiply(c.r) << 16 | premultiply(c.g) << 8 | premultiply(c.b);
    }
    const YXID made = XcursorImageLoadCursor(connection->GetDisplay(), argb);
    // The image is needed only until the cursor is made, so it is freed before the result is
    // checked, on failure too.
    XcursorImageDestroy(argb);
    if (!made)
        return nullptr;
    return std::make_unique<YX11NativeCursor>(connection, made);
}
