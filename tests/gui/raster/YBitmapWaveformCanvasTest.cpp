#include <gtest/gtest.h>

#include "framework/core/YException.h"
#include "framework/dsp/YAudioSample.h"
#include "gui/raster/YBitmapWaveformCanvas.h"

// A silent one-channel sample over 10 columns of 10 rows: every column is a
// one-pixel span on row 5 in black at alpha 240, modulating the white bitmap.
TEST(BitmapWaveformCanvas, TheSamplePaintsItsColumnsIntoTheBitmap)
{
    YAudioSample sample;
    sample.Allocate(1, 100);
    YBitmap bitmap(10, 10);
    bitmap.Fill(YColor(255, 255, 255, 255));
    YBitmapWaveformCanvas canvas(bitmap);
    sample.PaintWaveform(canvas, false, 0, 99, 0, -1.0f, 1.0f, 0, YWaveformTransform::Linear);

    // Edge pixels keep what the span gave them: (255·15 + 240·0) >> 8 = 14.
    EXPECT_EQ(bitmap.GetPixel(0, 5), YColor(14, 14, 14, 240));
    EXPECT_EQ(bitmap.GetPixel(9, 5), YColor(14, 14, 14, 240));
    EXPECT_EQ(bitmap.GetPixel(0, 0), YColor(255, 255, 255, 255));
    // Inside, softening spreads the trace a little into its neighbours.
    EXPECT_LT(bitmap.GetPixel(5, 5).r, 60);
    EXPECT_LT(bitmap.GetPixel(5, 4).r, 255);
    EXPECT_GE(bitmap.GetPixel(5, 1).r, 250); // far from the trace: almost white
}

TEST(BitmapWaveformCanvas, AnEmptyBitmapIsRefused)
{
    YAudioSample sample;
    sample.Allocate(1, 10);
    YBitmap bitmap;
    YBitmapWaveformCanvas canvas(bitmap);
    EXPECT_THROW(sample.PaintWaveform(canvas, false, 0, 9, 0, -1.0f, 1.0f, 0, YWaveformTransform::Linear), YException);
}
