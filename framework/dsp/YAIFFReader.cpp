/*
 * Loads AIFF and AIFF-C streams into a sample by walking their chunks. COMM gives channels, width,
 * rate and encoding; SSND holds the audio, needs those values first and ends the walk. The raw
 * bytes are then brought to little-endian order, with 8-bit data made unsigned, and handed to
 * ConvertFromPCM. Malformed input leaves through the throwing helpers.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "framework/dsp/AudioFileBytes.h"
#include "framework/dsp/AudioFileLimits.h"
#include "framework/dsp/YAudioSample.h"
#include "framework/platform/StreamReading.h"
#include "framework/platform/YMLInput.h"
#include "framework/platform/YStream.h"

namespace
{
constexpr int32_t kCommonBytes = 18; // channels .. rate of the COMM chunk

// How an AIFF-C file stores its samples; anything else is compressed.
struct AIFFEncoding
{
    bool littleEndian = false;
    bool floatingPoint = false;
};

// Returns false for a type that cannot be read. The floating-point types must also agree with the
// width from COMM: fl32 with 16 bits is refused. The type is four raw bytes without a terminator,
// hence memcmp.
bool ReadCompression(const uint8_t* type, int32_t bits, AIFFEncoding& encoding) noexcept
{
    auto is = [type](const char* name) { return std::memcmp(type, name, 4) == 0; };
    if (is("NONE") || is("twos"))
        return true;
    if (is("sowt"))
    {
        encoding.littleEndian = true;
        return true;
    }
    if (is("fl32") || is("FL32"))
    {
        encoding.floatingPoint = true;
        return bits == 32;
    }
    if (is("fl64") || is("FL64"))
    {
        encoding.floatingPoint = true;
        return bits == 64;
    }
    return false;
}

void SkipChunkBytes(YStream& stream, int64_t count)
{
    if (count <= 0)
        return;
    // Checked before seeking, so a chunk length that reaches past the end is reported here and not
    // at some later read.
    if (StreamHoldsFewerThan(stream, count))
        ThrowStreamReadError();
    stream.Seek(count, YStream::kSeekFromCurrent);
}

// Big-endian samples to the little-endian order the conversion reads; 8-bit
// samples are signed here and unsigned there.
void ToLittleEndianPCM(std::vector<uint8_t>& data, int32_t bits, bool littleEndian) noexcept
{
    if (bits == 8)
    {
        // Flipping the top bit moves signed to unsigned: -128 becomes 0, 0 becomes 128 and 127
        // becomes 255. Byte order has no meaning at this width.
        for (uint8_t& b : data)
            b ^= 0x80;
        return;
    }
    if (littleEndian)
        return;
    const size_t width = size_t(bits / 8);
    // Bytes of an incomplete last sample stay as they are: 10 bytes at 24 bits reverse 9.
    const size_t whole = data.size() / width * width;
    for (size_t i = 0; i < whole; i += width)
        std::reverse(data.begin() + ptrdiff_t(i), data.begin() + ptrdiff_t(i + width));
}
} // namespace

// Decodes the 80-bit extended format: a sign, a 15-bit exponent biased by 16383 and a 64-bit
// mantissa with its integer bit stored. The halves are scaled apart, by 16383 + 31 and 16383 + 63.
// For 44100 the exponent is 16398 and the high half 0xAC440000, and shifting that down by 16 bits
// gives 44100.
double ExtendedToDouble(const uint8_t* bytes) noexcept
{
    const bool negative = (bytes[0] & 0x80) != 0;
    const int32_t exponent = (bytes[0] & 0x7F) << 8 | bytes[1];
    const uint32_t high = LoadUInt32BE(bytes + 2);
    const uint32_t low = LoadUInt32BE(bytes + 6);
    double value;
    if (exponent == 0 && high == 0 && low == 0)
        value = 0.0;
    else if (exponent == 0x7FFF)
        value = HUGE_VAL;
    else
        value = std::ldexp(double(high), exponent - 16414) + std::ldexp(double(low), exponent - 16446);
    return negative ? -value : value;
}

void YAudioSample::ReadAIFF(YStream& stream)
{
    Clear();
    ReadWithinMemory([&] { ReadAIFFChunks(stream); });
}

void YAudioSample::ReadAIFFChunks(YStream& stream)
{
    uint8_t header[12];
    ReadExactly(stream, header, sizeof header);
    if (std::memcmp(header, "FORM", 4) != 0 ||
        (std::memcmp(header + 8, "AIFF", 4) != 0 && std::memcmp(header + 8, "AIFC", 4) != 0))
        ThrowMarkupError("The stream is not an AIFF standard file.");
    const bool compressedForm = std::memcmp(header + 8, "AIFC", 4) == 0;

    // Zero also means that no COMM chunk has been read, which the SSND branch tests.
    int32_t channels = 0;
    int32_t bits = 0;
    AIFFEncoding encoding;
    for (;;)
    {
        uint8_t chunk[8];
        ReadExactly(stream, chunk, sizeof chunk);
        // The unsigned 32-bit length is widened to 64 bits, so large chunks don't turn negative
        // and the sums below can't overflow.
        const int64_t length = LoadUInt32BE(chunk + 4);
        if (std::memcmp(chunk, "COMM", 4) == 0)
        {
            if (length < kCommonBytes)
                ThrowMarkupError("The stream is not an AIFF standard file.");
            uint8_t common[kCommonBytes + 4];
            ReadExactly(stream, common, kCommonBytes);
            int64_t used = kCommonBytes;
            // Bytes 2 to 5, the frame count, are not used; the amount of audio follows from the
            // SSND length.
            channels = int16_t(LoadUInt16BE(common));
            bits = int16_t(LoadUInt16BE(common + 6));
            const double rate = ExtendedToDouble(common + 8);
            encoding = AIFFEncoding();
            bool known = true;
            // Only AIFF-C has a compression type; plain AIFF is big-endian integers.
            if (compressedForm && length >= kCommonBytes + 4)
            {
                ReadExactly(stream, common + kCommonBytes, 4);
                used += 4;
                known = ReadCompression(common + kCommonBytes, bits, encoding);
            }
            // The SSND branch divides by the channel count and by the bytes per sample, so both
            // must be settled here.
            const bool widthFits = bits == 8 || bits == 16 || bits == 24 || bits == 32 || bits == 64;
            // Rounds halves up, 44100.5 to 44101. A rate that isn't finite becomes 0 and fails the
            // next test.
            const double rounded = std::isfinite(rate) ? std::floor(rate) + (rate - std::floor(rate) >= 0.5) : 0.0;
            if (!known || channels < 1 || !widthFits || !(rounded >= 1.0))
                ThrowMarkupError("The stream is not an AIFF standard file.");
            sampleRate_ = rounded;
            channelCount_ = std::min(channels, kMaxChannels);
            sourceBits = bits;
            sourceIsFloatingPoint = encoding.floatingPoint;
            // Skips the rest of the chunk, such as a compression name. Chunks are padded to even
            // length and the pad byte isn't counted: length 23 with 22 used skips 2.
            SkipChunkBytes(stream, length - used + (length & 1));
        }
        else if (std::memcmp(chunk, "SSND", 4) == 0)
        {
            if (channels == 0)
                ThrowMarkupError("The stream is not an AIFF standard file.");
            uint8_t placement[8];
            ReadExactly(stream, placement, sizeof placement);
            const int64_t offset = LoadUInt32BE(placement);
            // The length includes the 8 placement bytes: 1008 with offset 0 leaves 1000. An offset
            // larger than the chunk makes this negative and is refused.
            const int64_t bytes = length - offset - 8;
            if (bytes < 0 || StreamHoldsFewerThan(stream, offset + bytes))
                ThrowMarkupError("Could not load AIFF samples.");
            const int32_t kept = std::min(channels, kMaxChannels);
            // Counts only the channels that are kept, and runs before the buffer is allocated.
            // With 2 kept of 2 channels at 16 bits, 1000 bytes are 250 frames and 500 values.
            RefuseBeyondLimit(kept * (bytes / (int64_t(channels) * (bits / 8))));
            SkipChunkBytes(stream, offset);
            std::vector<uint8_t> data(static_cast<size_t>(bytes));
            if (ReadAvailable(stream, data.data(), bytes) < bytes)
                ThrowMarkupError("Could not load AIFF samples.");
            ToLittleEndianPCM(data, bits, encoding.littleEndian);
            // The last argument is the number of channels in each frame beyond those kept.
            ConvertFromPCM(data.data(), bytes, bits, kept, encoding.floatingPoint, channels - kept);
            return;
        }
        else
            SkipChunkBytes(stream, length + (length & 1));
    }
}
