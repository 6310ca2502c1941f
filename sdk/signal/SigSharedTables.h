#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "sdk/signal/SigFFTEngine.h"

// Read-only tables that every transform of one size computes alike (the FFT
// twiddles and split roots), made once and shared by all users while any
// holds one: a plug-in's instances then pay for them once. Any thread but
// the audio thread (it may allocate and waits for a short lock).
namespace sig
{
enum class SharedTableKind
{
    ComplexTwiddles, // FFTEngine, by the engine's order
    SplitRoots,      // RealFFT, by the real transform's order
};

// The table of kind and order: the one already shared, or count floats
// filled by fill, which gives the same values for the same kind and order.
// Throws std::bad_alloc.
std::shared_ptr<const AlignedFloats> SharedTable(SharedTableKind kind, int order, size_t count,
                                                 const std::function<void(float*)>& fill);
} // namespace sig
