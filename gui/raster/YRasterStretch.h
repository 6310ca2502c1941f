#pragma once

// The loops of the stretched blit and its two one-axis forms: every
// destination pixel takes one bilinear sample of the source (positions kept
// inside the source by the sampler), weighted by the sample's alpha and the
// colour's alpha. The split of each column's position (its base pixel and
// weight) depends on the column alone, so it is worked out once per call
// into a table that every row reads, from the same single-precision
// position as a pixel-by-pixel loop would use. Two shortcuts give the same
// bytes: Alphablend over source rows transparent throughout needs no sample,
// and source rows that several target rows share are blended along x once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

#include "gui/drawing/YPixelRules.h"
#include "gui/drawing/YStretchBlit.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/raster/YRasterRows.h"

namespace YRasterStretchDetail
{
// The repeated axis: destination span d1..d2 clipped to c1..c2 and the
// source range r1..r2 cut to the source; the phase is kept from the
// unclipped d1. Empty (last < first) when nothing is left or the range
// misses the source.
struct RepeatedAxis
{
    int32_t first = 0;
    int32_t last = -1;
    int32_t anchor = 0;
    int32_t r1 = 0;
    int32_t count = 0;
};

inline RepeatedAxis MapRepeatedAxis(int32_t d1, int32_t d2, int32_t c1, int32_t c2, int32_t r1, int32_t r2,
                                    int32_t sourceSize) noexcept
{
    RepeatedAxis axis;
    r1 = std::max(r1, 0);
    r2 = std::min(r2, sourceSize - 1);
    if (r2 < r1)
        return axis;
    axis.anchor = d1;
    axis.first = std::max(d1, c1);
    axis.last = std::min(d2, c2);
    axis.r1 = r1;
    axis.count = r2 - r1 + 1;
    return axis;
}

// The source index of destination index i on the repeated axis.
inline int32_t RepeatedIndex(const RepeatedAxis& axis, int32_t i) noexcept
{
    return axis.r1 + int32_t((int64_t(i) - axis.anchor) % axis.count);
}

// Columns split at a time; a wider run splits each row's columns afresh, a
// chunk at a time, so rows are still drawn one after the other.
constexpr int32_t kColumnChunk = 2048;

// Whether source rows are transparent throughout, asked of Rows and kept for
// the last two rows asked: neighbouring target rows sample the same ones.
template <class Rows>
class TransparentSourceRows
{
public:
    explicit TransparentSourceRows(int32_t width) noexcept : width_(width) {}

    bool Of(const YColor* row) noexcept
    {
        for (const Known& known : known_)
            if (known.row == row)
                return known.transparent;
        Known& known = known_[next_];
        next_ ^= 1;
        known = Known{row, Rows::Transparent(row, width_)};
        return known.transparent;
    }

private:
    struct Known
    {
        const YColor* row = nullptr;
        bool transparent = false;
    };
    Known known_[2];
    int32_t next_ = 0;
    int32_t width_;
};

// The source rows blended along x at the columns of a call, kept for the
// last two rows asked: a magnified stretch samples each source row for
// several target rows, and a row that was the lower one becomes the upper.
template <class Rows>
class InterpolatedSourceRows
{
public:
    InterpolatedSourceRows(const YBilinearAxis* columns, int32_t count) noexcept : columns_(columns), count_(count) {}

    // The upper and the lower row of the sampled pair, interpolated.
    void Of(const YBilinearRows& rows, const YColor*& top, const YColor*& bottom) noexcept
    {
        int32_t upper = Find(rows.upper);
        int32_t lower = Find(rows.lower);
        if (upper < 0)
            upper = Fill(lower == 0 ? 1 : 0, rows.upper);
        if (lower < 0)
            lower = Fill(upper == 0 ? 1 : 0, rows.lower);
        top = Pixels(upper);
        bottom = Pixels(lower);
    }

private:
    int32_t Find(const YColor* row) const noexcept { return sources_[0] == row ? 0 : sources_[1] == row ? 1 : -1; }
    int32_t Fill(int32_t slot, const YColor* row) noexcept
    {
        Rows::Interpolate(Pixels(slot), row, columns_, count_);
        sources_[slot] = row;
        return slot;
    }
    YColor* Pixels(int32_t slot) noexcept { return reinterpret_cast<YColor*>(storage_[slot]); }

    const YBilinearAxis* columns_;
    int32_t count_;
    const YColor* sources_[2] = {nullptr, nullptr};
    // Left uninitialised: only filled pixels are read.
    alignas(16) std::byte storage_[2][kColumnChunk * sizeof(YColor)];
};

// Whether neighbouring target rows sample a source row in common, so that
// interpolating each source row once pays.
template <class RowsAt>
bool SharesSourceRows(RowsAt& rowsAt, int32_t first, int32_t last) noexcept
{
    if (first >= last)
        return false;
    const YBilinearRows a = rowsAt(first);
    const YBilinearRows b = rowsAt(first + 1);
    return b.upper == a.upper || b.upper == a.lower;
}

// Draws rows first..last of the target, columns x1..x2: row y samples the
// rows rowsAt(y) of the source at the columns columnAt(x).
template <YColorOp Op, class Rows, class RowsAt, class ColumnAt>
void DrawStretchedRows(YBitmap& target, const YBitmap& source, int32_t first, int32_t last, int32_t x1, int32_t x2,
                       uint32_t g, RowsAt rowsAt, ColumnAt columnAt) noexcept
{
    // Left uninitialised (a default split is zeroed): only split columns are read.
    alignas(YBilinearAxis) std::byte storage[kColumnChunk * sizeof(YBilinearAxis)];
    YBilinearAxis* const columns = reinterpret_cast<YBilinearAxis*>(storage);
    auto split = [&](int32_t from, int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            ::new (&columns[i]) YBilinearAxis(columnAt(from + i));
    };
    const int32_t width = x2 - x1 + 1;
    if (width <= kColumnChunk)
        split(x1, width);
    // A source that is the target may read pixels this call has changed:
    // only pixel by pixel gives that.
    const bool itself = &source == &target;
    TransparentSourceRows<Rows> transparent(source.GetWidth());
    // Each sample blends two source pixels along x in each of two rows, then
    // the rows: where target rows share source rows, each is blended along x once.
    const bool separable = !itself && width <= kColumnChunk && source.GetWidth() >= 2 && source.GetHeight() >= 2 &&
                           SharesSourceRows(rowsAt, first, last);
    InterpolatedSourceRows<Rows> interpolated(columns, separable ? width : 0);
    for (int32_t y = first; y <= last; ++y)
    {
        const YBilinearRows rows = rowsAt(y);
        YColor* row = target.GetRow(y);
        if constexpr (Op == YColorOp::Alphablend)
            if (!itself && transparent.Of(rows.upper) && (!rows.lower || transparent.Of(rows.lower)))
            {
                // Every sample is transparent and weighs 0, which only takes a step off each colour byte.
                Rows::template Span<Op>(row + x1, width, YColor(), 0);
                continue;
            }
        if (separable)
        {
            const YColor* top = nullptr;
            const YColor* bottom = nullptr;
            interpolated.Of(rows, top, bottom);
            Rows::template Between<Op>(row + x1, top, bottom, rows.weight, width, g);
            continue;
        }
        for (int32_t from = x1; from <= x2; from += kColumnChunk)
        {
            const int32_t count = std::min(x2 - from + 1, kColumnChunk);
            if (width > kColumnChunk)
                split(from, count);
            if (itself)
                YScalarRows::Stretch<Op>(row + from, rows, columns, count, g);
            else
                Rows::template Stretch<Op>(row + from, rows, columns, count, g);
        }
    }
}
} // namespace YRasterStretchDetail

template <YColorOp Op, class Rows>
void YDrawerToYBitmap::StretchBlt(YBitmap& target, const YRect& destination, const YBitmap& source, float sx1,
                                  float sy1, float sx2, float sy2, const YColor& color) noexcept
{
    YStretchBlitDetail::Axis columns;
    YStretchBlitDetail::Axis rows;
    if (!YStretchBlitDetail::MapStretchBlit(target, destination, source, sx1, sy1, sx2, sy2, columns, rows))
        return;
    const int32_t sourceWidth = source.GetWidth();
    YRasterStretchDetail::DrawStretchedRows<Op, Rows>(
        target, source, rows.d1, rows.d2, columns.d1, columns.d2, color.a,
        [&](int32_t y) { return YBilinearRows(source, rows.s1 + float(y - rows.d1) * rows.step); },
        [&](int32_t x) { return SplitBilinearAxis(columns.s1 + float(x - columns.d1) * columns.step, sourceWidth); });
}

template <YColorOp Op, class Rows>
void YDrawerToYBitmap::StretchBltH(YBitmap& target, const YRect& destination, const YBitmap& source, int32_t r1,
                                   int32_t r2, float u1, float u2, const YColor& color) noexcept
{
    if (destination.IsEmpty() || !(u1 <= u2) || r1 > r2)
        return;
    if (source.IsEmpty() || source.IsPaletteForm())
        return;
    const YRect& clip = target.GetClipRect();
    const auto columns = YStretchBlitDetail::MapAxis(destination.left, destination.right, u1, u2, clip.left, clip.right,
                                                     source.GetWidth());
    const auto rows = YRasterStretchDetail::MapRepeatedAxis(destination.top, destination.bottom, clip.top, clip.bottom,
                                                            r1, r2, source.GetHeight());
    if (columns.d2 < columns.d1 || rows.last < rows.first)
        return;
    const int32_t sourceWidth = source.GetWidth();
    YRasterStretchDetail::DrawStretchedRows<Op, Rows>(
        target, source, rows.first, rows.last, columns.d1, columns.d2, color.a,
        [&](int32_t y) { return YBilinearRows(source, float(YRasterStretchDetail::RepeatedIndex(rows, y))); },
        [&](int32_t x) { return SplitBilinearAxis(columns.s1 + float(x - columns.d1) * columns.step, sourceWidth); });
}

template <YColorOp Op, class Rows>
void YDrawerToYBitmap::StretchBltV(YBitmap& target, const YRect& destination, const YBitmap& source, int32_t r1,
                                   int32_t r2, float u1, float u2, const YColor& color) noexcept
{
    if (destination.IsEmpty() || !(u1 <= u2) || r1 > r2)
        return;
    if (source.IsEmpty() || source.IsPaletteForm())
        return;
    const YRect& clip = target.GetClipRect();
    const auto rows = YStretchBlitDetail::MapAxis(destination.top, destination.bottom, u1, u2, clip.top, clip.bottom,
                                                  source.GetHeight());
    const auto columns = YRasterStretchDetail::MapRepeatedAxis(destination.left, destination.right, clip.left,
                                                               clip.right, r1, r2, source.GetWidth());
    if (rows.d2 < rows.d1 || columns.last < columns.first)
        return;
    const int32_t sourceWidth = source.GetWidth();
    YRasterStretchDetail::DrawStretchedRows<Op, Rows>(
        target, source, rows.d1, rows.d2, columns.first, columns.last, color.a,
        [&](int32_t y) { return YBilinearRows(source, rows.s1 + float(y - rows.d1) * rows.step); },
        [&](int32_t x)
        { return SplitBilinearAxis(float(YRasterStretchDetail::RepeatedIndex(columns, x)), sourceWidth); });
}
