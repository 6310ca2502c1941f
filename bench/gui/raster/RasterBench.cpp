// The software drawer beside pixman doing the same work on a 1024 x 1024
// bitmap of four-byte pixels (R, G, B, A in memory, pixman's a8b8g8r8):
// - fill: a half-transparent colour over the whole bitmap;
// - alpha blend: a half-transparent picture of the same size over it;
// - mask blit: a colour through an 8-bit coverage mask of the same size;
// - stretched blit: a 512 x 512 picture scaled up bilinearly over it.
// pixman works on premultiplied pixels and rounds differently, so the
// pictures differ slightly; the work per pixel is the same. After the run
// the ratio of each pair (fastest repetitions) is printed.
#include <benchmark/benchmark.h>

#include <pixman.h>

#include "bench/framework/platform/BenchmarkRatioReporter.h"
#include "gui/raster/YDrawerToYBitmap.h"

namespace
{
// Runs each drawing operation twice, once through the drawer and once through pixman, on targets
// filled with the same generated pattern. Pictures, masks and pixman images are set up before the
// timed loop, so only the drawing call is measured. The pixman side draws straight into the memory
// of a YBitmap or YAlphaMask, which must therefore outlive the image wrapped around it. The main
// function pairs the results by benchmark name, including those registered in ShapeBench.cpp, and
// hands them to the ratio reporter.
constexpr int32_t kSide = 1024;

// The colour channels keep the low eight bits of the coordinates, so the pattern repeats every 256
// pixels: x = 300 gives red 44. The alpha is the same for the whole picture.
YBitmap Picture(int32_t side, uint8_t alpha)
{
    YBitmap picture(side, side);
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x)
            picture.GetRow(y)[x] = YColor(uint8_t(x), uint8_t(y), uint8_t(x ^ y), alpha);
    return picture;
}

// pixman uses the bitmap's pixels in place and does not free them. The caller releases the
// returned image with pixman_image_unref. The stride is in bytes, 4096 for a width of 1024, and
// assumes that rows follow each other without padding.
pixman_image_t* Wrap(YBitmap& bitmap)
{
    return pixman_image_create_bits(PIXMAN_a8b8g8r8, bitmap.GetWidth(), bitmap.GetHeight(),
                                    reinterpret_cast<uint32_t*>(bitmap.GetPixels()), bitmap.GetWidth() * 4);
}

void MakeMask(YAlphaMask& mask)
{
    mask.SetSize(kSide, kSide);
    // Since 7 is odd, each row runs through all 256 coverage values, from empty to full, four
    // times over. For example, x = 100, y = 0 gives 700 & 255 = 188.
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x)
            mask.GetCoverage()[int64_t(y) * kSide + x] = uint8_t((x * 7 + y * 3) & 255);
}

void BM_YDrawerFill(benchmark::State& state)
{
    YBitmap target = Picture(kSide, 255);
    YDrawerToYBitmap drawer(&target);
    // The target is not restored between iterations, so each pass blends over the result of the
    // one before.
    for (auto _ : state)
    {
        drawer.FillRectangle(YRect{0, 0, kSide - 1, kSide - 1}, YColor(200, 100, 50, 128), YColorOp::Alphablend);
        benchmark::DoNotOptimize(target.GetPixels());
    }
}
BENCHMARK(BM_YDrawerFill)->Unit(benchmark::kMillisecond);

void BM_ReferencePixmanFill(benchmark::State& state)
{
    YBitmap target = Picture(kSide, 255);
    pixman_image_t* image = Wrap(target);
    // pixman takes 16-bit premultiplied channels. Multiplying by 257 widens 8 bits to 16 (255
    // becomes 65535), and 128 / 255 applies the alpha: red is 200 * 128 * 257 / 255 = 25800, with
    // an alpha of 32896.
    const pixman_color_t colour{uint16_t(200 * 128 * 257 / 255), uint16_t(100 * 128 * 257 / 255),
                                uint16_t(50 * 128 * 257 / 255), 128 * 257};
    // The far edges of a pixman box are exclusive, so it ends at 1024 where the drawer's YRect
    // ends at 1023.
    const pixman_box32_t box{0, 0, kSide, kSide};
    for (auto _ : state)
    {
        pixman_image_fill_boxes(PIXMAN_OP_OVER, image, &colour, 1, &box);
        benchmark::DoNotOptimize(target.GetPixels());
    }
    pixman_image_unref(image);
}
BENCHMARK(BM_ReferencePixmanFill)->Unit(benchmark::kMillisecond);

void BM_YDrawerAlphaBlend(benchmark::State& state)
{
    YBitmap target = Picture(kSide, 255);
    const YBitmap source = Picture(kSide, 128);
    YDrawerToYBitmap drawer(&target);
    for (auto _ : state)
    {
        drawer.BitBlt(YRect{0, 0, kSide - 1, kSide - 1}, source, YPoint{0, 0}, 255, YColorOp::Alphablend);
        benchmark::DoNotOptimize(target.GetPixels());
    }
}
BENCHMARK(BM_YDrawerAlphaBlend)->Unit(benchmark::kMillisecond);

void BM_ReferencePixmanAlphaBlend(benchmark::State& state)
{
    YBitmap target = Picture(kSide, 255);
    YBitmap source = Picture(kSide, 128);
    pixman_image_t* destination = Wrap(target);
    pixman_image_t* picture = Wrap(source);
    for (auto _ : state)
    {
        // The null argument means no mask. The six zeros are the source, mask and destination
        // origins, followed by the width and height.
        pixman_image_composite32(PIXMAN_OP_OVER, picture, nullptr, destination, 0, 0, 0, 0, 0, 0, kSide, kSide);
        benchmark::DoNotOptimize(target.GetPixels());
    }
    pixman_image_unref(picture);
    pixman_image_unref(destination);
}
BENCHMARK(BM_ReferencePixmanAlphaBlend)->Unit(benchmark::kMillisecond);

void BM_YDrawerMaskBlit(benchmark::State& state)
{
    YBitmap target = Picture(kSide, 255);
    YAlphaMask mask;
    MakeMask(mask);
    YDrawerToYBitmap drawer(&target);
    for (auto _ : state)
    {
        drawer.AlphaMask(YRect{0, 0, kSide - 1, kSide - 1}, mask, YPoint{0, 0}, YColor(200, 100, 50, 255),
                         YColorOp::Alphablend);
        benchmark::DoNotOptimize(target.GetPixels());
    }
}
BENCHMARK(BM_YDrawerMaskBlit)->Unit(benchmark::kMillisecond);

void BM_ReferencePixmanMaskBlit(benchmark::State& state)
{
    YBitmap target = Picture(kSide, 255);
    YAlphaMask mask;
    MakeMask(mask);
    pixman_image_t* destination = Wrap(target);
    // One byte per pixel makes the stride equal to the width. pixman wants strides in multiples of
    // four bytes, which a changed kSide must still satisfy.
    pixman_image_t* coverage =
        pixman_image_create_bits(PIXMAN_a8, kSide, kSide, reinterpret_cast<uint32_t*>(mask.GetCoverage()), kSide);
    // The colour is opaque, so its premultiplied channels equal the plain ones and need only the
    // widening by 257.
    const pixman_color_t colour{200 * 257, 100 * 257, 50 * 257, 0xFFFF};
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    for (auto _ : state)
    {
        pixman_image_composite32(PIXMAN_OP_OVER, solid, coverage, destination, 0, 0, 0, 0, 0, 0, kSide, kSide);
        benchmark::DoNotOptimize(target.GetPixels());
    }
    pixman_image_unref(solid);
    pixman_image_unref(coverage);
    pixman_image_unref(destination);
}
BENCHMARK(BM_ReferencePixmanMaskBlit)->Unit(benchmark::kMillisecond);

void BM_YDrawerStretchBlit(benchmark::State& state)
{
    YBitmap target = Picture(kSide, 255);
    const YBitmap source = Picture(kSide / 2, 200);
    YDrawerToYBitmap drawer(&target);
    for (auto _ : state)
    {
        drawer.StretchBlt(YRect{0, 0, kSide - 1, kSide - 1}, source, YRect{0, 0, kSide / 2 - 1, kSide / 2 - 1}, 255,
                          YColorOp::Alphablend);
        benchmark::DoNotOptimize(target.GetPixels());
    }
}
BENCHMARK(BM_YDrawerStretchBlit)->Unit(benchmark::kMillisecond);

void BM_ReferencePixmanStretchBlit(benchmark::State& state)
{
    YBitmap target = Picture(kSide, 255);
    YBitmap source = Picture(kSide / 2, 200);
    pixman_image_t* destination = Wrap(target);
    pixman_image_t* picture = Wrap(source);
    pixman_transform_t scale;
    // A pixman transform maps destination coordinates to source coordinates, so doubling the size
    // takes a scale of 0.5: destination x = 1000 reads near source x = 500.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(picture, &scale);
    // Without this pixman would use its default nearest-pixel filter, which is less work than the
    // bilinear scaling it is compared with.
    pixman_image_set_filter(picture, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    for (auto _ : state)
    {
        pixman_image_composite32(PIXMAN_OP_OVER, picture, nullptr, destination, 0, 0, 0, 0, 0, 0, kSide, kSide);
        benchmark::DoNotOptimize(target.GetPixels());
    }
    pixman_image_unref(picture);
    pixman_image_unref(destination);
}
BENCHMARK(BM_ReferencePixmanStretchBlit)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Each entry holds a label, our benchmark and its reference. The names are plain strings that
    // must follow any renaming of the functions. Options such as Iterations or Arg add a suffix to
    // the name Google Benchmark reports, which would then differ from the one given here.
    BenchmarkRatioReporter reporter(
        {{"fill", "BM_YDrawerFill", "BM_ReferencePixmanFill"},
         {"alpha blend", "BM_YDrawerAlphaBlend", "BM_ReferencePixmanAlphaBlend"},
         {"mask blit", "BM_YDrawerMaskBlit", "BM_ReferencePixmanMaskBlit"},
         {"stretched blit", "BM_YDrawerStretchBlit", "BM_ReferencePixmanStretchBlit"},
         {"filled circle", "BM_YDrawerFillCircle", "BM_ReferencePixmanFillCircle"},
         {"filled round rectangle", "BM_YDrawerFillRoundRectangle", "BM_ReferencePixmanFillRoundRectangle"},
         {"filled polygon", "BM_YDrawerFillPolygon", "BM_ReferencePixmanFillPolygon"}},
        BenchmarkRatioReporter::Repetitions::Fastest, "ours / reference");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
