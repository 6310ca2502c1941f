#pragma once

#include <cstdint>

#include "framework/core/YDelayRing.h"
#include "framework/core/YObject.h"

namespace YAudioFilters
{
template <class Sample>
class Delay;

// A delay line for float samples whose length can change while audio runs:
// the held history is resampled to the new length (a pitch glide, not a
// jump). Processing allocates nothing once the length is set; growing the
// length allocates. One thread at a time (the audio thread).
template <>
class Delay<float> : public YObject
{
public:
    Delay() = default;

    // Sets the delay in samples (raised to 1 when 0 or less); true when the
    // length changed. Throws "Out of memory." when the storage cannot grow.
    bool SetDelay(int32_t delay);
    // Room for delays up to length (exactly that many samples, no spare
    // room), so that setting one later allocates nothing; the delay, its
    // length and its history stay as they are.
    // Throws "Out of memory." when the storage cannot grow.
    void Reserve(int32_t length);
    // Delays count samples from input into output (which may be the same
    // buffer). A requested delay of 0 or less copies.
    void Process(const float* input, float* output, int32_t count) noexcept;
    // The same delay in place; a requested delay of 0 or less leaves the buffer.
    void ProcessInPlace(float* buffer, int32_t count) noexcept;
    // Length 0 and the storage freed; the requested delay stays. Until the
    // next SetDelay, processing passes the signal through.
    void Clear() noexcept;
    // Length 0 as Clear, the storage kept: the next SetDelay up to the room
    // reserved zeroes what it takes of it and allocates nothing.
    void Restart() noexcept;

    int32_t GetLength() const noexcept { return ring_.GetLength(); }
    int32_t GetRequestedDelay() const noexcept { return requestedDelay_; }

private:
    void ProcessInPieces(float* buffer, int32_t count, int32_t pieceLength) noexcept;

    YDelayRing ring_;
    int32_t requestedDelay_ = 0;
};
} // namespace YAudioFilters
