// FLAC and MPEG audio decoding through libFLAC and libmad.
#include <gtest/gtest.h>

#include <FLAC/stream_encoder.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/dsp/YAudioSample.h"
#include "tests/framework/dsp/AudioFileTestSupport.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
constexpr int32_t kStreamData = 256;

FLAC__StreamEncoderWriteStatus CollectBytes(const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes,
                                            uint32_t, uint32_t, void* clientData)
{
    static_cast<Bytes*>(clientData)->insert(static_cast<Bytes*>(clientData)->end(), buffer, buffer + bytes);
    return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
}

// A FLAC stream of interleaved values, written by libFLAC's own encoder.
Bytes EncodeFLAC(const std::vector<FLAC__int32>& interleaved, uint32_t channels, uint32_t bits, uint32_t rate)
{
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    FLAC__stream_encoder_set_channels(encoder, channels);
    FLAC__stream_encoder_set_bits_per_sample(encoder, bits);
    FLAC__stream_encoder_set_sample_rate(encoder, rate);
    FLAC__stream_encoder_set_blocksize(encoder, 256);
    const uint32_t frames = uint32_t(interleaved.size() / channels);
    FLAC__stream_encoder_set_total_samples_estimate(encoder, frames);
    Bytes bytes;
    EXPECT_EQ(FLAC__stream_encoder_init_stream(encoder, CollectBytes, nullptr, nullptr, nullptr, &bytes),
              FLAC__STREAM_ENCODER_INIT_STATUS_OK);
    EXPECT_TRUE(FLAC__stream_encoder_process_interleaved(encoder, interleaved.data(), frames));
    FLAC__stream_encoder_finish(encoder);
    FLAC__stream_encoder_delete(encoder);
    return bytes;
}

// A ramp of frames values per channel, channel c starting at c·1000.
std::vector<FLAC__int32> Ramp(uint32_t channels, uint32_t frames, FLAC__int32 first = 0)
{
    std::vector<FLAC__int32> values;
    for (uint32_t i = 0; i < frames; ++i)
        for (uint32_t c = 0; c < channels; ++c)
            values.push_back(first + FLAC__int32(c * 1000 + i));
    return values;
}

TEST(YAudioSampleFLAC, ScalesEveryDepthToFullScale)
{
    struct Case
    {
        uint32_t bits;
        FLAC__int32 value;
    };
    // The largest value of each depth comes close to 1; 20 bits is not left 60 dB down.
    for (const Case c : {Case{8, 127}, Case{16, 32767}, Case{20, 524287}, Case{24, 8388607}, Case{32, 2147483647}})
    {
        SCOPED_TRACE(c.bits);
        std::vector<FLAC__int32> values = {c.value, -c.value - 1, 0, 1};
        values.resize(300, 0);
        YAudioSample sample;
        ReadFromBytes(sample, EncodeFLAC(values, 1, c.bits, 44100), &YAudioSample::DecodeFLAC);
        ASSERT_EQ(sample.GetLength(), 300);
        EXPECT_EQ(sample.sourceBits, int32_t(c.bits));
        const float step = std::ldexp(1.0f, -int(c.bits) + 1);
        // 4.6566134e-10 lies a little above 2^-31.
        EXPECT_NEAR(sample.GetChannel(0)[0], 1.0f - step, 2.5e-7f);
        EXPECT_NEAR(sample.GetChannel(0)[1], -1.0f, 2.5e-7f);
        EXPECT_EQ(sample.GetChannel(0)[2], 0.0f);
        EXPECT_FLOAT_EQ(sample.GetChannel(0)[3], step);
    }
    YAudioSample sample;
    ReadFromBytes(sample, EncodeFLAC({32767, 0}, 1, 16, 44100), &YAudioSample::DecodeFLAC);
    EXPECT_NEAR(sample.GetChannel(0)[0], 0.99997f, 1e-6f);
}

TEST(YAudioSampleFLAC, KeepsChannelsApartAndTheRate)
{
    YAudioSample sample;
    ReadFromBytes(sample, EncodeFLAC(Ramp(8, 700), 8, 16, 96000), &YAudioSample::DecodeFLAC);
    ASSERT_EQ(sample.GetChannelCount(), 8);
    ASSERT_EQ(sample.GetLength(), 700);
    EXPECT_EQ(sample.GetSampleRate(), 96000.0);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(sample.GetChannel(c)[699], float(c * 1000 + 699) * 65536.0f * 4.6566134e-10f);

    // The reference encoder's file gives the 24-bit WAV it was made from.
    YAudioSample flac;
    YAudioSample wav;
    ReadFromBytes(flac, ReadAudioFixture("tone24.flac"), &YAudioSample::DecodeFLAC);
    ReadFromBytes(wav, ReadAudioFixture("tone24.wav"), &YAudioSample::ReadWAV);
    ASSERT_EQ(flac.GetLength(), wav.GetLength());
    ASSERT_EQ(flac.GetChannelCount(), 2);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < wav.GetLength(); ++i)
            ASSERT_NEAR(flac.GetChannel(c)[i], wav.GetChannel(c)[i], 1e-6f);
}

TEST(YAudioSampleFLAC, RefusesImplausibleAndDamagedStreams)
{
    const Bytes good = EncodeFLAC(Ramp(2, 600), 2, 16, 44100);
    // Frames without the "fLaC" marker and the stream information before them.
    const Bytes framesOnly(good.begin() + 4 + 4 + 34, good.end());
    Bytes cut(good.begin(), good.begin() + 20);
    const Bytes text = {'n', 'o', 't', ' ', 'f', 'l', 'a', 'c'};
    struct Case
    {
        const char* name;
        Bytes file;
    };
    const std::vector<Case> cases = {
        {"8000 Hz", EncodeFLAC(Ramp(1, 600), 1, 16, 8000)},
        {"frames before the stream information", framesOnly},
        {"cut in the stream information", cut},
        {"not FLAC", text},
        {"empty", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YAudioSample sample;
        ExpectYException([&] { ReadFromBytes(sample, c.file, &YAudioSample::DecodeFLAC); }, "Could not load flac file.",
                         kStreamData);
    }

    // A stream that decodes to more than the limit is refused, not truncated.
    YAudioSample sample;
    YMemoryStream stream;
    stream.SetData(const_cast<uint8_t*>(good.data()), int32_t(good.size()));
    ExpectYException([&] { sample.DecodeFLAC(stream, 1000); }, "Could not load flac file.", kStreamData);
}

TEST(YAudioSampleMP3, DecodesStereoFramesWithinFullScale)
{
    YAudioSample sample;
    ReadFromBytes(sample, ReadAudioFixture("tone.mp3"), &YAudioSample::DecodeMP3);
    ASSERT_EQ(sample.GetChannelCount(), 2);
    EXPECT_EQ(sample.GetSampleRate(), 44100.0);
    EXPECT_GE(sample.GetLength(), 4410); // 100 ms
    EXPECT_EQ(sample.GetLength() % 1152, 0);
    float peak = 0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < sample.GetLength(); ++i)
        {
            ASSERT_LE(std::fabs(sample.GetChannel(c)[i]), 1.0f);
            peak = std::max(peak, std::fabs(sample.GetChannel(c)[i]));
        }
    EXPECT_NEAR(peak, 0.5f, 0.1f); // -6 dB
}

TEST(YAudioSampleMP3, SkipsADamagedFrameAndGivesNothingForOtherData)
{
    const Bytes file = ReadAudioFixture("tone.mp3");
    YAudioSample whole;
    ReadFromBytes(whole, file, &YAudioSample::DecodeMP3);
    // Wipe the header of a frame in the middle: the decoder loses it and
    // finds the next one.
    Bytes damaged = file;
    size_t header = damaged.size() / 2;
    while (header + 1 < damaged.size() && !(damaged[header] == 0xFF && (damaged[header + 1] & 0xE0) == 0xE0))
        ++header;
    ASSERT_LT(header + 8, damaged.size());
    std::fill(damaged.begin() + ptrdiff_t(header), damaged.begin() + ptrdiff_t(header + 8), 0);
    YAudioSample sample;
    ReadFromBytes(sample, damaged, &YAudioSample::DecodeMP3);
    EXPECT_EQ(sample.GetChannelCount(), 2);
    EXPECT_GT(sample.GetLength(), 0);
    EXPECT_LT(sample.GetLength(), whole.GetLength());
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < sample.GetLength(); ++i)
            ASSERT_LE(std::fabs(sample.GetChannel(c)[i]), 1.0f);

    ReadFromBytes(sample, Bytes(1000, 0x5A), &YAudioSample::DecodeMP3);
    EXPECT_TRUE(sample.IsEmpty());
    ReadFromBytes(sample, {}, &YAudioSample::DecodeMP3);
    EXPECT_TRUE(sample.IsEmpty());
}
} // namespace
