/*
 * Delays samples through a ring as long as the delay, taking the oldest samples out before new
 * ones go into their place. SetDelay stretches the held history to the new length, and the
 * processing methods choose between block transfers and single-sample exchange by length and
 * count. A ring length of 0 or a requested delay of 0 or less passes the signal through.
 */
#include "framework/dsp/YAudioDelay.h"

#include <algorithm>

#include "framework/dsp/YStretchArray.h"
#include "sdk/signal/SigVector.h"

namespace YAudioFilters
{
namespace
{
// Storage is trimmed after shrinking only above this length, so that a
// running delay does not free memory for small changes.
constexpr int32_t kLargestUntrimmedLength = 1249999;
// Delays this short run sample by sample.
constexpr int32_t kShortDelay = 15;
constexpr int32_t kLargePiece = 128;
constexpr int32_t kSmallPiece = 16;
} // namespace

bool Delay<float>::SetDelay(int32_t delay)
{
    requestedDelay_ = delay;
    // The ring keeps one sample even for a delay of 0; requestedDelay_ is what makes processing
    // bypass it.
    const int32_t newLength = delay <= 0 ? 1 : delay;
    const int32_t oldLength = ring_.GetLength();
    if (newLength == oldLength)
        return false;
    // The stretch works on the array from its start, so the history must first lie there in one
    // run instead of wrapping around.
    ring_.LinearizeDelayRing();
    YSampleArray& storage = ring_.Storage();
    if (newLength > oldLength)
    {
        // Taking the larger of the two sizes keeps room made by Reserve. The samples past
        // oldLength may be left over from an earlier, longer delay, hence the zeroing.
        storage.SetSize(std::max(storage.Count(), newLength));
        sig::Zero(storage.Items() + oldLength, newLength - oldLength);
        StretchArrayLinear(storage.Items(), oldLength, newLength);
    }
    else
    {
        StretchArrayLinear(storage.Items(), oldLength, newLength);
        if (newLength > kLargestUntrimmedLength)
            storage.SetSizeAndFit(newLength);
    }
    ring_.SetLength(newLength);
    return true;
}

void Delay<float>::Reserve(int32_t length)
{
    // Only the room: a longer delay zeroes what it takes of it.
    YSampleArray& storage = ring_.Storage();
    if (length > storage.Count())
        storage.SetSizeExactly(length);
}

void Delay<float>::Process(const float* input, float* output, int32_t count) noexcept
{
    if (input == output)
    {
        ProcessInPlace(output, count);
        return;
    }
    const int32_t length = ring_.GetLength();
    if (requestedDelay_ <= 0 || length <= 0)
    {
        sig::Copy(input, output, count);
        return;
    }
    if (length >= count || length > kShortDelay)
    {
        for (int32_t done = 0; done < count;)
        {
            // A piece longer than the ring would ask for samples not yet written. Length 100 and
            // count 256 give pieces of 100, 100 and 56.
            const int32_t piece = std::min(length, count - done);
            ring_.ReadRingBuffer(output + done, piece);
            ring_.WriteRingBuffer(input + done, piece);
            done += piece;
        }
        return;
    }
    for (int32_t i = 0; i < count; ++i)
        output[i] = ring_.ExchangeOldest(input[i]);
}

void Delay<float>::ProcessInPieces(float* buffer, int32_t count, int32_t pieceLength) noexcept
{
    // Holds the delayed samples until the input in the same buffer has gone into the ring. The
    // piece length must exceed neither this array nor the ring length; the caller checks the
    // latter.
    float scratch[kLargePiece];
    for (int32_t done = 0; done < count;)
    {
        const int32_t piece = std::min(pieceLength, count - done);
        ring_.ReadRingBuffer(scratch, piece);
        ring_.WriteRingBuffer(buffer + done, piece);
        sig::Copy(scratch, buffer + done, piece);
        done += piece;
    }
}

void Delay<float>::ProcessInPlace(float* buffer, int32_t count) noexcept
{
    const int32_t length = ring_.GetLength();
    if (requestedDelay_ <= 0 || length <= 0)
        return;
    if (count >= kLargePiece && length >= kLargePiece)
        ProcessInPieces(buffer, count, kLargePiece);
    else if (count > kShortDelay && length > kShortDelay)
        ProcessInPieces(buffer, count, kSmallPiece);
    else
    {
        for (int32_t i = 0; i < count; ++i)
            buffer[i] = ring_.ExchangeOldest(buffer[i]);
    }
}

void Delay<float>::Clear() noexcept
{
    ring_.Reset();
}

void Delay<float>::Restart() noexcept
{
    // The next SetDelay then grows from an old length of 0 and zeroes the whole new length, so
    // earlier samples are not heard again.
    ring_.SetLength(0);
}
} // namespace YAudioFilters
