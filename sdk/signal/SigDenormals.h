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
// Sets the control word that signal processing runs under, whatever the
// calling thread had: flush-to-zero and denormals-are-zero on, rounding to
// nearest, every exception masked. Returns the previous control word.
uint32_t SetProcessingControl() noexcept;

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

// The processing control word for a scope, the caller's restored after: a
// host's thread may come with any rounding and denormal mode, and its
// results must not depend on them, nor may the host's mode change.
// Scopes nest: an inner one finds the word set and leaves it alone.
class ScopedProcessingControl
{
public:
    ScopedProcessingControl() noexcept : previous_(SetProcessingControl()), set_(GetFloatingPointControl()) {}
    ~ScopedProcessingControl()
    {
        if (previous_ != set_)
            SetFloatingPointControl(previous_);
    }
    ScopedProcessingControl(const ScopedProcessingControl&) = delete;
    ScopedProcessingControl& operator=(const ScopedProcessingControl&) = delete;

private:
    uint32_t previous_;
    uint32_t set_;
};
} // namespace sig
