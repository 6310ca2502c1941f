/*
 * Loads a YAF stream into the sample object, replacing what it held. ReadYAF clears the object and
 * runs ReadYAFData under the memory guard; that method checks the header, the stream's size and
 * the size limit before it allocates, then converts one channel after another in blocks.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/dsp/AudioFileBytes.h"
#include "framework/dsp/AudioFileLimits.h"
#include "framework/dsp/YAudioSample.h"
#include "framework/platform/StreamReading.h"
#include "framework/platform/YMLInput.h"
#include "framework/platform/YStream.h"

namespace
{
constexpr int32_t kHeaderBytes = 60;
constexpr int32_t kBlockValues = 4096;
} // namespace

// The framework's own format: a 60-byte header, then planar 32-bit integers,
// channel after channel, that stand for -scale..scale.
void YAudioSample::ReadYAF(YStream& stream)
{
    Clear();
    ReadWithinMemory([&] { ReadYAFData(stream); });
}

void YAudioSample::ReadYAFData(YStream& stream)
{
    uint8_t header[kHeaderBytes];
    if (ReadAvailable(stream, header, kHeaderBytes) < kHeaderBytes)
        ThrowMarkupError("No YAF header found.");
    // A stored value above 2147483647 turns negative in these casts and is refused by the tests
    // for zero or less.
    const int32_t rate = int32_t(LoadUInt32LE(header + 36));
    const int32_t channels = int32_t(LoadUInt32LE(header + 40));
    const int32_t length = int32_t(LoadUInt32LE(header + 44));
    float fileScale;
    std::memcpy(&fileScale, header + 48, 4);
    if (std::memcmp(header, "YAF1", 4) != 0 || rate <= 0 || channels <= 0 || length <= 0 || !std::isfinite(fileScale))
        ThrowMarkupError("Invalid YAF header.");

    // Only the first 8 channels are read, and the file must hold them.
    const int32_t kept = std::min(channels, kMaxChannels);
    // The 64-bit product matters: 8 channels of 2147483647 values times 4 bytes do not fit in 32
    // bits.
    if (StreamHoldsFewerThan(stream, int64_t(kept) * length * 4))
        ThrowMarkupError("Could not load samples.");
    RefuseBeyondLimit(int64_t(kept) * length);
    sampleRate_ = rate;
    scale = fileScale;
    sourceBits = 32;
    sourceIsFloatingPoint = false;
    Allocate(kept, length);
    // With a file scale of 1.0, a stored 1073741824 becomes about 0.5.
    const double factor = double(fileScale) / 2147483647.0;
    uint8_t block[4 * kBlockValues];
    for (int32_t c = 0; c < kept; ++c)
    {
        float* target = data_[c];
        for (int32_t done = 0; done < length;)
        {
            const int32_t count = std::min(length - done, kBlockValues);
            // Channels lie one after the other, so reading straight on fills them in order, and
            // those past the kept ones are simply left unread.
            if (ReadAvailable(stream, block, int64_t(count) * 4) < int64_t(count) * 4)
                ThrowMarkupError("Could not load samples.");
            for (int32_t i = 0; i < count; ++i)
                target[done + i] = float(double(int32_t(LoadUInt32LE(block + 4 * i))) * factor);
            done += count;
        }
    }
}
