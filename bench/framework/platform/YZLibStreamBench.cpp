// The compressed stream beside raw zlib doing the same work: 10 MiB deflated
// into and inflated from a memory stream. After the run, the ratio of each
// pair (our time / zlib's time, fastest repetitions) is printed.
#include <benchmark/benchmark.h>

#include <vector>

#include <zlib.h>

#include "bench/framework/platform/BenchmarkRatioReporter.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YZLibStream.h"

namespace
{
// 10,485,760 bytes, which fits the int32_t lengths that the streams take. It is also exactly 160
// times kReadPiece, which decides how the inflate loops below end.
constexpr size_t kDataSize = size_t(10) << 20;
constexpr int kQuality = 70; // zlib level 6, its default
// The raw zlib runs use this level directly while the stream is given kQuality. The two must stay
// equivalent, or the deflate ratio compares different amounts of work.
constexpr int kLevel = 6;
constexpr int32_t kBlockSize = 4096;
constexpr int32_t kReadPiece = 64 * 1024;

// Text-like data that compresses, with some noise.
const std::vector<uint8_t>& SampleData()
{
    static const std::vector<uint8_t> data = []
    {
        std::vector<uint8_t> bytes(kDataSize);
        uint32_t state = 12345;
        for (size_t i = 0; i < bytes.size(); ++i)
        {
            state = state * 214013 + 2531011;
            // When the top four bits are zero, about one byte in 16, the byte is noise taken from
            // bits 16 to 23. Otherwise it is a lowercase letter that moves on every 7 bytes,
            // shifted by 0 to 3 from the top two bits. For i = 14 and a shift of 1, 14 / 7 + 1 = 3
            // gives 'd'.
            bytes[i] = (state >> 28) == 0 ? uint8_t(state >> 16) : uint8_t('a' + (i / 7 + (state >> 30)) % 26);
        }
        return bytes;
    }();
    return data;
}

// Compressed once by raw zlib rather than by YZLibStream, so all the inflate benchmarks read
// identical input that does not depend on the stream's own writer.
const std::vector<uint8_t>& CompressedSample()
{
    static const std::vector<uint8_t> compressed = []
    {
        const std::vector<uint8_t>& data = SampleData();
        // compressBound gives the worst-case size, so compress2 has enough room even for data that
        // does not shrink. The length goes in as the capacity and comes back as the bytes used, to
        // which the vector is then cut.
        std::vector<uint8_t> bytes(compressBound(uLong(data.size())));
        uLongf length = uLongf(bytes.size());
        compress2(bytes.data(), &length, data.data(), uLong(data.size()), kLevel);
        bytes.resize(length);
        return bytes;
    }();
    return compressed;
}

// A memory stream sized once, so that neither side pays for its growth.
void Rewind(YMemoryStream& sink)
{
    sink.Seek(0, YStream::kSeekFromStart);
    sink.SetSize(0);
}

void BM_YZLibStreamDeflate(benchmark::State& state)
{
    const std::vector<uint8_t>& data = SampleData();
    YMemoryStream sink;
    sink.Reserve(int32_t(data.size()));
    for (auto _ : state)
    {
        Rewind(sink);
        // Constructed, opened and closed in each iteration, so setup and teardown are timed here
        // just as deflateInit and deflateEnd are in the reference.
        YZLibStream zlib;
        zlib.Open(&sink, true, kQuality);
        zlib.Write(data.data(), int32_t(data.size()));
        zlib.Finish();
        zlib.Close();
        benchmark::DoNotOptimize(sink.GetSize());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK(BM_YZLibStreamDeflate)->Unit(benchmark::kMillisecond);

void BM_ReferenceZLibDeflate(benchmark::State& state)
{
    const std::vector<uint8_t>& data = SampleData();
    YMemoryStream sink;
    sink.Reserve(int32_t(data.size()));
    uint8_t block[kBlockSize];
    for (auto _ : state)
    {
        Rewind(sink);
        // Zeroing the structure leaves the allocator fields null, which makes zlib use its default
        // allocator; deflateInit reads them, so they must be set beforehand.
        z_stream z{};
        deflateInit(&z, kLevel);
        z.next_in = const_cast<Bytef*>(data.data());
        z.avail_in = uInt(data.size());
        int result;
        do
        {
            z.next_out = block;
            z.avail_out = kBlockSize;
            // All the input is supplied up front, so Z_FINISH is right from the first call.
            // deflate returns Z_OK while it still needs output room, and the loop hands it the
            // emptied block again until Z_STREAM_END.
            result = deflate(&z, Z_FINISH);
            // Writes just the filled part of the block: with 1,000 bytes still available, 4096 -
            // 1000 = 3096 bytes go out.
            sink.Write(block, kBlockSize - int32_t(z.avail_out));
        } while (result != Z_STREAM_END);
        deflateEnd(&z);
        benchmark::DoNotOptimize(sink.GetSize());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK(BM_ReferenceZLibDeflate)->Unit(benchmark::kMillisecond);

void BM_YZLibStreamInflate(benchmark::State& state)
{
    const std::vector<uint8_t>& compressed = CompressedSample();
    std::vector<uint8_t> output(kDataSize);
    YMemoryStream source;
    source.Write(compressed.data(), int32_t(compressed.size()));
    for (auto _ : state)
    {
        // The position is at the end after the write above or a previous iteration, so each pass
        // must return to the first compressed byte.
        source.Seek(0, YStream::kSeekFromStart);
        YZLibStream zlib;
        zlib.Open(&source, false);
        size_t total = 0;
        for (;;)
        {
            const int32_t got = zlib.Read(output.data() + total, kReadPiece);
            total += size_t(got);
            // A short read marks the end of the data. As the sample is a whole number of pieces,
            // 160 full reads are followed by one that returns 0. That last read starts at the end
            // of the output buffer, so the buffer's size and the sample's must stay equal.
            if (got < kReadPiece)
                break;
        }
        zlib.Close();
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDataSize));
}
BENCHMARK(BM_YZLibStreamInflate)->Unit(benchmark::kMillisecond);

void BM_ReferenceZLibInflate(benchmark::State& state)
{
    const std::vector<uint8_t>& compressed = CompressedSample();
    std::vector<uint8_t> output(kDataSize);
    for (auto _ : state)
    {
        z_stream z{};
        inflateInit(&z);
        z.next_in = const_cast<Bytef*>(compressed.data());
        z.avail_in = uInt(compressed.size());
        z.next_out = output.data();
        z.avail_out = uInt(output.size());
        // The complete input and room for the complete output are both available, so a single call
        // inflates everything. This is zlib's best case, without any block copies.
        inflate(&z, Z_FINISH);
        benchmark::DoNotOptimize(z.total_out);
        inflateEnd(&z);
    }
    // Throughput counts uncompressed bytes, as in the deflate runs.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDataSize));
}
BENCHMARK(BM_ReferenceZLibInflate)->Unit(benchmark::kMillisecond);

// Raw zlib fed the way the stream must feed it: input in 4,096-byte blocks
// copied out of the memory stream, output in the same pieces as above.
void BM_ReferenceZLibInflateInBlocks(benchmark::State& state)
{
    const std::vector<uint8_t>& compressed = CompressedSample();
    std::vector<uint8_t> output(kDataSize);
    YMemoryStream source;
    source.Write(compressed.data(), int32_t(compressed.size()));
    uint8_t block[kBlockSize];
    for (auto _ : state)
    {
        source.Seek(0, YStream::kSeekFromStart);
        z_stream z{};
        inflateInit(&z);
        size_t total = 0;
        int result = Z_OK;
        // The outer loop hands out one 64 KiB piece of output per round. The last piece can fill
        // up before zlib has processed the stream's trailer; one more round then reaches
        // Z_STREAM_END and adds 0 to the total.
        while (result != Z_STREAM_END)
        {
            z.next_out = output.data() + total;
            z.avail_out = kReadPiece;
            while (z.avail_out > 0 && result != Z_STREAM_END)
            {
                // Refilled only once zlib has used up the block, since reading sooner would
                // overwrite input it has not consumed. The zeroed z_stream starts with avail_in at
                // 0, so the first pass loads the first block.
                if (z.avail_in == 0)
                {
                    z.avail_in = uInt(source.Read(block, kBlockSize));
                    z.next_in = block;
                }
                result = inflate(&z, Z_SYNC_FLUSH);
            }
            total += kReadPiece - z.avail_out;
        }
        inflateEnd(&z);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDataSize));
}
BENCHMARK(BM_ReferenceZLibInflateInBlocks)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The stream's inflate run appears in two pairs: against zlib with everything in memory, and
    // against zlib fed in blocks. Comparing the two ratios shows how much of the difference comes
    // from block feeding.
    BenchmarkRatioReporter reporter(
        {{"deflate", "BM_YZLibStreamDeflate", "BM_ReferenceZLibDeflate"},
         {"inflate", "BM_YZLibStreamInflate", "BM_ReferenceZLibInflate"},
         {"inflate, zlib fed in 4 KiB blocks", "BM_YZLibStreamInflate", "BM_ReferenceZLibInflateInBlocks"}},
        BenchmarkRatioReporter::Repetitions::Fastest, "YZLibStream / zlib");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
