/*
 * Loads a WAVE stream into an audio sample. ReadWAV drives a temporary reader: Open checks the
 * header and walks the chunks, keeping the format and the data length in members, and ReadSamples
 * uses them to size the sample and choose a way to read. Open must come first, because it sets the
 * stream and the nonzero frame size that ReadSamples divides by. Errors are thrown as soon as a
 * check fails, and chunks after the sample data are not visited.
 */
#include "framework/dsp/YWAVReader.h"

#include <algorithm>
#include <cstring>

#include "framework/dsp/AudioFileBytes.h"
#include "framework/dsp/AudioFileLimits.h"
#include "framework/dsp/YAudioSample.h"
#include "framework/platform/StreamReading.h"
#include "framework/platform/YMLInput.h"
#include "framework/platform/YStream.h"
#include "sdk/signal/SigVector.h"

namespace
{
constexpr int32_t kFormatPCM = 1;
constexpr int32_t kFormatFloat = 3;
constexpr int32_t kUsedFormatBytes = 16; // tag .. bits per sample
constexpr int32_t kStereoBlockFrames = 512;

bool IsSampleWidth(int32_t bits) noexcept
{
    return bits == 8 || bits == 16 || bits == 24 || bits == 32 || bits == 64;
}
} // namespace

void YWAVReader::Open(YStream& stream)
{
    stream_ = &stream;
    uint8_t header[12];
    if (ReadAvailable(stream, header, sizeof header) < int64_t(sizeof header))
        ThrowMarkupError("No WAVe header found.");
    if (std::memcmp(header, "RIFF", 4) != 0)
        ThrowMarkupError("The stream is not a RIFF standard file.");
    if (std::memcmp(header + 8, "WAVE", 4) != 0)
        ThrowMarkupError("Note a WAVe file.");

    bool haveFormat = false;
    // Only a data chunk or an exception ends the loop; a file that runs out of chunks fails at the
    // identifier read.
    for (;;)
    {
        uint8_t identifier[4];
        if (ReadAvailable(stream, identifier, 4) < 4)
            ThrowMarkupError("No chunk identifier found.");
        if (std::memcmp(identifier, "fmt ", 4) == 0)
        {
            // Called before the length is read, because ReadFormatChunk takes the length field
            // itself. A second format chunk replaces the values of the first.
            ReadFormatChunk();
            haveFormat = true;
            continue;
        }
        uint8_t lengthBytes[4];
        const bool isData = std::memcmp(identifier, "data", 4) == 0;
        if (ReadAvailable(stream, lengthBytes, 4) < 4)
            ThrowMarkupError(isData ? "No data chunk length found." : "No unknown chunk length found.");
        // Lengths from 0x80000000 up turn negative here, so the sign checks below also refuse
        // oversized chunks.
        const int32_t length = int32_t(LoadUInt32LE(lengthBytes));
        if (isData)
        {
            if (length <= 0)
                ThrowMarkupError("Invalid data chunk length.");
            // Samples mean nothing without their format.
            if (!haveFormat)
                ThrowMarkupError("No format chunk found.");
            dataLength_ = length;
            remaining_ = length;
            return;
        }
        // Chunks are padded to even lengths; -1 and -2 come out as 0.
        if (length < -2)
            ThrowMarkupError("Invalid unknown chunk length.");
        // A length of 5 skips 6 bytes and 6 skips 6. The 64-bit sum keeps the largest length from
        // overflowing.
        const int64_t skip = (int64_t(length) + 1) / 2 * 2;
        if (StreamHoldsFewerThan(stream, skip))
            ThrowMarkupError("Invalid unknown chunk length.");
        stream.Seek(skip, YStream::kSeekFromCurrent);
    }
}

void YWAVReader::ReadFormatChunk()
{
    // The length field and the 16 bytes in use are read together, so the offsets below count from
    // the length field. Bytes 12 to 17, the byte rate and block alignment, are ignored;
    // ReadSamples works out the frame size itself.
    uint8_t format[4 + kUsedFormatBytes];
    if (ReadAvailable(*stream_, format, sizeof format) < int64_t(sizeof format))
        ThrowMarkupError("No format chunk found.");
    const int32_t length = int32_t(LoadUInt32LE(format));
    if (length < kUsedFormatBytes)
        ThrowMarkupError("No format chunk found.");
    const int32_t tag = LoadUInt16LE(format + 4);
    if (tag != kFormatPCM && tag != kFormatFloat)
        ThrowMarkupError("Invalid WAVe file format tag contents.");
    // Through int16_t, a count above 32767 becomes negative and fails the check below.
    channels_ = int16_t(LoadUInt16LE(format + 6));
    sampleRate_ = int32_t(LoadUInt32LE(format + 8));
    bits_ = int16_t(LoadUInt16LE(format + 18));
    floatingPoint_ = tag == kFormatFloat ? 1 : 0;
    // Float data must be 32 or 64 bits wide; integer data may also have 8, 16 or 24.
    const bool widthFits = floatingPoint_ ? bits_ == 32 || bits_ == 64 : IsSampleWidth(bits_);
    if (channels_ < 1 || sampleRate_ <= 0 || !widthFits)
        ThrowMarkupError("Invalid WAVe file format tag contents.");
    // Longer format chunks carry extra fields that are skipped: a length of 18 leaves 2 bytes.
    const int64_t rest = int64_t(length) - kUsedFormatBytes;
    if (StreamHoldsFewerThan(*stream_, rest))
        ThrowMarkupError("No format chunk found.");
    stream_->Seek(rest, YStream::kSeekFromCurrent);
}

void YWAVReader::ReadSamples(YAudioSample& sample)
{
    sample.sourceBits = bits_;
    sample.sourceIsFloatingPoint = floatingPoint_ != 0;
    const int64_t frameBytes = int64_t(bits_ / 8) * channels_;
    // Rounds down, dropping an incomplete last frame: 1000 bytes of 24-bit stereo, at 6 bytes a
    // frame, give 166 frames and 996 bytes to read.
    const int64_t frames = dataLength_ / frameBytes;
    const int64_t bytes = std::min<int64_t>(remaining_, frames * frameBytes);
    // The header's promise is checked against the file before it sizes anything.
    if (StreamHoldsFewerThan(*stream_, bytes))
        ThrowMarkupError("Could not load WAV samples.");
    // Channels beyond the limit are left out: of 10 channels 8 are kept, and the conversion is
    // told to pass over 2.
    const int32_t kept = std::min(channels_, YAudioSample::kMaxChannels);
    // Must precede Prepare, so that the limit applies before the sample is sized. The product is
    // 64-bit because frames is.
    RefuseBeyondLimit(kept * frames);
    sample.Prepare(kept, int32_t(frames), false, sampleRate_);
    // Reached when the data is shorter than one frame, such as 3 bytes of 16-bit stereo; this is
    // not an error.
    if (bytes == 0)
    {
        sample.Clear();
        return;
    }
    // Only 32-bit float in mono or stereo avoids the intermediate buffer. Other formats are read
    // whole into buffer_ and converted from there.
    if (floatingPoint_ && bits_ == 32 && (channels_ == 1 || (channels_ == 2 && kept == 2)))
        ReadFloatSamples(sample, frames);
    else
    {
        buffer_.resize(size_t(bytes));
        if (ReadAvailable(*stream_, buffer_.data(), bytes) < bytes)
            ThrowMarkupError("Could not load WAV samples.");
        sample.ConvertFromPCM(buffer_.data(), bytes, bits_, kept, floatingPoint_ != 0, channels_ - kept);
    }
    remaining_ -= int32_t(bytes);
}

// Float data of one or two channels goes straight into the channel arrays.
void YWAVReader::ReadFloatSamples(YAudioSample& sample, int64_t frames)
{
    if (channels_ == 1)
    {
        // Mono data has the same layout as the channel array, so a single read fills it, at 4
        // bytes a sample.
        if (ReadAvailable(*stream_, sample.GetChannel(0), frames * 4) < frames * 4)
            ThrowMarkupError("Could not load WAV samples.");
    }
    else
    {
        // Stereo frames are interleaved, so they pass through a fixed block on the stack: 1000
        // frames take one read of 512 and one of 488.
        float block[2 * kStereoBlockFrames];
        float* left = sample.GetChannel(0);
        float* right = sample.GetChannel(1);
        for (int64_t done = 0; done < frames;)
        {
            const int64_t count = std::min<int64_t>(frames - done, kStereoBlockFrames);
            if (ReadAvailable(*stream_, block, count * 8) < count * 8)
                ThrowMarkupError("Could not load WAV samples.");
            for (int64_t i = 0; i < count; ++i)
            {
                left[done + i] = block[2 * i];
                right[done + i] = block[2 * i + 1];
            }
            done += count;
        }
    }
    // The floats were copied without any conversion, so NaNs and infinities from the file are
    // removed here.
    for (int32_t c = 0; c < sample.GetChannelCount(); ++c)
        sig::ZeroNonFinite(sample.GetChannel(c), sample.GetLength());
}

void YAudioSample::ReadWAV(YStream& stream)
{
    // Cleared before parsing, so a file that Open refuses does not leave the previous contents in
    // place.
    Clear();
    ReadWithinMemory(
        [&]
        {
            YWAVReader reader;
            reader.Open(stream);
            reader.ReadSamples(*this);
        });
}
