#pragma once

#include <cstdint>
#include <memory>

#include "framework/dsp/YSignalWindow.h"
#include "sdk/signal/SigRealFFT.h"

// A windowed-sinc low-pass FIR kernel of at most MaxTaps taps with its
// spectrum for FFT block convolution of 2^Order points (blocks of half that).
// Designed and prepared in set-up; the convolution then only reads the taps
// and spectrum and uses the transform and work buffer (so one audio thread
// at a time).
template <int32_t MaxTaps, int Order>
struct YFIRKernel
{
    static constexpr int32_t kMaxTaps = MaxTaps;
    static constexpr int kOrder = Order;
    static constexpr int32_t kTransformSize = int32_t(1) << Order;
    static constexpr int32_t kBlockLength = kTransformSize / 2;

    float taps[MaxTaps] = {};    // symmetric around taps[length / 2]
    int32_t length = 0;          // N, odd
    int32_t effectiveLength = 0; // E, odd, ≤ N: the non-zero central taps
    YSignalWindow window;
    float spectrum[kTransformSize] = {}; // packed order
    int32_t transformSize = 0;           // 0 until prepared
    bool divideInverseBySize = true;
    float outputGain = 1.0f;
    int32_t transformOrder = Order;
    std::unique_ptr<sig::RealFFT> transform;
    float work[kTransformSize] = {}; // one block's transform during convolution
};

using YFIRKernel513 = YFIRKernel<513, 10>;
using YFIRKernel2049 = YFIRKernel<2049, 12>;

// Designs a low-pass of taps taps (made odd, at most the record's maximum)
// with the cut-off and sample rate in Hz; a transition width above 0 keeps
// only as many central taps as it needs. With applyWindow, the central taps
// are shaped by a Kaiser window. The taps are not renormalised.
void DesignLowPassFIR(YFIRKernel513& kernel, int32_t taps, bool applyWindow, double cutoff, double sampleRate,
                      double transitionWidth);
// The same for the 2049-tap record.
void DesignSincLowpass(YFIRKernel2049& kernel, int32_t taps, bool applyWindow, double cutoff, double sampleRate,
                       double transitionWidth);

// Multiplies the E central taps by the kernel's window of that type (made
// anew when its length or type differs). Throws "Unknown signal window type.".
void ApplyFIRWindow(YFIRKernel513& kernel, int32_t windowType);
void ApplyFIRWindow(YFIRKernel2049& kernel, int32_t windowType);

// Computes the kernel's spectrum, creating the transform when needed.
void PrepareFIRKernel513(YFIRKernel513& kernel);
void PrepareFIRKernel2049(YFIRKernel2049& kernel);

// Makes sure the kernel's transform exists at its size (set-up; allocates
// only when it does not).
template <int32_t MaxTaps, int Order>
void EnsureFIRTransform(YFIRKernel<MaxTaps, Order>& kernel);
