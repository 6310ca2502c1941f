// Loading 60 s of stereo 24-bit audio from a WAV and a FLAC file, beside
// libsndfile reading the same files into the same planar float form. The files
// are written by libsndfile into a temporary folder when the program starts.
// Our FLAC reader also checks the file's MD5 signature, which libsndfile does
// not: a second reference, libFLAC's own decoder with the check on, writing
// the same planar floats, shows what that check costs by itself.
// Both sides work in warmed memory: libsndfile's side keeps its buffers from
// one iteration to the next, and the allocator keeps freed blocks in the
// process, so the blocks our readers allocate anew reuse pages that an
// earlier iteration touched. Page faults would otherwise swing the ratio
// several-fold from one run to the next.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

#include <FLAC/stream_decoder.h>
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include "bench/framework/platform/BenchmarkRatioReporter.h"
#include "framework/core/YString.h"
#include "framework/dsp/YAudioFile.h"
#include "framework/dsp/YAudioSample.h"

namespace
{
constexpr int kRate = 44100;
constexpr int kFrames = 60 * kRate;

// Two files of the same 24-bit stereo signal, removed at exit.
class AudioFiles
{
public:
    AudioFiles()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/yaudio-bench-XXXXXX";
        if (!mkdtemp(pattern.data()))
            return;
        folder_ = pattern;
        std::vector<int> interleaved(size_t(2 * kFrames));
        for (int i = 0; i < kFrames; ++i)
        {
            const double t = double(i) / kRate;
            // libsndfile takes 32-bit full scale and keeps the top 24 bits.
            interleaved[size_t(2 * i)] = int(0.5 * std::sin(2 * std::numbers::pi * 440 * t) * 2147483392.0);
            interleaved[size_t(2 * i + 1)] = int(0.4 * std::sin(2 * std::numbers::pi * 660 * t) * 2147483392.0);
        }
        wav = Write("signal.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, interleaved);
        flac = Write("signal.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, interleaved);
    }
    ~AudioFiles()
    {
        std::remove(wav.c_str());
        std::remove(flac.c_str());
        rmdir(folder_.c_str());
    }
    AudioFiles(const AudioFiles&) = delete;
    AudioFiles& operator=(const AudioFiles&) = delete;

    std::string wav;
    std::string flac;

private:
    std::string Write(const char* name, int format, const std::vector<int>& interleaved)
    {
        const std::string path = folder_ + "/" + name;
        SF_INFO info{};
        info.samplerate = kRate;
        info.channels = 2;
        info.format = format;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        if (file)
        {
            sf_writef_int(file, interleaved.data(), kFrames);
            sf_close(file);
        }
        return path;
    }

    std::string folder_;
};

const AudioFiles& Files()
{
    static const AudioFiles files;
    return files;
}

void LoadWithFramework(benchmark::State& state, const std::string& path)
{
    const YString name = YString::FromUTF8Text(path.c_str());
    YAudioSample sample;
    for (auto _ : state)
    {
        LoadAudioFile(sample, name);
        if (sample.GetLength() != kFrames)
            state.SkipWithError("the file did not load whole");
        benchmark::DoNotOptimize(sample.GetChannel(1));
    }
}

// The same result with libsndfile: interleaved floats split into two channels.
void LoadWithSndfile(benchmark::State& state, const std::string& path)
{
    std::vector<float> interleaved, left, right;
    for (auto _ : state)
    {
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        if (!file)
        {
            state.SkipWithError("libsndfile could not open the file");
            break;
        }
        interleaved.resize(size_t(info.frames) * size_t(info.channels));
        const sf_count_t frames = sf_readf_float(file, interleaved.data(), info.frames);
        sf_close(file);
        left.resize(size_t(frames));
        right.resize(size_t(frames));
        for (sf_count_t i = 0; i < frames; ++i)
        {
            left[size_t(i)] = interleaved[size_t(2 * i)];
            right[size_t(i)] = interleaved[size_t(2 * i + 1)];
        }
        benchmark::DoNotOptimize(right.data());
    }
}

// libFLAC's file decoder with the MD5 check on, each channel converted into
// reused float buffers as it arrives.
struct PlanarFloats
{
    std::vector<float> channels[2];
    size_t length = 0;
};

FLAC__StreamDecoderWriteStatus WritePlanar(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                           const FLAC__int32* const buffer[], void* clientData)
{
    auto& planar = *static_cast<PlanarFloats*>(clientData);
    const size_t count = frame->header.blocksize;
    const float scale = 1.0f / 8388608.0f;
    for (size_t c = 0; c < 2; ++c)
    {
        if (planar.channels[c].size() < planar.length + count)
            planar.channels[c].resize(planar.length + count);
        float* target = planar.channels[c].data() + planar.length;
        for (size_t i = 0; i < count; ++i)
            target[i] = float(buffer[c][i]) * scale;
    }
    planar.length += count;
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void IgnoreMetadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata*, void*) {}
void IgnoreError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

void BM_ReferenceLibFLACWithMD5(benchmark::State& state)
{
    PlanarFloats planar;
    for (auto _ : state)
    {
        planar.length = 0;
        FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
        FLAC__stream_decoder_set_md5_checking(decoder, true);
        const bool good = FLAC__stream_decoder_init_file(decoder, Files().flac.c_str(), WritePlanar, IgnoreMetadata,
                                                         IgnoreError, &planar) == FLAC__STREAM_DECODER_INIT_STATUS_OK &&
                          FLAC__stream_decoder_process_until_end_of_stream(decoder) &&
                          FLAC__stream_decoder_finish(decoder);
        FLAC__stream_decoder_delete(decoder);
        if (!good || planar.length != size_t(kFrames))
            state.SkipWithError("libFLAC could not decode the file");
        benchmark::DoNotOptimize(planar.channels[1].data());
    }
}

void BM_LoadWAV24(benchmark::State& state)
{
    LoadWithFramework(state, Files().wav);
}
BENCHMARK(BM_LoadWAV24)->Unit(benchmark::kMillisecond);

void BM_ReferenceSndfileWAV24(benchmark::State& state)
{
    LoadWithSndfile(state, Files().wav);
}
BENCHMARK(BM_ReferenceSndfileWAV24)->Unit(benchmark::kMillisecond);

void BM_LoadFLAC24(benchmark::State& state)
{
    LoadWithFramework(state, Files().flac);
}
BENCHMARK(BM_LoadFLAC24)->Unit(benchmark::kMillisecond);

void BM_ReferenceSndfileFLAC24(benchmark::State& state)
{
    LoadWithSndfile(state, Files().flac);
}
BENCHMARK(BM_ReferenceSndfileFLAC24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceLibFLACWithMD5)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Blocks up to 32 MiB (a channel of the files is 10 MiB) come from the
    // heap instead of fresh mappings, and freed memory stays in the process.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    Files(); // written before anything is timed
    BenchmarkRatioReporter reporter(
        {{"60 s stereo 24-bit WAV", "BM_LoadWAV24", "BM_ReferenceSndfileWAV24"},
         {"60 s stereo 24-bit FLAC", "BM_LoadFLAC24", "BM_ReferenceSndfileFLAC24"},
         {"60 s stereo 24-bit FLAC, MD5 checked on both sides", "BM_LoadFLAC24", "BM_ReferenceLibFLACWithMD5"}},
        BenchmarkRatioReporter::Repetitions::Fastest, "LoadAudioFile / reference");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
