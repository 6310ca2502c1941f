// Audio-file import: the WAVE, AIFF and framework-format readers, the PCM
// conversion they share, and the dispatch by file name.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "framework/dsp/AudioFileBytes.h"
#include "framework/dsp/YAudioFile.h"
#include "framework/dsp/YAudioSample.h"
#include "tests/framework/dsp/AudioFileTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
// Error code that the malformed-file tests pass to ExpectYException along with the message. The
// size-limit tests leave it out and check the message alone.
constexpr int32_t kStreamData = 256;
// Counts values over the channels that are kept, not frames and not bytes in the file. The
// size-limit cases derive their lengths from it, so they stay just past the limit if it changes.
constexpr int64_t kLimit = YAudioSample::kMaxDecodedSamples;

// The defaults describe a valid 16-bit mono file, so a test sets just the fields it is about.
// MakeWAV checks nothing, which lets a test ask for impossible values such as 0 channels or 12
// bits.
struct WAVLayout
{
    int tag = 1;
    int channels = 1;
    int rate = 44100;
    int bits = 16;
    // A value above 16 adds filler bytes to the chunk. A value below 16 changes the written length
    // but not the 16 bytes that follow it.
    int fmtLength = 16;
    Bytes before;        // chunks between "fmt " and "data"
    int dataLength = -1; // -1: the data's size
};

// With the default layout the pieces sit at fixed places: "fmt " ends at byte 36, "data" at 40,
// its length at 44, and the samples follow. BadFilesFailWithTheirReason cuts files at 36 and 40,
// so a change to this order breaks those cases. Data of odd size gets no pad byte.
Bytes MakeWAV(const WAVLayout& layout, const Bytes& data)
{
    Bytes bytes;
    AppendText(bytes, "RIFF");
    AppendLE(bytes, 0, 4); // ignored
    AppendText(bytes, "WAVEfmt ");
    AppendLE(bytes, uint32_t(layout.fmtLength), 4);
    AppendLE(bytes, uint32_t(layout.tag), 2);
    AppendLE(bytes, uint32_t(layout.channels), 2);
    AppendLE(bytes, uint32_t(layout.rate), 4);
    // Bytes per second, then bytes per frame: 44100 Hz mono at 16 bits gives 88200 and 2.
    AppendLE(bytes, uint32_t(layout.rate * layout.channels * layout.bits / 8), 4);
    AppendLE(bytes, uint32_t(layout.channels * layout.bits / 8), 2);
    AppendLE(bytes, uint32_t(layout.bits), 2);
    // The max keeps a fmtLength of 14 from shrinking the buffer and cutting off fields already
    // written. A length of 18 appends two bytes of 0xEE.
    bytes.resize(bytes.size() + size_t(std::max(layout.fmtLength - 16, 0)), 0xEE);
    AppendBytes(bytes, layout.before);
    AppendText(bytes, "data");
    // A length of 0 or more is written as given, whatever the data holds, so a file can promise
    // more than it contains. 0 is a real override here; a negative value selects the data's size.
    AppendLE(bytes, uint32_t(layout.dataLength >= 0 ? layout.dataLength : int(data.size())), 4);
    AppendBytes(bytes, data);
    return bytes;
}

// Keeps the low two bytes of each value in little-endian order, so -32768 becomes 00 80 and 32767
// becomes FF 7F.
Bytes Values16(std::initializer_list<int> values)
{
    Bytes bytes;
    for (int v : values)
        AppendLE(bytes, uint32_t(v), 2);
    return bytes;
}

// The 80-bit extended form of a rate.
Bytes Extended(double rate)
{
    int exponent = 0;
    const double mantissa = std::frexp(rate, &exponent); // rate = mantissa · 2^exponent, 0.5 <= mantissa < 1
    Bytes bytes;
    // The format wants a mantissa between 1 and 2, while frexp gives one between 0.5 and 1, hence
    // the -1; 16383 is the exponent bias. For 44100, frexp gives 0.6729 · 2^16, so the field is 16
    // - 1 + 16383 = 16398, or 0x400E.
    AppendBE(bytes, uint32_t(exponent - 1 + 16383), 2);
    // A mantissa of at least 0.5 sets the top bit of the 64, which this format stores explicitly,
    // and one below 1 keeps the product within uint64_t. Zero does not fit this scheme, so the
    // zero-rate test supplies its ten bytes directly.
    AppendBE(bytes, uint64_t(std::ldexp(mantissa, 64)), 8);
    return bytes;
}

// Defaults to a valid 16-bit mono AIFF. An AIFC file needs both form and compression set, since
// neither implies the other in MakeAIFF.
struct AIFFLayout
{
    const char* form = "AIFF";
    int channels = 1;
    int bits = 16;
    // Held as raw bytes, not as a number, so that tests can write rates such as zero, infinity or
    // a negative one.
    Bytes rate = Extended(44100);
    const char* compression = nullptr; // AIFC only
    bool soundBeforeCommon = false;
    // 64 bits wide so that an unsigned length such as 0xFFFFFFF0 can be given without turning into
    // the negative default.
    int64_t soundLength = -1; // -1: offset + block size + data
    uint32_t offset = 0;
};

// Builds the two chunks separately and joins them last, which is what makes their order
// selectable. All numbers in the headers are big-endian; the sample data is copied as it is, so
// the caller supplies the byte order that the compression type calls for.
Bytes MakeAIFF(const AIFFLayout& layout, const Bytes& data)
{
    Bytes common;
    AppendText(common, "COMM");
    // Channels 2, frames 4, bits 2 and rate 10 make 18 bytes; the four-character compression type
    // raises that to 22.
    AppendBE(common, layout.compression ? 22 : 18, 4);
    AppendBE(common, uint32_t(layout.channels), 2);
    AppendBE(common, 0, 4); // frames, ignored
    AppendBE(common, uint32_t(layout.bits), 2);
    AppendBytes(common, layout.rate);
    if (layout.compression)
        AppendText(common, layout.compression);
    Bytes sound;
    AppendText(sound, "SSND");
    AppendBE(sound, uint64_t(layout.soundLength >= 0 ? layout.soundLength : int64_t(8 + layout.offset + data.size())),
             4);
    // The sound chunk starts with the offset and the block size, 4 bytes each. These are the 8
    // bytes counted in the chunk length above.
    AppendBE(sound, layout.offset, 4);
    AppendBE(sound, 0, 4);
    // Zero bytes that the offset tells the reader to step over before the first sample.
    sound.resize(sound.size() + layout.offset, 0);
    AppendBytes(sound, data);
    Bytes bytes;
    AppendText(bytes, "FORM");
    AppendBE(bytes, 0, 4); // ignored
    AppendText(bytes, layout.form);
    AppendBytes(bytes, layout.soundBeforeCommon ? sound : common);
    AppendBytes(bytes, layout.soundBeforeCommon ? common : sound);
    return bytes;
}

// Writes a 60-byte header followed by the values channel by channel, not interleaved. Rate,
// channels, length and scale sit at bytes 36, 40, 44 and 48, and the rest is zero. The number of
// values is not checked against channels times length, which lets tests promise more data than
// they supply.
Bytes MakeYAF(int rate, int channels, int length, float scale, const std::vector<int32_t>& planar)
{
    Bytes bytes;
    AppendText(bytes, "YAF1");
    bytes.resize(36, 0);
    AppendLE(bytes, uint32_t(rate), 4);
    AppendLE(bytes, uint32_t(channels), 4);
    AppendLE(bytes, uint32_t(length), 4);
    uint32_t scaleBits;
    // Copies the float's bit pattern, so a NaN scale reaches the file as well.
    std::memcpy(&scaleBits, &scale, 4);
    AppendLE(bytes, scaleBits, 4);
    bytes.resize(60, 0);
    for (int32_t v : planar)
        AppendLE(bytes, uint32_t(v), 4);
    return bytes;
}

// Copies a channel into a vector so that one comparison covers both its length and its values.
std::vector<float> ChannelOf(const YAudioSample& sample, int32_t channel)
{
    return {sample.GetChannel(channel), sample.GetChannel(channel) + sample.GetLength()};
}

// ---- conversion ----

TEST(YAudioSamplePCM, ConvertsEachWidthToFullScale)
{
    struct Case
    {
        const char* name;
        int bits;
        bool floatingPoint;
        Bytes value;
        float expected;
    };
    // The quotient is about -1.000000119, the next float beyond -1. The check at the end of the
    // test confirms that the shorter literal -1.0000001f names the same float.
    const float minus24 = -1.00000012f; // -8388608 / 8388607 in single precision
    const double half = 0.5;
    Bytes doubleHalf(8);
    std::memcpy(doubleHalf.data(), &half, 8);
    // Integer widths are scaled by their largest positive value, so the most negative one lands
    // slightly below -1: 16-bit -32768 gives -32768/32767. 8-bit data is unsigned and centred on
    // 127, so 255 gives 128/127, a little above 1. The 32-bit integer is 0x7FFFFF80, the largest
    // single-precision value below 2^31. Float data keeps values above 1, such as 1.5.
    const std::vector<Case> cases = {
        {"8-bit 127", 8, false, {127}, 0.0f},
        {"8-bit 0", 8, false, {0}, -1.0f},
        {"8-bit 255", 8, false, {255}, 128.0f * (1.0f / 127.0f)},
        {"16-bit 32767", 16, false, {0xFF, 0x7F}, 1.0f},
        {"16-bit -32768", 16, false, {0x00, 0x80}, -32768.0f * (1.0f / 32767.0f)},
        {"24-bit 8388607", 24, false, {0xFF, 0xFF, 0x7F}, 1.0f},
        {"24-bit -8388608", 24, false, {0x00, 0x00, 0x80}, minus24},
        {"32-bit integer", 32, false, {0x80, 0xFF, 0xFF, 0x7F}, 1.0f}, // 2147483520
        {"32-bit float", 32, true, {0x00, 0x00, 0xC0, 0x3F}, 1.5f},
        {"64-bit double", 64, true, doubleHalf, 0.5f},
        {"64-bit integer", 64, false, {0, 0, 0, 0, 0, 0, 0, 0xC0}, -0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Mono and, through the general path, the first of two channels.
        for (const int skipped : {0, 1})
        {
            Bytes data;
            for (size_t i = 0; i < c.value.size(); ++i)
                data.push_back(c.value[i]);
            // With skipped at 1 the frame grows by one more value of 0x11 bytes, which belongs to
            // a channel that is not kept. The length must stay 1 and the first channel's value
            // must not change.
            data.resize(c.value.size() * size_t(1 + skipped), 0x11);
            YAudioSample sample;
            sample.ConvertFromPCM(data.data(), int64_t(data.size()), c.bits, 1, c.floatingPoint, skipped);
            ASSERT_EQ(sample.GetLength(), 1);
            EXPECT_FLOAT_EQ(sample.GetChannel(0)[0], c.expected);
        }
    }
    EXPECT_EQ(-1.0000001f, minus24);
}

// The bit width is checked before any conversion, and the same object is then used for a valid
// one, so a refusal must leave it usable. In the second call a frame takes 2 · 3 = 6 bytes; the 5
// bytes left over from 11 are dropped.
TEST(YAudioSamplePCM, RefusesOtherWidthsAndKeepsOnlyWholeFrames)
{
    YAudioSample sample;
    const Bytes data(12, 0);
    ExpectYException([&] { sample.ConvertFromPCM(data.data(), 12, 12, 1, false, 0); }, "Invalid source bitrate.",
                     kStreamData);
    // 12 bytes of stereo 24-bit data hold two frames; 11 bytes one.
    sample.ConvertFromPCM(data.data(), 11, 24, 2, false, 0);
    EXPECT_EQ(sample.GetLength(), 1);
    EXPECT_EQ(sample.GetChannelCount(), 2);
}

TEST(YAudioSamplePCM, FloatDataLosesNaNAndInfinity)
{
    // Interleaved stereo: frame 0 is 0.25 and NaN, frame 1 is -infinity and -0.5. The bad values
    // become 0 in place, so the frame count and the other channel stay as they were.
    const float values[4] = {0.25f, std::numeric_limits<float>::quiet_NaN(), -INFINITY, -0.5f};
    YAudioSample sample;
    sample.ConvertFromPCM(reinterpret_cast<const uint8_t*>(values), 16, 32, 2, true, 0);
    EXPECT_EQ(ChannelOf(sample, 0), (std::vector<float>{0.25f, 0.0f}));
    EXPECT_EQ(ChannelOf(sample, 1), (std::vector<float>{0.0f, -0.5f}));
}

// ---- WAVE ----

TEST(YAudioSampleWAV, SkipsPaddedChunksAndTheRestOfALongFormatChunk)
{
    // Chunks are padded to an even size, but the stored length leaves the pad out: 7 here, with 8
    // bytes to skip. A reader that skipped 7 would look for the next identifier one byte early and
    // miss "data". The two extra format bytes test the same kind of step past the format chunk.
    WAVLayout layout;
    layout.fmtLength = 18; // two bytes beyond the 16 used
    AppendText(layout.before, "LIST");
    AppendLE(layout.before, 7, 4);
    layout.before.resize(layout.before.size() + 8, 0xAB); // 7 bytes and the pad byte
    YAudioSample sample;
    ReadFromBytes(sample, MakeWAV(layout, Values16({32767, -32768, 0})), &YAudioSample::ReadWAV);
    EXPECT_EQ(ChannelOf(sample, 0), (std::vector<float>{1.0f, -32768.0f / 32767.0f, 0.0f}));
    EXPECT_EQ(sample.GetSampleRate(), 44100.0);
    EXPECT_EQ(sample.sourceBits, 16);
    EXPECT_FALSE(sample.sourceIsFloatingPoint);
}

// Each value encodes its place as channel · 1000 + frame, so channel 7 of frame 2 holds 7002. The
// reader must drop the last two channels yet still step over them; otherwise the second frame
// would start with values of channel 8.
TEST(YAudioSampleWAV, KeepsTheFirstEightOfTenChannels)
{
    WAVLayout layout;
    layout.channels = 10;
    Bytes data;
    for (int frame = 0; frame < 3; ++frame)
        for (int c = 0; c < 10; ++c)
            AppendLE(data, uint32_t(c * 1000 + frame), 2);
    YAudioSample sample;
    ReadFromBytes(sample, MakeWAV(layout, data), &YAudioSample::ReadWAV);
    ASSERT_EQ(sample.GetChannelCount(), 8);
    ASSERT_EQ(sample.GetLength(), 3);
    // The expected value multiplies by the single-precision reciprocal because EXPECT_EQ compares
    // floats exactly, and a division can round differently in the last bit.
    for (int c = 0; c < 8; ++c)
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_EQ(sample.GetChannel(c)[frame], float(c * 1000 + frame) * (1.0f / 32767.0f));
}

// Three channels are run too, beyond the two counts in the name. The values rise steadily and are
// all different, so a sample put in the wrong frame or channel, or lost at a block boundary, shows
// up.
TEST(YAudioSampleWAV, ReadsFloatDataOfOneAndTwoChannels)
{
    for (const int channels : {1, 2, 3})
    {
        SCOPED_TRACE(channels);
        WAVLayout layout;
        layout.tag = 3;
        layout.bits = 32;
        layout.channels = channels;
        const int frames = 1000; // more than one 512-frame block
        std::vector<float> values(size_t(frames * channels));
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = float(i) / float(values.size());
        // Index 5 falls on a different place for each channel count: frame 5 of mono, the second
        // channel of frame 2 in stereo, the third channel of frame 1 with three channels.
        values[5] = std::numeric_limits<float>::quiet_NaN();
        Bytes data(values.size() * 4);
        std::memcpy(data.data(), values.data(), data.size());
        YAudioSample sample;
        ReadFromBytes(sample, MakeWAV(layout, data), &YAudioSample::ReadWAV);
        ASSERT_EQ(sample.GetLength(), frames);
        EXPECT_TRUE(sample.sourceIsFloatingPoint);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < frames; ++i)
            {
                const size_t index = size_t(i * channels + c);
                ASSERT_EQ(sample.GetChannel(c)[i], index == 5 ? 0.0f : values[index]) << c << " " << i;
            }
    }
}

// Each case spoils one thing in an otherwise valid file and expects the reason for that fault. The
// reasons also pin down the order of the reader's checks, so moving a check can change which
// message a file gets.
TEST(YAudioSampleWAV, BadFilesFailWithTheirReason)
{
    const Bytes one = Values16({1, 2});
    // Starts from the valid default layout, applies one change and builds the file, so that the
    // change alone accounts for the failure.
    auto with = [&one](auto change)
    {
        WAVLayout layout;
        change(layout);
        return MakeWAV(layout, one);
    };
    // Writes an identifier and a length but no contents, since the length is what is tested. A
    // negative length is stored as its unsigned bit pattern: -3 becomes 0xFFFFFFFD.
    auto unknownChunk = [](int32_t length)
    {
        Bytes chunk;
        AppendText(chunk, "junk");
        AppendLE(chunk, uint32_t(length), 4);
        return chunk;
    };
    // Built by hand because MakeWAV puts the format chunk first.
    Bytes dataFirst;
    AppendText(dataFirst, "RIFF");
    AppendLE(dataFirst, 0, 4);
    AppendText(dataFirst, "WAVE");
    AppendText(dataFirst, "data");
    AppendLE(dataFirst, 4, 4);
    AppendBytes(dataFirst, one);
    Bytes valid = with([](WAVLayout&) {});
    // Ends right after the "data" identifier; the next file ends one step earlier, right after the
    // format chunk.
    const Bytes noDataLength(valid.begin(), valid.begin() + 40);
    const Bytes noChunk(valid.begin(), valid.begin() + 36);
    Bytes noUnknownLength(valid.begin(), valid.begin() + 36);
    AppendText(noUnknownLength, "junk");
    Bytes notRIFF = valid;
    notRIFF[3] = 'X';
    Bytes notWAVE = valid;
    notWAVE[11] = 'X';

    struct Case
    {
        const char* name;
        Bytes file;
        const char* reason;
    };
    // The last case promises far more values than the size limit allows, yet expects the
    // missing-data message. A stream too short for its header is reported as such; the limit shows
    // on streams long enough to hold the promised bytes.
    const std::vector<Case> cases = {
        {"11 bytes", Bytes(valid.begin(), valid.begin() + 11), "No WAVe header found."},
        {"RIFX", notRIFF, "The stream is not a RIFF standard file."},
        {"not WAVE", notWAVE, "Note a WAVe file."},
        {"no data chunk", noChunk, "No chunk identifier found."},
        {"fmt of 14 bytes", with([](WAVLayout& s) { s.fmtLength = 14; }), "No format chunk found."},
        {"data before fmt", dataFirst, "No format chunk found."},
        {"extensible tag", with([](WAVLayout& s) { s.tag = 0xFFFE; }), "Invalid WAVe file format tag contents."},
        {"no channels", with([](WAVLayout& s) { s.channels = 0; }), "Invalid WAVe file format tag contents."},
        {"12 bits", with([](WAVLayout& s) { s.bits = 12; }), "Invalid WAVe file format tag contents."},
        {"16-bit float", with([](WAVLayout& s) { s.tag = 3; }), "Invalid WAVe file format tag contents."},
        {"rate 0", with([](WAVLayout& s) { s.rate = 0; }), "Invalid WAVe file format tag contents."},
        {"no unknown length", noUnknownLength, "No unknown chunk length found."},
        {"unknown length -3", with([&](WAVLayout& s) { s.before = unknownChunk(-3); }),
         "Invalid unknown chunk length."},
        {"unknown chunk beyond the file", with([&](WAVLayout& s) { s.before = unknownChunk(0x7FFFFFFF); }),
         "Invalid unknown chunk length."},
        {"no data length", noDataLength, "No data chunk length found."},
        {"data length 0", with([](WAVLayout& s) { s.dataLength = 0; }), "Invalid data chunk length."},
        {"data beyond the file", with([](WAVLayout& s) { s.dataLength = 0x7FFFFFFE; }), "Could not load WAV samples."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YAudioSample sample;
        ExpectYException([&] { ReadFromBytes(sample, c.file, &YAudioSample::ReadWAV); },
                         std::string("Invalid file contents. ") + c.reason, kStreamData);
    }
    // Chunk lengths -1 and -2 count as empty chunks.
    YAudioSample sample;
    // The data chunk directly follows the eight bytes of the empty chunk. Reading both values
    // shows that the reader did not move backwards or skip anything.
    ReadFromBytes(sample, with([&](WAVLayout& s) { s.before = unknownChunk(-2); }), &YAudioSample::ReadWAV);
    EXPECT_EQ(sample.GetLength(), 2);
}

// ---- AIFF ----

TEST(YAudioSampleAIFF, ReadsTheRateAndTheByteOrders)
{
    EXPECT_EQ(ExtendedToDouble(Extended(44100).data()), 44100.0);
    // Just the sign bit is set, which makes a negative zero; it compares equal to 0.0.
    const uint8_t zero[10] = {0x80};
    EXPECT_EQ(ExtendedToDouble(zero), 0.0);
    // An exponent with all bits set and a zero mantissa stands for infinity.
    const uint8_t infinite[10] = {0x7F, 0xFF};
    EXPECT_TRUE(std::isinf(ExtendedToDouble(infinite)));

    struct Case
    {
        const char* name;
        AIFFLayout layout;
        Bytes data;
        std::vector<float> expected;
        double rate;
    };
    AIFFLayout halfRate;
    // A fractional rate is rounded to a whole number: 22050.5 is expected to come out as 22051.
    halfRate.rate = Extended(22050.5);
    AIFFLayout sowt;
    sowt.form = "AIFC";
    sowt.compression = "sowt";
    AIFFLayout plain;
    plain.form = "AIFC";
    plain.compression = "NONE";
    AIFFLayout signed8;
    signed8.bits = 8;
    AIFFLayout integer32;
    integer32.bits = 32;
    AIFFLayout float32;
    float32.form = "AIFC";
    float32.compression = "fl32";
    float32.bits = 32;
    // Copied from float32 so that the AIFC form carries over; the type and the width are then
    // replaced.
    AIFFLayout float64 = float32;
    float64.compression = "fl64";
    float64.bits = 64;
    AIFFLayout offset;
    offset.offset = 3;
    // Full scale in 16 bits is 7F FF in big-endian order and FF 7F for "sowt", which stores
    // little-endian samples. AIFF's 8-bit data is signed, unlike WAVE's: 0xFF is -1, which
    // corresponds to the unsigned 127 and so gives 0, and 0x7F corresponds to 255 and gives
    // 128/127. With an offset of 3, the sample starts three bytes after the sound chunk's own
    // header.
    const std::vector<Case> cases = {
        {"22050.5 Hz", halfRate, {0x7F, 0xFF}, {1.0f}, 22051},
        {"AIFC sowt", sowt, {0xFF, 0x7F}, {1.0f}, 44100},
        {"AIFC NONE", plain, {0x7F, 0xFF}, {1.0f}, 44100},
        {"signed 8-bit", signed8, {0xFF, 0x7F}, {0.0f, 128.0f / 127.0f}, 44100},
        {"32-bit integers", integer32, {0x7F, 0xFF, 0xFF, 0x80}, {1.0f}, 44100},
        {"32-bit float", float32, {0x3F, 0xC0, 0, 0}, {1.5f}, 44100},
        {"64-bit float", float64, {0x3F, 0xE0, 0, 0, 0, 0, 0, 0}, {0.5f}, 44100},
        {"SSND offset", offset, {0x7F, 0xFF}, {1.0f}, 44100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YAudioSample sample;
        ReadFromBytes(sample, MakeAIFF(c.layout, c.data), &YAudioSample::ReadAIFF);
        EXPECT_EQ(ChannelOf(sample, 0), c.expected);
        EXPECT_EQ(sample.GetSampleRate(), c.rate);
        EXPECT_EQ(sample.sourceBits, c.layout.bits);
    }
}

// Faults in the form, the format fields or the chunk order share one message, and faults in the
// sound length have another. A header that ends early gives the stream's own error.
TEST(YAudioSampleAIFF, BadFilesFail)
{
    const Bytes one = {0x12, 0x34};
    auto with = [&one](auto change)
    {
        AIFFLayout layout;
        change(layout);
        return MakeAIFF(layout, one);
    };
    const Bytes valid = with([](AIFFLayout&) {});
    const std::string notAIFF = "Invalid file contents. The stream is not an AIFF standard file.";
    const std::string samples = "Invalid file contents. Could not load AIFF samples.";
    struct Case
    {
        const char* name;
        Bytes file;
        // The whole message, unlike the WAVE cases, because the error for a cut header lacks the
        // "Invalid file contents." prefix.
        std::string message;
    };
    // A sound length of 4 is negative in effect: taking off the 8 bytes of offset and block size
    // leaves -4. The cut header keeps 20 bytes, the 12 of the form header and the 8 of the COMM
    // chunk's header, so the first format field is missing.
    const std::vector<Case> cases = {
        {"RIFF", MakeWAV(WAVLayout(), one), notAIFF},
        {"form type", with([](AIFFLayout& s) { s.form = "AIFX"; }), notAIFF},
        {"SSND before COMM", with([](AIFFLayout& s) { s.soundBeforeCommon = true; }), notAIFF},
        {"no channels", with([](AIFFLayout& s) { s.channels = 0; }), notAIFF},
        {"20 bits", with([](AIFFLayout& s) { s.bits = 20; }), notAIFF},
        {"rate 0", with([](AIFFLayout& s) { s.rate = Bytes(10, 0); }), notAIFF},
        {"infinite rate", with([](AIFFLayout& s) { s.rate = {0x7F, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}; }), notAIFF},
        {"negative rate", with([](AIFFLayout& s) { s.rate[0] |= 0x80; }), notAIFF},
        {"compressed AIFC",
         with(
             [](AIFFLayout& s)
             {
                 s.form = "AIFC";
                 s.compression = "ulaw";
             }),
         notAIFF},
        {"negative sound length", with([](AIFFLayout& s) { s.soundLength = 4; }), samples},
        {"sound beyond the file", with([](AIFFLayout& s) { s.soundLength = 0xFFFFFFF0; }), samples},
        {"header cut", Bytes(valid.begin(), valid.begin() + 20), "Could not read required data from stream."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YAudioSample sample;
        ExpectYException([&] { ReadFromBytes(sample, c.file, &YAudioSample::ReadAIFF); }, c.message, kStreamData);
    }
}

// ---- framework format ----

TEST(YAudioSampleYAF, ScalesStoredValuesAndKeepsEightChannels)
{
    // A stored value is divided by 2147483647 and multiplied by the header's scale, so the largest
    // integer with a scale of 0.5 gives 0.5.
    YAudioSample sample;
    ReadFromBytes(sample, MakeYAF(48000, 1, 3, 0.5f, {2147483647, -2147483647, 0}), &YAudioSample::ReadYAF);
    EXPECT_EQ(ChannelOf(sample, 0), (std::vector<float>{0.5f, -0.5f, 0.0f}));
    EXPECT_EQ(sample.GetSampleRate(), 48000.0);
    EXPECT_EQ(sample.scale, 0.5f);
    EXPECT_EQ(sample.sourceBits, 32);

    // Two values per channel, 20 in all; dropping the last 4 leaves exactly the 16 values of eight
    // channels. A reader that demanded data for all ten would fail here. The file is read into the
    // sample used above, so the new contents must replace the old mono ones.
    std::vector<int32_t> planar;
    for (int c = 0; c < 10; ++c)
        planar.insert(planar.end(), {c << 24, -(c << 24)});
    planar.resize(planar.size() - 4); // channels 9 and 10 are never read
    ReadFromBytes(sample, MakeYAF(44100, 10, 2, 1.0f, planar), &YAudioSample::ReadYAF);
    ASSERT_EQ(sample.GetChannelCount(), 8);
    EXPECT_EQ(sample.GetChannel(7)[1], float(double(-(7 << 24)) / 2147483647.0));
}

// Shortening the bare header by one byte gives the 59-byte case. Faults in the fields are reported
// as a bad header, missing values as a failed load. The huge length asks for 8 · (2^31 - 1) values
// of 4 bytes, a size that does not fit in 32 bits, and must still be recognised as missing data.
TEST(YAudioSampleYAF, BadHeadersAndShortDataFail)
{
    struct Case
    {
        const char* name;
        Bytes file;
        const char* reason;
    };
    Bytes wrongMagic = MakeYAF(44100, 1, 1, 1.0f, {0});
    wrongMagic[3] = '2';
    const Bytes header = MakeYAF(44100, 1, 1, 1.0f, {});
    const std::vector<Case> cases = {
        {"59 bytes", Bytes(header.begin(), header.end() - 1), "No YAF header found."},
        {"magic", wrongMagic, "Invalid YAF header."},
        {"rate 0", MakeYAF(0, 1, 1, 1.0f, {0}), "Invalid YAF header."},
        {"no channels", MakeYAF(44100, 0, 1, 1.0f, {0}), "Invalid YAF header."},
        {"length -1", MakeYAF(44100, 1, -1, 1.0f, {0}), "Invalid YAF header."},
        {"NaN scale", MakeYAF(44100, 1, 1, std::numeric_limits<float>::quiet_NaN(), {0}), "Invalid YAF header."},
        {"short data", MakeYAF(44100, 2, 2, 1.0f, {1, 2, 3}), "Could not load samples."},
        {"huge length", MakeYAF(44100, 8, 0x7FFFFFFF, 1.0f, {1}), "Could not load samples."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YAudioSample sample;
        ExpectYException([&] { ReadFromBytes(sample, c.file, &YAudioSample::ReadYAF); },
                         std::string("Invalid file contents. ") + c.reason, kStreamData);
    }
}

// ---- the same signal from an independent encoder ----

TEST(YAudioFileFixtures, EveryWidthAndFormatGivesTheSameSignal)
{
    YAudioSample reference;
    ReadFromBytes(reference, ReadAudioFixture("tone32.wav"), &YAudioSample::ReadWAV);
    ASSERT_EQ(reference.GetChannelCount(), 2);
    ASSERT_EQ(reference.GetLength(), 441);
    // Checks that the reference really holds a tone. If it were silent, the comparisons below
    // would also pass for silent results.
    float peak = 0;
    for (int i = 0; i < reference.GetLength(); ++i)
        peak = std::max(peak, std::fabs(reference.GetChannel(0)[i]));
    EXPECT_NEAR(peak, 0.5f, 0.01f); // -6 dB

    struct Case
    {
        const char* file;
        void (YAudioSample::*read)(YStream&);
        int bits;
        float tolerance; // a step of the width, plus the scale difference
    };
    // A 16-bit step is about 3.1e-5 and a 24-bit step about 1.2e-7, both within their tolerances.
    // The 32-bit AIFF gets no tolerance: it must give exactly the same floats as the 32-bit WAVE
    // file.
    const std::vector<Case> cases = {
        {"tone16.wav", &YAudioSample::ReadWAV, 16, 1e-4f},   {"tone24.wav", &YAudioSample::ReadWAV, 24, 1e-6f},
        {"tone16.aiff", &YAudioSample::ReadAIFF, 16, 1e-4f}, {"tone24.aiff", &YAudioSample::ReadAIFF, 24, 1e-6f},
        {"tone32.aiff", &YAudioSample::ReadAIFF, 32, 0.0f},  {"tonefloat.aifc", &YAudioSample::ReadAIFF, 32, 1e-6f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        YAudioSample sample;
        ReadFromBytes(sample, ReadAudioFixture(c.file), c.read);
        ASSERT_EQ(sample.GetChannelCount(), 2);
        ASSERT_EQ(sample.GetLength(), reference.GetLength());
        EXPECT_EQ(sample.sourceBits, c.bits);
        EXPECT_EQ(sample.GetSampleRate(), 44100.0);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < sample.GetLength(); ++i)
                ASSERT_NEAR(sample.GetChannel(ch)[i], reference.GetChannel(ch)[i], c.tolerance) << ch << " " << i;
    }
}

// ---- dispatch ----

// ---- size limit ----

// Headers that promise more values than any reader gives, on streams that
// claim the bytes: every reader refuses them with "Out of memory." before it
// allocates, once with a 6.3 GB peak (WAV, 2 GiB of 16-bit stereo) and a raw
// std::bad_alloc (8 GiB of floats for 2 GiB of 8-bit mono).
TEST(AudioFileSizeLimit, EveryReaderRefusesMoreValuesThanTheLimit)
{
    using Read = void (YAudioSample::*)(YStream&);
    // Builds a header that promises dataLength bytes and adds no data. The length has to stay
    // below 2^31: a larger one would turn negative in the int, and MakeWAV would then write the
    // data's size, 0.
    auto wav = [](int channels, int bits, int64_t dataLength)
    {
        WAVLayout layout;
        layout.channels = channels;
        layout.bits = bits;
        layout.dataLength = int(uint32_t(dataLength));
        return MakeWAV(layout, {});
    };
    auto aiff = [](int channels, int bits, int64_t dataLength)
    {
        AIFFLayout layout;
        layout.channels = channels;
        layout.bits = bits;
        // The chunk length includes the offset and block size, 8 bytes that are not samples.
        layout.soundLength = 8 + dataLength;
        return MakeAIFF(layout, {});
    };
    struct Case
    {
        const char* name;
        Read read;
        Bytes head;
        // How many bytes the stream claims to hold after the head. It matches the promise in the
        // header, so the reader cannot refuse the file as too short.
        int64_t dataBytes;
    };
    // The ten-channel case has kLimit / 8 + 1 frames of one byte per channel. The eight kept
    // channels alone come to more than kLimit, so the case passes the limit without counting the
    // two that are dropped. The YAF case has 8 · 2^24 values of 4 bytes, hence 32 · 2^24 data
    // bytes.
    const Case cases[] = {
        {"WAV, 2 GiB of 16-bit stereo", &YAudioSample::ReadWAV, wav(2, 16, INT32_MAX - 3), INT32_MAX - 3},
        {"WAV, 2 GiB of 8-bit mono", &YAudioSample::ReadWAV, wav(1, 8, INT32_MAX), INT32_MAX},
        {"WAV, one float past the limit", &YAudioSample::ReadWAV, wav(1, 32, 4 * (kLimit + 1)), 4 * (kLimit + 1)},
        {"WAV, 10 channels of which 8 pass it", &YAudioSample::ReadWAV, wav(10, 8, 10 * (kLimit / 8 + 1)),
         10 * (kLimit / 8 + 1)},
        {"AIFF, 2 GiB of 16-bit stereo", &YAudioSample::ReadAIFF, aiff(2, 16, INT32_MAX - 3), INT32_MAX - 3},
        {"AIFF, one value past the limit", &YAudioSample::ReadAIFF, aiff(1, 8, kLimit + 1), kLimit + 1},
        {"YAF, 8 channels of 2^24", &YAudioSample::ReadYAF, MakeYAF(44100, 8, 1 << 24, 1.0f, {}), 32 * (1 << 24)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PatternStream stream(c.head, int64_t(c.head.size()) + c.dataBytes);
        YAudioSample sample;
        ExpectYException([&] { (sample.*c.read)(stream); }, "Out of memory.");
        EXPECT_TRUE(sample.IsEmpty());
        EXPECT_LT(stream.GetFurthestRead(), 4096); // refused before the data
    }

    // Just within the limit, the header's promise is kept.
    PatternStream within(wav(1, 8, kLimit / 64), int64_t(wav(1, 8, 0).size()) + kLimit / 64, Bytes{255});
    YAudioSample sample;
    sample.ReadWAV(within);
    // One byte per frame in 8-bit mono, so the frame count equals the promised byte count.
    EXPECT_EQ(sample.GetLength(), kLimit / 64);
}

// The dispatch passes the refusal on and tries no other reader, here with a
// sparse file of 2 GiB.
TEST(AudioFileSizeLimit, LoadAudioFileReportsOutOfMemory)
{
    AudioFileFolder folder;
    WAVLayout layout;
    layout.channels = 2;
    layout.dataLength = INT32_MAX - 3;
    const Bytes head = MakeWAV(layout, {});
    // The first name selects the WAVE reader by its extension, the second goes through the search
    // by content. Both must end in the same error.
    for (const char* name : {"huge.wav", "huge.bin"})
    {
        SCOPED_TRACE(name);
        const std::string path = folder.Write(name, head);
        // Extends the file with a hole to the size its header promises; without this the reader
        // would report missing samples instead. The total exceeds INT32_MAX, so the sum is formed
        // in off_t.
        ASSERT_EQ(truncate(path.c_str(), off_t(head.size()) + INT32_MAX - 3), 0);
        YAudioSample sample;
        ExpectYException([&] { LoadAudioFile(sample, YString::FromUTF8Text(path.c_str())); }, "Out of memory.");
    }
}

// An allocation that fails anywhere in a reader gives the framework's error,
// never a raw std::bad_alloc.
TEST(AudioFileSizeLimit, FailedAllocationsBecomeOutOfMemory)
{
    using Read = std::function<void(YAudioSample&, YStream&)>;
    const struct
    {
        const char* fixture;
        Read read;
    } cases[] = {
        {"tone24.wav", [](YAudioSample& s, YStream& in) { s.ReadWAV(in); }},
        {"tone24.aiff", [](YAudioSample& s, YStream& in) { s.ReadAIFF(in); }},
        {"tone24.flac", [](YAudioSample& s, YStream& in) { s.DecodeFLAC(in); }},
        {"tone.mp3", [](YAudioSample& s, YStream& in) { s.DecodeMP3(in); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fixture);
        const Bytes bytes = ReadAudioFixture(c.fixture);
        // An empty fixture would make the reader fail at once, and the loop could end without
        // having tested much.
        ASSERT_FALSE(bytes.empty());
        // Runs the whole read again with a later allocation failing each time, and stops at the
        // first run in which none failed. A reader that makes 12 allocations takes 13 runs.
        for (int64_t nth = 1;; ++nth)
        {
            YMemoryStream stream;
            // SetData takes a non-const pointer, hence the cast. The bytes are a const object
            // shared by all runs, so nothing may write through this stream.
            stream.SetData(const_cast<uint8_t*>(bytes.data()), int32_t(bytes.size()));
            YAudioSample sample;
            // Created after the stream and the sample, so the count starts with the reader's own
            // allocations.
            AllocationFailure failure(nth);
            try
            {
                c.read(sample, stream);
            }
            catch (const YException&)
            {
                // "Out of memory.", or the decoder library's own failure
            }
            catch (const std::bad_alloc&)
            {
                ADD_FAILURE() << "std::bad_alloc at allocation " << nth;
            }
            // Checked after the handlers, because a run whose allocation failed has to lead to the
            // next one whether or not it threw.
            if (!failure.Triggered())
                break;
        }
    }
}

// A known extension, in upper or lower case, fixes the reader; other names lead to a search by
// content. MP3 data is found under .mpeg but not under .dat, so it depends on the name, while
// WAVE, AIFF and FLAC data are recognised without one. The last case reads without error but holds
// one byte of a two-byte frame, so the load fails as empty.
TEST(LoadAudioFile, ChoosesTheReaderByExtensionAndFallsBack)
{
    AudioFileFolder folder;
    const Bytes wav = MakeWAV(WAVLayout(), Values16({100, 200}));
    const Bytes aiff = ReadAudioFixture("tonefloat.aifc");
    const Bytes flac = ReadAudioFixture("tone24.flac");
    const Bytes mp3 = ReadAudioFixture("tone.mp3");
    const Bytes text = {'h', 'e', 'l', 'l', 'o', '\n'};
    struct Case
    {
        const char* name;
        Bytes content;
        int32_t channels; // 0: fails
        std::string message;
    };
    const std::vector<Case> cases = {
        {"TEST.WAV", wav, 1, ""},
        {"x.aifc", aiff, 2, ""},
        {"x.AIF", aiff, 2, ""},
        // The chosen reader's failure stands; no other reader is tried.
        {"TEST.WAV", aiff, 0, "Invalid file contents. The stream is not a RIFF standard file."},
        {"x.aifc", wav, 0, "Invalid file contents. The stream is not an AIFF standard file."},
        {"x.bin", wav, 1, ""},
        {"x.bin", aiff, 2, ""},
        {"x.dat", flac, 2, ""},
        {"x.mpeg", mp3, 2, ""},
        {"x.dat", mp3, 0, "Unknown audio format {0}."},
        {"x.txt", text, 0, "Unknown audio format {0}."},
        {"short.wav", MakeWAV(WAVLayout(), {0x01}), 0, "Empty audio file."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write(c.name, c.content);
        YAudioSample sample;
        const Thrown thrown = ThrownBy([&] { LoadAudioFile(sample, YString::FromUTF8Text(path.c_str())); });
        if (c.channels > 0)
        {
            // A code of -1 means that nothing was thrown; otherwise the message is printed to
            // explain the failure.
            EXPECT_EQ(thrown.code, -1) << thrown.message;
            EXPECT_EQ(sample.GetChannelCount(), c.channels);
            EXPECT_FALSE(sample.IsEmpty());
        }
        else
        {
            // Messages with a {0} name the file, so the path is filled in before comparing. The
            // others are compared as they stand.
            std::string expected = c.message;
            if (const size_t at = expected.find("{0}"); at != std::string::npos)
                expected.replace(at, 3, path);
            EXPECT_EQ(thrown.message, expected);
        }
    }
}
} // namespace

namespace
{
// A path from settings or a preset opens only a regular file under the size
// cap: a FIFO would block the GUI thread, a device could read forever.
TEST(CheckAudioFilePath, OnlyARegularFileUnderTheCapPasses)
{
    AudioFileFolder folder;
    const std::string regular = folder.Write("tone.wav", MakeWAV(WAVLayout(), Values16({1, 2})));
    const std::string fifo = folder.Write("pipe.wav", {});
    // Write serves to obtain a path in the folder. The file must go again because mkfifo fails if
    // the name exists.
    std::remove(fifo.c_str());
    // Nothing ever writes to this FIFO, so a check that opened it for reading in the usual
    // blocking way would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = folder.Write("large.wav", {});
    ASSERT_EQ(truncate(large.c_str(), kMaxAudioFileBytes + 1), 0); // sparse: nothing is written
    // The cap itself is still allowed; one byte more, as in the file above, is refused.
    const std::string atCap = folder.Write("cap.wav", {});
    ASSERT_EQ(truncate(atCap.c_str(), kMaxAudioFileBytes), 0);
    const std::string folderPath = regular.substr(0, regular.rfind('/'));
    // Whatever is not a regular file, or does not exist, gets the same message as an unknown
    // format. A separate message is kept for files that are too large.
    const struct
    {
        std::string path;
        const char* message; // empty: passes
    } cases[] = {
        {regular, ""},
        {atCap, ""},
        {fifo, "Unknown audio format {0}."},
        {folderPath, "Unknown audio format {0}."},
        {folderPath + "/missing.wav", "Unknown audio format {0}."},
        {"/dev/zero", "Unknown audio format {0}."},
        {large, "Audio file is too large: {0}."},
    };
    for (const auto& c : cases)
    {
        const Thrown thrown = ThrownBy([&] { CheckAudioFilePath(YString::FromUTF8Text(c.path.c_str())); });
        std::string expected = c.message;
        if (const size_t at = expected.find("{0}"); at != std::string::npos)
            expected.replace(at, 3, c.path);
        EXPECT_EQ(thrown.message, expected) << c.path;
    }
}

// The two entry points differ on the same file: ReadAudioFile accepts a result without frames and
// leaves the sample empty, while LoadAudioFile treats it as an error. The data length is 1, not 0,
// so the WAVE reader itself does not object; one byte is simply less than a 16-bit frame.
TEST(ReadAudioFile, AFileWithoutFramesGivesAnEmptySampleWithoutFailing)
{
    AudioFileFolder folder;
    const YString path = YString::FromUTF8Text(folder.Write("short.wav", MakeWAV(WAVLayout(), {0x01})).c_str());
    YAudioSample sample;
    EXPECT_NO_THROW(ReadAudioFile(sample, path));
    EXPECT_TRUE(sample.IsEmpty());
    EXPECT_THROW(LoadAudioFile(sample, path), YException);
}
} // namespace
