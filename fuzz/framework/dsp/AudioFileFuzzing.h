#pragma once

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "framework/core/YException.h"
#include "framework/dsp/YAudioSample.h"
#include "framework/platform/YMemoryStream.h"
#include "fuzz/FuzzExpectations.h"

// Audio files read from arbitrary bytes may only fail with the errors their
// readers document. A sample they fill has 1 to 8 channels, a positive rate,
// zero guard samples, no more values than its file could hold (or, for the
// compressed formats, than the decoding limit allows), and only finite values
// within the range its readers promise.

// The compressed readers' limit during fuzzing: large enough for every seed.
constexpr int64_t kFuzzMaxDecodedSamples = int64_t(1) << 20;

// The largest magnitude the PCM conversion gives for data of a width: the
// most negative integer (the largest byte for 8-bit data) times the width's
// factor, computed as the conversion computes it. Float data is only finite.
inline float FullScaleBound(int32_t bits, bool floatingPoint) noexcept
{
    if (floatingPoint)
        return FLT_MAX;
    switch (bits)
    {
    case 8:
        return float(255 - 127) * (1.0f / 127.0f);
    case 16:
        return 32768.0f * (1.0f / 32767.0f);
    case 24:
        return 8388608.0f * (1.0f / 8388607.0f);
    case 32:
        return float(2147483648.0 * (1.0 / 2147483520.0));
    default:
        return 1.0f;
    }
}

inline void FuzzCheckAudioSample(const YAudioSample& sample, int64_t maxValues, float maxMagnitude)
{
    if (sample.IsEmpty())
        return;
    FuzzCheck(sample.GetChannelCount() >= 1 && sample.GetChannelCount() <= YAudioSample::kMaxChannels,
              "a sample has a channel count outside 1..8");
    FuzzCheck(std::isfinite(sample.GetSampleRate()) && sample.GetSampleRate() > 0, "a sample has no valid rate");
    FuzzCheck(int64_t(sample.GetLength()) * sample.GetChannelCount() <= maxValues, "a sample holds too many values");
    for (int32_t c = 0; c < sample.GetChannelCount(); ++c)
    {
        const float* data = sample.GetChannel(c);
        FuzzCheck(data[-1] == 0.0f && data[sample.GetLength()] == 0.0f, "a guard sample is not 0");
        for (int32_t i = 0; i < sample.GetLength(); ++i)
            FuzzCheck(std::isfinite(data[i]) && std::fabs(data[i]) <= maxMagnitude,
                      "a sample value is not finite or out of range");
    }
}

// maxMagnitude: a bound, or the sample's own when negative (FullScaleBound of
// the width and kind the reader recorded).
template <class Read>
void FuzzAudioReader(const uint8_t* data, size_t size, Read read, std::initializer_list<const char*> expected,
                     int64_t maxValues, float maxMagnitude)
{
    YMemoryStream stream;
    stream.SetData(const_cast<uint8_t*>(data), int32_t(size)); // only read
    YAudioSample sample;
    try
    {
        read(sample, stream);
    }
    catch (const YException& e)
    {
        RethrowUnlessExpected(e, expected);
        return;
    }
    FuzzCheckAudioSample(sample, maxValues,
                         maxMagnitude >= 0 ? maxMagnitude
                                           : FullScaleBound(sample.sourceBits, sample.sourceIsFloatingPoint));
}

// The WAVE, AIFF and framework-format readers, each on the same bytes.
inline void FuzzAudioFile(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return;
    const auto bytes = int64_t(size);
    // Integer data stays within its width's full scale (8-bit data up to
    // 128/127); float data only finite.
    constexpr float kOwnFullScale = -1.0f;
    FuzzAudioReader(
        data, size, [](YAudioSample& sample, YStream& stream) { sample.ReadWAV(stream); },
        {"Invalid file contents. No WAVe header found.",
         "Invalid file contents. The stream is not a RIFF standard file.", "Invalid file contents. Note a WAVe file.",
         "Invalid file contents. No chunk identifier found.", "Invalid file contents. No format chunk found.",
         "Invalid file contents. Invalid WAVe file format tag contents.",
         "Invalid file contents. No unknown chunk length found.",
         "Invalid file contents. Invalid unknown chunk length.", "Invalid file contents. No data chunk length found.",
         "Invalid file contents. Invalid data chunk length.", "Invalid file contents. Could not load WAV samples."},
        bytes, kOwnFullScale);
    FuzzAudioReader(
        data, size, [](YAudioSample& sample, YStream& stream) { sample.ReadAIFF(stream); },
        {"Invalid file contents. The stream is not an AIFF standard file.",
         "Invalid file contents. Could not load AIFF samples.", "Could not read required data from stream."},
        bytes, kOwnFullScale);
    // Every YAF value lies within its scale.
    YMemoryStream stream;
    stream.SetData(const_cast<uint8_t*>(data), int32_t(size));
    YAudioSample sample;
    try
    {
        sample.ReadYAF(stream);
    }
    catch (const YException& e)
    {
        RethrowUnlessExpected(e, {"Invalid file contents. No YAF header found.",
                                  "Invalid file contents. Invalid YAF header.",
                                  "Invalid file contents. Could not load samples."});
        return;
    }
    FuzzCheckAudioSample(sample, bytes / 4, std::fabs(sample.scale) * 1.000001f);
}

inline void FuzzFLAC(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return;
    FuzzAudioReader(
        data, size, [](YAudioSample& sample, YStream& stream) { sample.DecodeFLAC(stream, kFuzzMaxDecodedSamples); },
        {"Could not load flac file.", "Out of memory."}, kFuzzMaxDecodedSamples, 1.0000001f);
}

// The MPEG reader never fails on bad data; only a stream that decodes past
// the limit is refused.
inline void FuzzMP3(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return;
    FuzzAudioReader(
        data, size, [](YAudioSample& sample, YStream& stream) { sample.DecodeMP3(stream, kFuzzMaxDecodedSamples); },
        {"Out of memory."}, kFuzzMaxDecodedSamples, 1.0f);
}
