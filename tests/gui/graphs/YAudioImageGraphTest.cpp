/*
 * Tests a graph that renders an audio sample into a bitmap and blits that bitmap when painted. One
 * test compares the rendered pixels with the sample's own waveform painting for several zoom
 * windows, another follows the image through a resize, a new source and an empty area. A graph
 * without a source must release its image and paint nothing. A small drawer records the blits, so
 * the rectangles and the alpha can be checked without real drawing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/dsp/YAudioSample.h"
#include "gui/drawing/YDrawer.h"
#include "gui/graphs/YAudioImageGraph.h"
#include "gui/raster/YBitmapWaveformCanvas.h"
#include "tests/gui/graphs/GraphTestSupport.h"

namespace
{
// Records the stretched blits of a paint.
class BlitRecordingDrawer final : public YDrawer
{
public:
    // The bitmap itself is not recorded; tests look at it through the graph's GetImage.
    struct Blit
    {
        YRect destination;
        YRect source;
        uint8_t alpha;
    };
    void StretchBlt(YRect destination, const YBitmap&, YRect source, uint8_t alpha, YColorOp) override
    {
        calls.push_back(Blit{destination, source, alpha});
    }
    std::vector<Blit> calls;
};

// 1000 frames of two channels: silence, then a ramp that rises to full scale.
void FillAudioImageSample(YAudioSample& sample)
{
    sample.Allocate(2, 1000);
    for (int32_t i = 500; i < 1000; ++i)
    {
        // The divisor 499 makes the last frame reach exactly 1: (999 - 500) / 499. The second
        // channel is the mirror image.
        sample.GetChannel(0)[i] = float(i - 500) / 499.0f;
        sample.GetChannel(1)[i] = -float(i - 500) / 499.0f;
    }
}

bool SameAudioImagePixels(const YBitmap& a, const YBitmap& b)
{
    // The sizes are compared first, because memcmp over a's four bytes per pixel would read past a
    // smaller b.
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
           std::memcmp(a.GetPixels(), b.GetPixels(), size_t(a.GetWidth()) * size_t(a.GetHeight()) * 4) == 0;
}

TEST(AudioImageGraph, WithoutASourceItPaintsNothingAndOnlyReleasesTheImage)
{
    FakeGraphHost host;
    YAudioImageGraph graph;
    YBitmap shared(8, 8);
    graph.SetSource(nullptr, &shared);
    EXPECT_TRUE(graph.IsImageShared());
    host.Attach(graph);
    // Attaching updates the ranges, and with no source that empties the caller's bitmap instead of
    // rendering into it.
    EXPECT_EQ(shared.GetWidth(), 0);
    BlitRecordingDrawer drawer;
    graph.Paint(host, drawer);
    EXPECT_TRUE(drawer.calls.empty());
}

// The rendered image equals the sample's own waveform painting of the
// expected samples and value window, in the style's opaque red and blue.
TEST(AudioImageGraph, TheZoomWindowChoosesTheSamplesAndTheValueWindow)
{
    // The zoom's fractions pick frames out of 1000, so 0 to 0.25 becomes 0 to 250, and an end of
    // 1.0 stops at the last frame, 999. On the linear scale values span -1 to 1, so 0.5 maps to -1
    // + 2 * 0.5 = 0; the other scales take the fractions unchanged. When transposed, the first
    // pair selects values and the second selects frames.
    struct Case
    {
        YGraphZoomWindow zoom;
        bool transposed;
        YWaveformTransform scale;
        int32_t first, last;
        float minimum, maximum;
    } cases[] = {
        {{0.5, 1.0, 0.0, 1.0}, false, YWaveformTransform::Linear, 500, 999, -1.0f, 1.0f},
        {{0.0, 0.25, 0.5, 1.0}, false, YWaveformTransform::Linear, 0, 250, 0.0f, 1.0f},
        {{0.0, 0.5, 0.25, 0.75}, false, YWaveformTransform::Square, 0, 500, 0.25f, 0.75f},
        {{0.1, 0.6, 0.5, 1.0}, true, YWaveformTransform::Absolute, 500, 999, 0.1f, 0.6f},
        {{0.0, 1.0, -0.5, 2.0}, false, YWaveformTransform::Decibels80, 0, 999, -0.5f, 2.0f},
    };
    YAudioSample sample;
    FillAudioImageSample(sample);
    for (const Case& c : cases)
    {
        // With inclusive edges this area is 100 by 50 pixels, the size of the expected bitmap
        // below.
        FakeGraphHost host(YRect{10, 20, 109, 69});
        host.SetZoom(c.zoom);
        YAudioImageGraph graph;
        graph.SetTransposed(c.transposed);
        graph.SetScale(c.scale);
        graph.SetSource(&sample);
        // Source, scale and orientation are set before this call, because attaching already
        // renders the image; no paint follows.
        host.Attach(graph);

        YBitmap expected(100, 50);
        expected.Fill(YColor(255, 255, 255, 0));
        YBitmapWaveformCanvas canvas(expected);
        YColor red = host.GetHostControl().GetStyleColor(YStdColor::Red);
        YColor blue = host.GetHostControl().GetStyleColor(YStdColor::Blue);
        // Style colours may carry another alpha, but the waveform is drawn opaque.
        red.a = blue.a = 255;
        sample.PaintWaveform(canvas, c.transposed, c.first, c.last, red.Packed(), c.minimum, c.maximum, blue.Packed(),
                             c.scale);
        EXPECT_TRUE(SameAudioImagePixels(graph.GetImage(), expected)) << c.first << ".." << c.last;
        EXPECT_TRUE(graph.GetImage().IsModified());
    }
}

TEST(AudioImageGraph, APaintBlitsTheImageAndRendersAgainAfterAResizeOrANewSource)
{
    YAudioSample sample;
    FillAudioImageSample(sample);
    FakeGraphHost host(YRect{0, 0, 99, 49});
    YAudioImageGraph graph;
    graph.SetSource(&sample);
    graph.SetImageAlpha(120);
    host.Attach(graph);

    // The area changes without another Attach, so the paint itself has to notice that the 100 by
    // 50 image no longer fits.
    host.SetArea(YRect{5, 6, 204, 85});
    BlitRecordingDrawer drawer;
    graph.Paint(host, drawer);
    ASSERT_EQ(drawer.calls.size(), 1u);
    const BlitRecordingDrawer::Blit& blit = drawer.calls[0];
    EXPECT_EQ(blit.alpha, 120);
    EXPECT_EQ(blit.destination.left, 5);
    EXPECT_EQ(blit.destination.bottom, 85);
    EXPECT_EQ(blit.source.left, 0);
    // The new area is 204 - 5 + 1 = 200 wide and 85 - 6 + 1 = 80 high, and the whole image is the
    // source, with no scaling.
    EXPECT_EQ(blit.source.right, 199);
    EXPECT_EQ(blit.source.bottom, 79);
    EXPECT_EQ(graph.GetImage().GetWidth(), 200);

    // A new source drops the image; the next paint renders it again.
    graph.SetSource(&sample);
    // Even setting the same sample again counts as a new source, so the old pixels cannot linger
    // if its contents changed.
    EXPECT_EQ(graph.GetImage().GetWidth(), 0);
    graph.Paint(host, drawer);
    EXPECT_EQ(graph.GetImage().GetHeight(), 80);

    // An empty area renders nothing and blits nothing.
    host.SetArea(kEmptyRect);
    drawer.calls.clear();
    graph.Paint(host, drawer);
    EXPECT_TRUE(drawer.calls.empty());
}
} // namespace
