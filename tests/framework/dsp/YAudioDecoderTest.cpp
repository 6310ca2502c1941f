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
constexpr int32_t kDecoderStreamData = 256;

FLAC__StreamEncoderWriteStatus CollectBytes(const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes,
                                            uint32_t, uint32_t, void* clientData)
{
    static_cast<Bytes*>(clientData)->insert(static_cast<Bytes*>(clientData)->end(), buffer, buffer + bytes);
    return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
}

// A FLAC stream of interleaved values, written by libFLAC's own encoder. The
// encoder cannot go back to the stream information here, so the stream
// announces the given length (by default the true one) and carries no MD5
// signature.
Bytes EncodeFLAC(const std::vector<FLAC__int32>& interleaved, uint32_t channels, uint32_t bits, uint32_t rate,
                 int64_t announcedFrames = -1)
{
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    FLAC__stream_encoder_set_channels(encoder, channels);
    FLAC__stream_encoder_set_bits_per_sample(encoder, bits);
    FLAC__stream_encoder_set_sample_rate(encoder, rate);
    FLAC__stream_encoder_set_blocksize(encoder, 256);
    const uint32_t frames = uint32_t(interleaved.size() / channels);
    FLAC__stream_encoder_set_total_samples_estimate(encoder, announcedFrames >= 0 ? uint64_t(announcedFrames) : frames);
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
                         kDecoderStreamData);
    }

    // A stream that decodes to more than the limit is refused, not truncated,
    // with the error every reader gives for that.
    YAudioSample sample;
    YMemoryStream stream;
    stream.SetData(const_cast<uint8_t*>(good.data()), int32_t(good.size()));
    ExpectYException([&] { sample.DecodeFLAC(stream, 1000); }, "Out of memory.");
}

// The decoder checks the MD5 signature of the stream information against the
// samples: a file whose samples do not give it is damaged. A stream without a
// signature (all zeros) is not checked.
TEST(YAudioSampleFLAC, RefusesAFileWhoseSignatureDoesNotMatch)
{
    YAudioSample sample;
    ExpectYException(
        [&] { ReadFromBytes(sample, ReadAudioFixture("tone24-wrongsignature.flac"), &YAudioSample::DecodeFLAC); },
        "Could not load flac file.", kDecoderStreamData);
    ReadFromBytes(sample, ReadAudioFixture("tone24.flac"), &YAudioSample::DecodeFLAC);
    EXPECT_EQ(sample.GetLength(), 441);
    ReadFromBytes(sample, EncodeFLAC(Ramp(1, 300), 1, 16, 44100), &YAudioSample::DecodeFLAC);
    EXPECT_EQ(sample.GetLength(), 300);
}

// Every depth's values end up exactly as the integer route computes them:
// the value brought to 32-bit full scale, clamped, converted, scaled.
TEST(YAudioSampleFLAC, ValuesMatchTheIntegerRouteToTheBit)
{
    for (const uint32_t bits : {8u, 12u, 16u, 20u, 24u, 32u})
    {
        SCOPED_TRACE(bits);
        const int64_t top = (int64_t(1) << (bits - 1)) - 1;
        std::vector<FLAC__int32> values = {FLAC__int32(top), FLAC__int32(-top - 1), 0, 1, -1, FLAC__int32(top / 3)};
        for (int i = 0; i < 300; ++i)
            values.push_back(FLAC__int32((int64_t(i) * 2654435761u) % (2 * top + 1) - top));
        YAudioSample sample;
        ReadFromBytes(sample, EncodeFLAC(values, 1, bits, 48000), &YAudioSample::DecodeFLAC);
        ASSERT_EQ(sample.GetLength(), int32_t(values.size()));
        const int64_t multiplier = bits < 32 ? int64_t(1) << (32 - bits) : 1;
        for (size_t i = 0; i < values.size(); ++i)
        {
            const auto full = int32_t(std::clamp<int64_t>(values[i] * multiplier, INT32_MIN, INT32_MAX));
            ASSERT_EQ(sample.GetChannel(0)[i], float(full) * 4.6566134e-10f) << i;
        }
    }
}

// The announced length sizes the channels once; a stream that runs longer
// grows them, one that ends sooner keeps what came (also when it announced
// more than the limit).
TEST(YAudioSampleFLAC, LoadsWhatCameWhateverTheAnnouncedLength)
{
    const std::vector<FLAC__int32> values = Ramp(2, 3000);
    for (const int64_t announced : {int64_t(1), int64_t(1000), int64_t(3000), int64_t(30000), (int64_t(1) << 35) + 5})
    {
        SCOPED_TRACE(announced);
        YAudioSample sample;
        const Thrown thrown = ThrownBy(
            [&] { ReadFromBytes(sample, EncodeFLAC(values, 2, 16, 44100, announced), &YAudioSample::DecodeFLAC); });
        ASSERT_EQ(thrown.code, -1) << thrown.message;
        ASSERT_EQ(sample.GetLength(), 3000);
        for (int c = 0; c < 2; ++c)
        {
            EXPECT_EQ(sample.GetChannel(c)[-1], 0.0f);
            EXPECT_EQ(sample.GetChannel(c)[3000], 0.0f);
            EXPECT_EQ(sample.GetChannel(c)[2999], float(c * 1000 + 2999) * 65536.0f * 4.6566134e-10f);
        }
    }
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

// The decoder reads the stream through a window of its own: reads of a few
// bytes at a time give the same samples, and a long stream is read no
// further than a window past the point where the limit stopped it.
TEST(YAudioSampleMP3, DecodesFromTheStreamInBoundedMemory)
{
    const Bytes file = ReadAudioFixture("tone.mp3");
    YAudioSample whole;
    ReadFromBytes(whole, file, &YAudioSample::DecodeMP3);
    ASSERT_GT(whole.GetLength(), 0);

    // Hands out at most 7 bytes a read.
    class TrickleStream : public PatternStream
    {
    public:
        using PatternStream::PatternStream;
        int32_t Read(void* bytes, int32_t count) override { return PatternStream::Read(bytes, std::min(count, 7)); }
    };
    TrickleStream trickle(file, int64_t(file.size()));
    YAudioSample sample;
    sample.DecodeMP3(trickle);
    ASSERT_EQ(sample.GetLength(), whole.GetLength());
    ASSERT_EQ(sample.GetChannelCount(), 2);
    for (int c = 0; c < 2; ++c)
        EXPECT_TRUE(std::equal(whole.GetChannel(c), whole.GetChannel(c) + whole.GetLength(), sample.GetChannel(c)));

    // 400 MB of the file over and over: refused at the limit with the error
    // every reader gives, after reading little more than what came before it.
    PatternStream endless({}, int64_t(400) << 20, file);
    const int64_t limit = int64_t(1) << 20;
    ExpectYException([&] { sample.DecodeMP3(endless, limit); }, "Out of memory.");
    const int64_t bytesPerValue = int64_t(file.size()) / (2 * whole.GetLength()) + 1;
    EXPECT_LT(endless.GetFurthestRead(), limit * bytesPerValue + (int64_t(128) << 10));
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
