#pragma once

#include <cstdint>

// Flush-to-zero and denormals-are-zero for the calling thread's floating-point
// unit (MXCSR on x86). Call on the audio thread at the start of a block.
namespace sig
{
// The calling thread's current control word (0 where there is none).
uint32_t GetFloatingPointControl() noexcept;
void SetFloatingPointControl(uint32_t control) noexcept;
// Turns flush-to-zero and denormals-are-zero on or off; returns the previous control word.
uint32_t SetFlushDenormalsToZero(bool on) noexcept;
// Whether both are on for the calling thread.
bool IsFlushingDenormalsToZero() noexcept;

// Flushes denormals for a scope and restores the previous control word.
class ScopedFlushDenormals
{
public:
    ScopedFlushDenormals() noexcept : previous_(SetFlushDenormalsToZero(true)) {}
    ~ScopedFlushDenormals() { SetFloatingPointControl(previous_); }
    ScopedFlushDenormals(const ScopedFlushDenormals&) = delete;
    ScopedFlushDenormals& operator=(const ScopedFlushDenormals&) = delete;

private:
    uint32_t previous_;
};
} // namespace sig
