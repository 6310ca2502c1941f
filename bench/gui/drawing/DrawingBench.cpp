// The drawing code beside the libraries it stands on, doing the same work in
// the same run:
// - reading a 512 x 512 RGBA PNG from memory, beside libpng's simplified
//   reader decoding the same bytes into an RGBA buffer;
// - measuring a line of text with a sized font, beside summing FreeType's
//   advances glyph by glyph (what the glyph cache saves).
// After the run, the ratio of each pair (fastest repetitions) is printed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include <png.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "bench/framework/platform/BenchmarkRatioReporter.h"
#include "framework/module/YFreeTypeLibrary.h"
#include "framework/platform/YMemoryStream.h"
#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YFont.h"

namespace
{
constexpr int32_t kSide = 512;
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kLine = "The quick brown fox jumps over the lazy dog, 0123456789 times.";

// A PNG of smooth gradients with some noise, written by our writer.
const std::vector<uint8_t>& SamplePNG()
{
    static const std::vector<uint8_t> bytes = []
    {
        YBitmap image(kSide, kSide);
        uint32_t state = 12345;
        for (int32_t y = 0; y < kSide; ++y)
            for (int32_t x = 0; x < kSide; ++x)
            {
                state = state * 214013 + 2531011;
                image.GetRow(y)[x] = YColor(uint8_t(x / 2), uint8_t(y / 2), uint8_t((x + y) / 4 + (state >> 30)),
                                            uint8_t(255 - (x ^ y) / 8));
            }
        YMemoryStream stream;
        image.SavePNG(stream);
        stream.Seek(0, YStream::kSeekFromStart);
        return std::vector<uint8_t>(stream.GetCurrentData(), stream.GetCurrentData() + stream.GetSize());
    }();
    return bytes;
}

void BM_YBitmapLoadPNG(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = SamplePNG();
    YBitmap bitmap;
    for (auto _ : state)
    {
        YMemoryStream stream;
        stream.SetData(const_cast<uint8_t*>(bytes.data()), int32_t(bytes.size()));
        bitmap.LoadPNG(stream);
        benchmark::DoNotOptimize(bitmap.GetPixels());
    }
}
BENCHMARK(BM_YBitmapLoadPNG)->Unit(benchmark::kMillisecond);

void BM_ReferenceLibpngSimplified(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = SamplePNG();
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4);
    for (auto _ : state)
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
        image.format = PNG_FORMAT_RGBA;
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_ReferenceLibpngSimplified)->Unit(benchmark::kMillisecond);

void BM_YFontGetTextWidth(benchmark::State& state)
{
    YFreeTypeLibrary::Start();
    YFont font;
    YFontDescriptor descriptor;
    descriptor.SetPath(kFontPath);
    font.LoadFromFile(descriptor);
    font.SetSize(14, 0);
    const YString line(kLine);
    for (auto _ : state)
        benchmark::DoNotOptimize(font.GetTextWidth(line));
}
BENCHMARK(BM_YFontGetTextWidth)->Unit(benchmark::kMicrosecond);

void BM_ReferenceFreeTypeAdvances(benchmark::State& state)
{
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    FT_New_Face(library, kFontPath, 0, &face);
    FT_Set_Char_Size(face, 0, 14 * 64, 0, 0);
    for (auto _ : state)
    {
        long width = 0;
        for (const char* c = kLine; *c; ++c)
            if (FT_Load_Char(face, FT_ULong(*c), FT_LOAD_DEFAULT) == 0)
                width += face->glyph->advance.x;
        benchmark::DoNotOptimize(width);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_ReferenceFreeTypeAdvances)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchmarkRatioReporter reporter({{"PNG reading", "BM_YBitmapLoadPNG", "BM_ReferenceLibpngSimplified"},
                                     {"text width", "BM_YFontGetTextWidth", "BM_ReferenceFreeTypeAdvances"}},
                                    BenchmarkRatioReporter::Repetitions::Fastest, "ours / reference");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
