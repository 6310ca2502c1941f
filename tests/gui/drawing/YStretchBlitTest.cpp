/*
 * Checks which source position each target column samples when a bitmap is stretched, and which
 * columns are left alone. The target is filled with a marker colour, one source row is stretched
 * into it, and the columns are compared with direct bilinear samples at the positions listed in
 * the test. Both bitmaps are one row high, so only the horizontal mapping varies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YStretchBlit.h"

namespace
{
// Its alpha of 4 cannot occur in SourceRow, where alpha starts at 100 and reaches 199 in the
// widest row used, so an untouched column is not mistaken for a drawn one.
const YColor kMarker(1, 2, 3, 4);
// NaN never equals itself, so ExpectColumns has to test for it with isnan.
constexpr float kUntouched = std::numeric_limits<float>::quiet_NaN();

// One row of distinct colours.
YBitmap SourceRow(int32_t width)
{
    YBitmap source(width, 1);
    for (int32_t x = 0; x < width; ++x)
        source.GetRow(0)[x] = YColor(uint8_t(x * 37), uint8_t(255 - x * 11), uint8_t(x * 5), uint8_t(100 + x));
    return source;
}

YBitmap MarkedTarget(int32_t width)
{
    YBitmap target(width, 1);
    target.Fill(kMarker);
    return target;
}

// Stretches one source row into the target's row with the Copy rule.
void Stretch(YBitmap& target, int32_t x1, int32_t x2, const YBitmap& source, float sx1, float sx2, uint8_t alpha = 255)
{
    StretchBlitBitmap(target, YRect{x1, 0, x2, 0}, source, sx1, 0.0f, sx2, 0.0f, YColor(255, 255, 255, alpha),
                      YStretchCopyRule());
}

// Each column holds the source sampled at its position, or the marker.
void ExpectColumns(const YBitmap& target, const YBitmap& source, const std::vector<float>& positions)
{
    ASSERT_EQ(size_t(target.GetWidth()), positions.size());
    for (int32_t x = 0; x < target.GetWidth(); ++x)
    {
        SCOPED_TRACE(x);
        YColor expected = kMarker;
        if (!std::isnan(positions[size_t(x)]))
            SampleBitmapBilinear(expected, source, positions[size_t(x)], 0.0f);
        EXPECT_EQ(target.GetPixel(x, 0), expected);
    }
}
} // namespace

TEST(YStretchBlit, MapsCornerToCorner)
{
    const YBitmap source = SourceRow(3);
    YBitmap target = MarkedTarget(5);
    Stretch(target, 0, 4, source, 0, 2);
    ExpectColumns(target, source, {0, 0.5f, 1, 1.5f, 2});
}

TEST(YStretchBlit, OneColumnOrEqualPositionsSampleOnePlace)
{
    const YBitmap source = SourceRow(5);
    YBitmap target = MarkedTarget(3);
    // With a single column there is no distance to divide by; it takes the start position 2 and
    // ignores the end.
    Stretch(target, 1, 1, source, 2, 4);
    ExpectColumns(target, source, {kUntouched, 2, kUntouched});
    YBitmap same = MarkedTarget(3);
    Stretch(same, 0, 2, source, 3, 3);
    ExpectColumns(same, source, {3, 3, 3});
}

TEST(YStretchBlit, ClippedColumnsSampleWhereTheyWouldUnclipped)
{
    const YBitmap source = SourceRow(6);
    YBitmap target = MarkedTarget(11);
    // Column 4 must still sample 4 * 0.5 = 2; clipping may not restart the source at 0.
    target.SetClipRect(YRect{4, 0, 10, 0});
    Stretch(target, 0, 10, source, 0, 5);
    ExpectColumns(target, source, {kUntouched, kUntouched, kUntouched, kUntouched, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5});
}

TEST(YStretchBlit, NegativeSourceStartSkipsWholeSteps)
{
    const YBitmap source = SourceRow(3);
    YBitmap target = MarkedTarget(6);
    // The missing 1.0 holds two whole steps (1 / 0.4 = 2.5), so columns 0 and 1 are skipped.
    // Sampling then starts at exactly 0, and column 5 reaches 3 * 0.4 = 1.2.
    Stretch(target, 0, 5, source, -1, 1); // step 0.4
    ExpectColumns(target, source, {kUntouched, kUntouched, 0, 0.4f, 0.8f, 1.2f});
}

TEST(YStretchBlit, SourceEndCutsTheDestination)
{
    const YBitmap narrow = SourceRow(3);
    YBitmap target = MarkedTarget(9);
    Stretch(target, 0, 8, narrow, 0, 4); // step 0.5
    ExpectColumns(target, narrow, {0, 0.5f, 1, 1.5f, 2, kUntouched, kUntouched, kUntouched, kUntouched});

    const YBitmap wide = SourceRow(100);
    YBitmap hundred = MarkedTarget(100);
    // The step is 100 / 99, so column 98 samples at about 98.99, but column 99 would need 100,
    // past the last source column 99.
    Stretch(hundred, 0, 99, wide, 0, 100);
    EXPECT_NE(hundred.GetPixel(98, 0), kMarker);
    EXPECT_EQ(hundred.GetPixel(99, 0), kMarker);
}

TEST(YStretchBlit, DegenerateCallsDrawNothing)
{
    const YBitmap source = SourceRow(4);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    YBitmap target = MarkedTarget(4);
    // In turn: reversed target, reversed source, NaN start, empty source, and a start beyond the
    // last column. They share one target, so a single check covers them all.
    Stretch(target, 3, 0, source, 0, 3);
    Stretch(target, 0, 3, source, 3, 0);
    Stretch(target, 0, 3, source, nan, 3);
    Stretch(target, 0, 3, YBitmap(), 0, 3);
    Stretch(target, 0, 3, source, 10, 20);
    ExpectColumns(target, source, {kUntouched, kUntouched, kUntouched, kUntouched});
}

TEST(YStretchBlit, CopyWritesTheWeightedAlpha)
{
    YBitmap source(1, 1);
    source.GetRow(0)[0] = YColor(40, 80, 120, 255);
    YBitmap target = MarkedTarget(2);
    // Equal source positions make both columns sample the one pixel. The rule stores the weight as
    // alpha and leaves the colours unscaled.
    Stretch(target, 0, 1, source, 0, 0, 128);
    // The sample is (39, 79, 119, 254); its weight ((254 + 1) * 128) >> 8 = 127.
    EXPECT_EQ(target.GetPixel(1, 0), YColor(39, 79, 119, 127));
}
