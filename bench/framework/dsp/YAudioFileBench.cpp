// Loading 60 s of stereo 24-bit audio from a WAV and a FLAC file, beside
// libsndfile reading the same files into the same planar float form. The files
// are written by libsndfile into a temporary folder when the program starts.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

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
    for (auto _ : state)
    {
        YAudioSample sample;
        LoadAudioFile(sample, name);
        if (sample.GetLength() != kFrames)
            state.SkipWithError("the file did not load whole");
        benchmark::DoNotOptimize(sample.GetChannel(1));
    }
}

// The same result with libsndfile: interleaved floats split into two channels.
void LoadWithSndfile(benchmark::State& state, const std::string& path)
{
    for (auto _ : state)
    {
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        if (!file)
        {
            state.SkipWithError("libsndfile could not open the file");
            break;
        }
        std::vector<float> interleaved(size_t(info.frames) * size_t(info.channels));
        const sf_count_t frames = sf_readf_float(file, interleaved.data(), info.frames);
        sf_close(file);
        std::vector<float> left(static_cast<size_t>(frames));
        std::vector<float> right(static_cast<size_t>(frames));
        for (sf_count_t i = 0; i < frames; ++i)
        {
            left[size_t(i)] = interleaved[size_t(2 * i)];
            right[size_t(i)] = interleaved[size_t(2 * i + 1)];
        }
        benchmark::DoNotOptimize(right.data());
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
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Files(); // written before anything is timed
    BenchmarkRatioReporter reporter({{"60 s stereo 24-bit WAV", "BM_LoadWAV24", "BM_ReferenceSndfileWAV24"},
                                     {"60 s stereo 24-bit FLAC", "BM_LoadFLAC24", "BM_ReferenceSndfileFLAC24"}},
                                    BenchmarkRatioReporter::Repetitions::Fastest, "LoadAudioFile / libsndfile");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
