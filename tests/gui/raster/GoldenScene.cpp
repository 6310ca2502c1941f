// The drawers' golden scene: one 256 x 256 picture that uses every colour
// operation and every primitive of the drawer interface.
#include "tests/gui/raster/GoldenScene.h"

#include "tests/gui/raster/RasterTestSupport.h"

// A small picture with an alpha ramp, for the blits.
YBitmap GoldenSourcePicture()
{
    // Red, green and blue stay within a byte (30 * 7 = 210, 40 * 5 = 200, 255 - 25 * 7 = 80).
    // Alpha grows by row from 55 to 255, so only the bottom row is opaque.
    YBitmap source(8, 6);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 8; ++x)
            source.GetRow(y)[x] = YColor(uint8_t(30 * x), uint8_t(40 * y), uint8_t(255 - 25 * x), uint8_t(55 + 40 * y));
    return source;
}

void MakeGoldenRingMask(YAlphaMask& mask)
{
    mask.SetSize(12, 12);
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 12; ++x)
        {
            // Squared distance from (6, 6). Coverage falls from 255 at the centre to 17 at d = 34,
            // and the cut at 36 keeps 255 - 7d from going negative and wrapping. Row 0 and column
            // 0 have d of at least 36, so they stay empty.
            const int32_t d = (x - 6) * (x - 6) + (y - 6) * (y - 6);
            mask.GetCoverage()[y * 12 + x] = uint8_t(d < 36 ? 255 - d * 7 : 0);
        }
    mask.BuildRunList();
}

YColor GoldenColumnColor(int32_t k)
{
    // Only red leaves the byte range: k = 7 gives 259, stored as 3. Alpha goes from 105 to 240, so
    // no column draws with an opaque or fully transparent colour.
    return YColor(uint8_t(37 * k), uint8_t(255 - 13 * k), uint8_t(90 + 9 * k), uint8_t(96 + 9 * k));
}

void DrawGoldenTexturedColumns(YDrawer& drawer, YFont& font, YAlphaMask& mask, const YBitmap& source)
{
    for (int32_t k = 1; k <= 16; ++k)
    {
        const YColorOp op = YColorOp(k);
        const int32_t x = (k - 1) * 16;
        const YColor color = GoldenColumnColor(k);
        drawer.AlphaMask(YRect{x + 2, 55, x + 13, 66}, mask, YPoint{0, 0}, color, op);
        drawer.AlignedTextOut(font, YRect{x, 68, x + 15, 79}, YString("Ab"), YAlignment::HCenter, color, op);
        drawer.BitBlt(YRect{x + 4, 82, x + 11, 87}, source, YPoint{0, 0}, 200, op);
        // A 5 x 4 part of the source goes into 14 x 10 pixels, so the last repeat is cut off on
        // both axes.
        drawer.PatBlt(YRect{x + 1, 90, x + 14, 99}, source, YRect{2, 1, 6, 4}, 180, op);
        drawer.StretchBlt(YRect{x + 1, 102, x + 14, 115}, source, YRect{0, 0, 7, 5}, 230, op);
        drawer.StretchBltH(YRect{x + 1, 132, x + 14, 141}, source, YRect{1, 1, 6, 3}, 255, op);
        drawer.StretchBltV(YRect{x + 1, 144, x + 14, 153}, source, YRect{1, 1, 3, 4}, 255, op);
    }
}

void DrawGoldenScene(YDrawer& drawer)
{
    using enum YColorOp;
    // Background: two gradients, one of them mirrored.
    drawer.FillRectangleGradient(YRect{0, 0, 255, 127}, YColor(20, 40, 90, 255), YColor(230, 200, 60, 255), 1, Copy);
    // The two gradients cover rows 0 to 127 and 128 to 255 with Copy, so nothing the bitmap held
    // before reaches the blends that follow.
    drawer.FillRectangleGradientMirrored(YRect{0, 128, 255, 255}, YColor(10, 90, 40, 255), YColor(200, 60, 170, 200), 2,
                                         Copy);
    // Every operation as a filled tile, a rectangle outline, a line pair, a
    // mask and a text, one column of 16 pixels per operation.
    const YBitmap source = GoldenSourcePicture();
    YAlphaMask mask;
    MakeGoldenRingMask(mask);
    FixedTestFont font(4);
    for (int32_t k = 1; k <= 16; ++k)
    {
        const YColorOp op = YColorOp(k);
        const int32_t x = (k - 1) * 16;
        const YColor color = GoldenColumnColor(k);
        drawer.FillRectangle(YRect{x + 1, 2, x + 14, 15}, color, op);
        drawer.Rectangle(YRect{x + 2, 18, x + 13, 29}, color, op);
        drawer.Line(YPoint{x + 1, 32}, YPoint{x + 14, 41}, YPen{color, op, 1});
        drawer.LineToF(YPointF{x + 1.3, 44.6}, YPointF{x + 14.2, 52.1}, YPen{color, op, 1});
        // Ends the strip, so the LineTo below only places the pen at (x + 1, 156).
        drawer.LineToF();
        drawer.LineTo(YPoint{x + 1, 156}, YPen{color, op, 1});
        drawer.LineTo(YPoint{x + 14, 160}, YPen{color, op, 1});
        drawer.LineTo(YPoint{x + 3, 166}, YPen{color, op, 1});
        // Ends the integer strip; otherwise the first float point would be joined to (x + 3, 166).
        drawer.LineToF();
        drawer.LineToF(YPointF{x + 1.5, 168.5}, YPen{color, op, 1});
        drawer.LineToF(YPointF{x + 13.5, 171.25}, YPen{color, op, 1});
        drawer.LineToF(YPointF{x + 7.0, 178.75}, YPen{color, op, 1});
    }
    DrawGoldenTexturedColumns(drawer, font, mask, source);
    // Clipped and composite drawing.
    {
        // The guard puts the old clip back at the end of the block, so later shapes are not cut to
        // this rectangle.
        YDrawer::ClipRectGuard guard(drawer);
        guard.IntersectClipRect(YRect{20, 185, 120, 215});
        drawer.PatBlt(YRect{0, 180, 140, 220}, source, YRect{0, 0, 7, 5}, 255, Alphablend);
        // Both ends lie far outside the bitmap. The slope is 60 / 1200, so the line enters the
        // clip at y = 196 for x = 20 and leaves it at 201 for x = 120.
        drawer.Line(YPoint{-500, 170}, YPoint{700, 230}, YPen{YColor(255, 255, 255, 255), Overlay, 1});
    }
    // Adds (130, 185) to its coordinates: the bordered bitmap lands on columns 130 to 189, the
    // text on 194 to 250.
    YDrawer shifted(&drawer, 130, 185);
    shifted.DrawBitmapWithBorders(YRect{0, 0, 59, 29}, source, YRect{0, 0, 7, 5}, YPoint{2, 2}, YBitmapFill::Stretch,
                                  YBitmapFill::HPattern, YBitmapFill::VPattern, 255, Alphablend);
    shifted.DrawAlignedText(font, YRect{64, 0, 120, 29}, YString("wrap these words\njust so"), YAlignment::Justify,
                            YColor(255, 255, 255, 255), Alphablend);
    YStyleShape shape;
    shape.rect = YRect{10, 222, 80, 250};
    shape.borderColor = YColor(255, 240, 200, 220);
    shape.borderWidth = 4;
    shape.fillColor1 = YColor(40, 60, 200, 200);
    shape.fillColor2 = YColor(200, 60, 40, 255);
    shape.gradient = YGradientType::HorizontalDouble;
    shape.corners = YCornerType::TriangleExterior;
    drawer.PaintStyleShape(shape);
    // Border colour, border width and both fill colours carry over from the first shape.
    shape.rect = YRect{90, 222, 160, 250};
    shape.corners = YCornerType::Round;
    shape.cornerSize = 0;
    shape.gradient = YGradientType::VerticalInverted;
    drawer.PaintStyleShape(shape);
    YPointFArray graph;
    // (i * 7) % 3 cycles through 0, 1, 2, so y zigzags through 229, 235 and 241 while x goes from
    // 170 to 251.
    for (int32_t i = 0; i < 10; ++i)
        graph.Add(YPointF{170.0 + 9 * i, 235.0 + 12 * ((i * 7) % 3 - 1) / 2.0});
    drawer.PaintHorizontalPolyLine(graph, YPen{YColor(255, 255, 0, 255), Add, 1}, YPoint{0, 0});
    // Round shapes, triangles and polygons, every operation once more: one
    // band of 16 cells across the bottom rows.
    for (int32_t k = 1; k <= 16; ++k)
    {
        const YColorOp op = YColorOp(k);
        const int32_t x = (k - 1) * 16;
        const YColor color(uint8_t(255 - 11 * k), uint8_t(40 + 12 * k), uint8_t(17 * k), uint8_t(110 + 8 * k));
        drawer.FillCircle(YPoint{x + 4, 121}, 3, color, op);
        drawer.Circle(YPoint{x + 11, 121}, 3, color, op);
        drawer.RoundRectangle(YRect{x + 1, 180, x + 14, 189}, 3, color, op);
        drawer.FillRoundRectangle(YRect{x + 2, 191, x + 13, 198}, 2, color, op);
        drawer.FillTriangle(YPoint{x + 1, 200}, YPoint{x + 14, 203}, YPoint{x + 5, 212}, color, op);
        YPointArray star;
        // A five-pointed star whose edges cross: the centre is wound twice, and the picture
        // records how FillPolygon treats it.
        for (const YPoint p : {YPoint{7, 0}, YPoint{11, 13}, YPoint{0, 5}, YPoint{14, 5}, YPoint{3, 13}})
            star.Add(p);
        drawer.FillPolygon(star, color, op, YPoint{x, 213});
    }
    YPointFArray band;
    for (const YPointF p : {YPointF{170.5, 222.25}, YPointF{200.0, 226.0}, YPointF{240.7, 221.5}})
        band.Add(p);
    drawer.PaintHorizontalGraph(band, 232, YColor(90, 200, 255, 150), Alphablend, YPoint{0, 0});
    YPointFArray lower;
    // Two points against three in band, with different ends (170 and 240 against 170.5 and 240.7),
    // so the curves do not share their x positions.
    for (const YPointF p : {YPointF{170.0, 240.0}, YPointF{240.0, 236.0}})
        lower.Add(p);
    drawer.PaintHorizontalIntervalGraph(band, lower, YColor(255, 120, 90, 120), Overlay, YPoint{0, 0});
    YPointArray outline;
    for (const YPoint p : {YPoint{0, 0}, YPoint{20, 4}, YPoint{10, 12}, YPoint{0, 0}})
        outline.Add(p);
    drawer.PolyLine(outline, YPen{YColor(255, 255, 255, 200), Alphablend, 1}, YPoint{225, 240});
    YStyleShape rounded;
    rounded.rect = YRect{196, 150, 250, 178};
    rounded.borderColor = YColor(20, 20, 20, 255);
    rounded.borderWidth = 3;
    rounded.cornerSize = 6;
    rounded.fillColor1 = rounded.fillColor2 = YColor(250, 250, 210, 230);
    rounded.corners = YCornerType::RoundExterior;
    drawer.PaintStyleShape(rounded);
    rounded.rect = YRect{200, 154, 246, 174};
    rounded.borderWidth = 2;
    rounded.corners = YCornerType::Triangle;
    drawer.PaintStyleShape(rounded);
    // Alpha climbs from 0 to 220. The software drawer's SetPixel stores the colour as given, so
    // even the first pixel changes, to red with alpha 0.
    for (int32_t i = 0; i < 12; ++i)
        drawer.SetPixel(YPoint{170 + 7 * i, 250}, YColor(255, 0, 0, uint8_t(20 * i)));
}
