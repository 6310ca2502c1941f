/*
 * Reads and writes the calling thread's floating-point control register, MXCSR on x86 or FPCR on
 * 64-bit ARM. The setters that change modes return the word they found, which the caller hands to
 * SetFloatingPointControl to restore it. On other processors reads give 0 and writes do nothing.
 */
#include "sdk/signal/SigDenormals.h"

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#define SIG_HAS_MXCSR 1
#endif

namespace sig
{
namespace
{
#if SIG_HAS_MXCSR
constexpr uint32_t kFlushToZero = 0x8000;      // MXCSR bit 15
constexpr uint32_t kDenormalsAreZero = 0x0040; // MXCSR bit 6
constexpr uint32_t kFlushBits = kFlushToZero | kDenormalsAreZero;
// Every exception masked (bits 7-12), rounding to nearest (bits 13-14 clear),
// the flags (bits 0-5) clear.
constexpr uint32_t kProcessingControl = 0x1F80 | kFlushBits;
#elif defined(__aarch64__)
constexpr uint64_t kFlushBits = uint64_t(1) << 24;    // FPCR.FZ
constexpr uint64_t kRoundingBits = uint64_t(3) << 22; // FPCR.RMode; 0 is to nearest
constexpr uint64_t kTrapBits = 0x9F00;                // FPCR.IDE, IXE, UFE, OFE, DZE, IOE
#endif
} // namespace

uint32_t GetFloatingPointControl() noexcept
{
#if SIG_HAS_MXCSR
    return _mm_getcsr();
#elif defined(__aarch64__)
    uint64_t fpcr;
    asm volatile("mrs %0, fpcr" : "=r"(fpcr));
    return uint32_t(fpcr);
#else
    return 0;
#endif
}

void SetFloatingPointControl(uint32_t control) noexcept
{
#if SIG_HAS_MXCSR
    _mm_setcsr(control);
#elif defined(__aarch64__)
    const uint64_t fpcr = control;
    asm volatile("msr fpcr, %0" : : "r"(fpcr));
#else
    (void)control;
#endif
}

uint32_t SetFlushDenormalsToZero(bool on) noexcept
{
    const uint32_t previous = GetFloatingPointControl();
#if SIG_HAS_MXCSR || defined(__aarch64__)
    // Other bits stay as they were: on x86, 0x1F80 becomes 0x9FC0 when turned on, and goes back to
    // 0x1F80 when turned off.
    SetFloatingPointControl(on ? uint32_t(previous | kFlushBits) : uint32_t(previous & ~kFlushBits));
#else
    (void)on;
#endif
    return previous;
}

uint32_t SetProcessingControl() noexcept
{
    const uint32_t previous = GetFloatingPointControl();
#if SIG_HAS_MXCSR
    // Skips the register write when the word already matches. The sticky exception flags take part
    // in the comparison, so a raised flag alone causes a rewrite that clears it.
    if (previous != kProcessingControl)
        SetFloatingPointControl(kProcessingControl);
#elif defined(__aarch64__)
    // Unlike the x86 branch, this keeps the remaining bits of the caller's word and changes just
    // rounding, traps and flushing.
    SetFloatingPointControl(uint32_t((previous & ~(kRoundingBits | kTrapBits)) | kFlushBits));
#endif
    return previous;
}

bool IsFlushingDenormalsToZero() noexcept
{
#if SIG_HAS_MXCSR || defined(__aarch64__)
    // On x86 both bits are required: 0x8000 without 0x0040 gives false.
    return (GetFloatingPointControl() & kFlushBits) == kFlushBits;
#else
    return false;
#endif
}
} // namespace sig
