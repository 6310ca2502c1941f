/*
 * Limits each shape to the target's clip rectangle and blends the pixels that remain. Bounds are
 * inclusive throughout, so a row from left to right holds right - left + 1 pixels. Solid shapes
 * derive one weight from the colour's alpha and use it for the whole shape; the pattern and the
 * blit take their colours from the source bitmap and use only the alpha of the colour passed in,
 * as a factor on each source pixel's own alpha. Blits and masks hand whole rows or runs to the
 * Rows parameter, except where pixels must be handled one at a time.
 */
#pragma once

// The loops of spans, filled rectangles, rectangle outlines, pattern fills,
// blits and alpha masks. Included by the drawer's slots and by tests.
#include <algorithm>
#include <cstdint>

#include "gui/drawing/YPixelRules.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/raster/YRasterRows.h"

template <YColorOp Op>
void YDrawerToYBitmap::VerticalSpan(YBitmap& target, int32_t x, int32_t y1, int32_t y2, const YColor& color) noexcept
{
    const YRect& clip = target.GetClipRect();
    if (x < clip.left || x > clip.right)
        return;
    // The ends may come in either order. When the span misses the clip rectangle, top exceeds
    // bottom and the loop does not run.
    const int32_t top = std::max(std::min(y1, y2), clip.top);
    const int32_t bottom = std::min(std::max(y1, y2), clip.bottom);
    const uint32_t a = YPixelRules::SpanWeight(color.a);
    const int32_t stride = target.GetWidth();
    // Rows lie one bitmap width apart in memory, so adding the stride moves the pointer down one
    // row; the row offset is formed in 64 bits.
    YColor* pixel = target.GetPixels() + int64_t(top) * stride + x;
    for (int32_t y = top; y <= bottom; ++y, pixel += stride)
        YPixelRules::Apply<Op>(*pixel, color, a);
}

template <YColorOp Op>
void YDrawerToYBitmap::FillRect(YBitmap& target, YRect rect, const YColor& color) noexcept
{
    // A true result means that nothing is left to draw; otherwise rect, a local copy, has been cut
    // to the clip rectangle.
    if (target.ClipRectToClip(rect))
        return;
    const uint32_t a = YPixelRules::SpanWeight(color.a);
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
        YRasterRows::Span<Op>(target.GetRow(y) + rect.left, rect.right - rect.left + 1, color, a);
}

template <YColorOp Op>
void YDrawerToYBitmap::Rectangle(YBitmap& target, YRect rect, const YColor& color) noexcept
{
    const YRect& clip = target.GetClipRect();
    const int32_t left = std::max(std::min(rect.left, rect.right), clip.left);
    const int32_t right = std::min(std::max(rect.left, rect.right), clip.right);
    const uint32_t a = YPixelRules::SpanWeight(color.a);
    for (const int32_t y : {rect.top, rect.bottom})
    {
        // Each horizontal side is tested on its own row. Clipping the rectangle as a whole would
        // instead draw a side along the clip border where the outline has none.
        if (y < clip.top || y > clip.bottom)
            continue;
        YColor* row = target.GetRow(y);
        for (int32_t x = left; x <= right; ++x)
            YPixelRules::Apply<Op>(row[x], color, a);
    }
    // The runs stop one row short of each corner; for a rectangle less than
    // three rows high their ordered bounds reach the rows again.
    const int32_t y1 = int32_t(std::clamp<int64_t>(int64_t(rect.top) + 1, INT32_MIN, INT32_MAX));
    // Formed in 64 bits and clamped, because adding 1 to INT32_MAX or taking 1 from INT32_MIN
    // would overflow.
    const int32_t y2 = int32_t(std::clamp<int64_t>(int64_t(rect.bottom) - 1, INT32_MIN, INT32_MAX));
    VerticalSpan<Op>(target, rect.left, y1, y2, color);
    VerticalSpan<Op>(target, rect.right, y1, y2, color);
}

template <YColorOp Op>
void YDrawerToYBitmap::PatBlt(YBitmap& target, YRect destination, const YBitmap& pattern, YRect sourceRect,
                              const YColor& color, YPoint origin) noexcept
{
    // The size of the repeated part, in 64 bits because the corners are not yet known to lie
    // inside the pattern.
    const int64_t w = int64_t(sourceRect.right) - sourceRect.left + 1;
    const int64_t h = int64_t(sourceRect.bottom) - sourceRect.top + 1;
    // A period that is empty or reaches outside the pattern draws nothing.
    if (w <= 0 || h <= 0 || sourceRect.left < 0 || sourceRect.top < 0 || sourceRect.right >= pattern.GetWidth() ||
        sourceRect.bottom >= pattern.GetHeight() || pattern.IsPaletteForm())
        return;
    if (target.ClipRectToClip(destination))
        return;
    const uint32_t g = color.a;
    // The pattern stays anchored at the unclipped corner.
    const auto phase = [](int64_t offset, int64_t period) { return int32_t(((offset % period) + period) % period); };
    // The remainder is brought into 0..period-1 even left of or above the origin: offset -3 with
    // period 8 gives -3, then 5. As the offset is taken from the clipped corner, clipping does not
    // shift the pattern.
    int32_t sy = sourceRect.top + phase(int64_t(destination.top) - origin.y, h);
    const int32_t sx0 = sourceRect.left + phase(int64_t(destination.left) - origin.x, w);
    for (int32_t y = destination.top; y <= destination.bottom; ++y)
    {
        YColor* row = target.GetRow(y);
        const YColor* sourceRow = pattern.GetRow(sy);
        // Each row starts again at the same pattern column, then wraps from sourceRect.right back
        // to sourceRect.left.
        int32_t sx = sx0;
        for (int32_t x = destination.left; x <= destination.right; ++x)
        {
            const YColor& s = sourceRow[sx];
            YPixelRules::Apply<Op>(row[x], s, YPixelRules::Weight(s.a, g));
            if (++sx > sourceRect.right)
                sx = sourceRect.left;
        }
        if (++sy > sourceRect.bottom)
            sy = sourceRect.top;
    }
}

template <YColorOp Op, class Rows>
void YDrawerToYBitmap::BitBlt(YBitmap& target, YRect destination, const YBitmap& source, YPoint sourcePoint,
                              const YColor& color) noexcept
{
    if (source.IsEmpty() || source.IsPaletteForm() || target.ClipBlitRects(destination, source, sourcePoint))
        return;
    const uint32_t g = color.a;
    const int32_t count = destination.right - destination.left + 1;
    // Within one bitmap a row may read pixels that an earlier one (or the
    // same one, further left) has changed: only pixel by pixel gives that.
    const bool itself = &source == &target;
    for (int32_t y = destination.top; y <= destination.bottom; ++y)
    {
        YColor* row = target.GetRow(y) + destination.left;
        // sourcePoint is the source pixel for the top left corner of the clipped destination: with
        // sourcePoint.y 4 and destination.top 10, target row 12 reads source row 6.
        const YColor* sourceRow = source.GetRow(sourcePoint.y + y - destination.top) + sourcePoint.x;
        if (itself)
            YScalarRows::Source<Op>(row, sourceRow, count, g);
        else
            Rows::template Source<Op>(row, sourceRow, count, g);
    }
}

template <YColorOp Op, class Rows>
void YDrawerToYBitmap::AlphaMask(YBitmap& target, YRect destination, const YAlphaMask& mask, YPoint maskPoint,
                                 const YColor& color, bool invert) noexcept
{
    if (mask.IsEmpty() || target.ClipBlitRects(destination, mask, maskPoint))
        return;
    const std::vector<YMaskRun>* runs = mask.GetRunList();
    // Handled before the runs are looked at, since pixels of zero coverage get the full weight
    // here and lie outside the runs when those mark the non-zero bytes.
    if (invert)
    {
        for (int32_t y = destination.top; y <= destination.bottom; ++y)
        {
            YColor* row = target.GetRow(y);
            const uint8_t* coverage = mask.GetRow(maskPoint.y + y - destination.top) + maskPoint.x;
            for (int32_t x = destination.left; x <= destination.right; ++x)
                YPixelRules::Apply<Op>(row[x], color,
                                       YPixelRules::Weight(color.a, 255 - coverage[x - destination.left]));
        }
        return;
    }
    // Without a run list each byte of the clipped part goes through the row loop, zero coverage
    // included.
    if (!runs)
    {
        const int32_t count = destination.right - destination.left + 1;
        for (int32_t y = destination.top; y <= destination.bottom; ++y)
            Rows::template Coverage<Op>(target.GetRow(y) + destination.left,
                                        mask.GetRow(maskPoint.y + y - destination.top) + maskPoint.x, count, color);
        return;
    }
    // Runs that match the coverage mark its non-zero bytes: whole rows go at
    // a time, changing those pixels alone.
    if (mask.RunsMatchCoverage())
    {
        Rows::template CoveredRows<Op>(target.GetRow(destination.top) + destination.left, target.GetWidth(),
                                       mask.GetRow(maskPoint.y) + maskPoint.x, mask.GetWidth(),
                                       destination.right - destination.left + 1,
                                       destination.bottom - destination.top + 1, color);
        return;
    }
    const int32_t lastRow = maskPoint.y + (destination.bottom - destination.top);
    const int32_t lastColumn = maskPoint.x + (destination.right - destination.left);
    // Turns a mask column into a target column: with destination.left 20 and maskPoint.x 5 the
    // shift is 15, so mask column 8 lands on 23.
    const int32_t shift = destination.left - maskPoint.x;
    // The whole mask inside the clip: its runs as they stand.
    if (maskPoint.x == 0 && maskPoint.y == 0 && lastRow == mask.GetHeight() - 1 && lastColumn == mask.GetWidth() - 1)
    {
        for (const YMaskRun& run : *runs)
            Rows::template Coverage<Op>(target.GetRow(destination.top + run.row) + shift + run.first,
                                        mask.GetRow(run.row) + run.first, run.last - run.first + 1, color);
        return;
    }
    // The binary search and the stop after lastRow both rely on the runs being ordered by row.
    auto run = std::lower_bound(runs->begin(), runs->end(), maskPoint.y,
                                [](const YMaskRun& r, int32_t row) { return r.row < row; });
    for (; run != runs->end() && run->row <= lastRow; ++run)
    {
        // Cuts the run to the visible mask columns: a run 3..9 with maskPoint.x 5 and lastColumn 7
        // becomes 5..7, three pixels. A run wholly outside is skipped rather than ending the loop,
        // because later rows may still have visible ones.
        const int32_t first = std::max(run->first, maskPoint.x);
        const int32_t last = std::min(run->last, lastColumn);
        if (first > last)
            continue;
        YColor* row = target.GetRow(destination.top + run->row - maskPoint.y);
        Rows::template Coverage<Op>(row + first + shift, mask.GetRow(run->row) + first, last - first + 1, color);
    }
}
