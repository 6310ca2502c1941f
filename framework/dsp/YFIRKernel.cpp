/*
 * Designs low-pass taps from a sampled sinc, optionally windows them, and turns them into the
 * spectrum that block convolution multiplies by. The order is design, any extra window, then
 * prepare, because the spectrum is a snapshot: later changes to the taps have no effect until the
 * kernel is prepared again. The public functions are thin wrappers round templates shared by both
 * kernel sizes.
 */
#include "framework/dsp/YFIRKernel.h"

#include <cmath>
#include <numbers>

#include "framework/dsp/YDspMath.h"
#include "sdk/signal/SigVector.h"

namespace
{
// 2.285 · 2π: Kaiser's estimate of taps per unit of relative transition width.
constexpr double kTapsPerTransition = 14.357078426905355;
constexpr double kLengthForTransition = 180.0;

// An even count is raised to the next odd one, then limited: with a maximum of 513, 64 gives 65
// and 600 gives 513. The result is odd only if maxTaps is.
int32_t OddAtMost(int32_t taps, int32_t maxTaps) noexcept
{
    if (taps < 1)
        return 1;
    const int32_t odd = taps | 1;
    return odd > maxTaps ? maxTaps : odd;
}

template <class Kernel>
void ApplyWindow(Kernel& kernel, int32_t windowType)
{
    const int32_t effective = kernel.effectiveLength;
    if (kernel.window.length != effective || kernel.window.type != windowType)
        GenerateSignalWindow(kernel.window, effective, windowType, false);
    // Both lengths are odd, so the offset centres the window exactly: 513 taps with 65 effective
    // start at 224 and end at 288, around tap 256. The taps are changed in place, so a second call
    // multiplies them again.
    sig::MultiplyInPlace(kernel.window.samples.Items(), kernel.taps + (kernel.length - effective) / 2, effective);
}

template <class Kernel>
void Design(Kernel& kernel, int32_t taps, bool applyWindow, double cutoff, double sampleRate, double transitionWidth)
{
    const int32_t length = OddAtMost(taps, Kernel::kMaxTaps);
    int32_t effective = length;
    if (transitionWidth > 0.0)
    {
        // A 4000 Hz transition at 48000 Hz needs about 150.4 taps and gets 151, while 1000 Hz
        // needs about 602, so a 513-tap kernel keeps its full length.
        const double needed = kLengthForTransition / ((transitionWidth / sampleRate) * kTapsPerTransition);
        // The comparison is made in double, so a tiny width with a huge need never reaches the
        // integer cast.
        if (needed < double(length))
            effective = needed >= 1.0 ? int32_t(needed) | 1 : 1;
    }
    kernel.length = length;
    kernel.effectiveLength = effective;

    const double band = 2.0 * cutoff / sampleRate;
    const int32_t centre = length / 2;
    const int32_t reach = effective / 2;
    // Every tap outside the effective range is 0, also beyond N, so that a
    // kernel designed anew never keeps taps of an earlier, longer design.
    sig::Zero(kernel.taps, Kernel::kMaxTaps);
    // The sinc formula would divide by 0 at the centre, so its limit is set directly: a 12000 Hz
    // cut-off at 48000 Hz gives 0.5.
    kernel.taps[centre] = float(band);
    for (int32_t k = 1; k <= reach; ++k)
    {
        const double x = std::numbers::pi * k;
        const float tap = float(std::sin(x * band) / x);
        kernel.taps[centre - k] = tap;
        kernel.taps[centre + k] = tap;
    }
    if (applyWindow)
        ApplyWindow(kernel, KaiserWindow);
}

template <class Kernel>
void Prepare(Kernel& kernel)
{
    // Copying the full kMaxTaps is right for shorter designs too, since Design zeroes the rest.
    sig::Copy(kernel.taps, kernel.spectrum, Kernel::kMaxTaps);
    sig::Zero(kernel.spectrum + Kernel::kMaxTaps, Kernel::kTransformSize - Kernel::kMaxTaps);
    EnsureFIRTransform(kernel);
    kernel.transform->ForwardInPlace(kernel.spectrum);
    sig::AddConstantInPlace(kAntiDenormal, kernel.spectrum, Kernel::kTransformSize);
}
} // namespace

template <int32_t MaxTaps, int Order>
void EnsureFIRTransform(YFIRKernel<MaxTaps, Order>& kernel)
{
    using Kernel = YFIRKernel<MaxTaps, Order>;
    // The inverse scaling is fixed when a transform is created, so changing divideInverseBySize
    // calls for a new one. Convolution runs this check as well, so change the flag in set-up and
    // prepare again there.
    if (kernel.transform && kernel.transformSize == Kernel::kTransformSize &&
        kernel.transform->DividesInverseBySize() == kernel.divideInverseBySize)
        return;
    kernel.transform = sig::RealFFT::Create(Order, kernel.divideInverseBySize);
    kernel.transformSize = Kernel::kTransformSize;
    kernel.transformOrder = Order;
}

// The template's body is visible only in this file, so each kernel size used elsewhere needs its
// own instantiation here.
template void EnsureFIRTransform(YFIRKernel513&);
template void EnsureFIRTransform(YFIRKernel2049&);

void DesignLowPassFIR(YFIRKernel513& kernel, int32_t taps, bool applyWindow, double cutoff, double sampleRate,
                      double transitionWidth)
{
    Design(kernel, taps, applyWindow, cutoff, sampleRate, transitionWidth);
}

void DesignSincLowpass(YFIRKernel2049& kernel, int32_t taps, bool applyWindow, double cutoff, double sampleRate,
                       double transitionWidth)
{
    Design(kernel, taps, applyWindow, cutoff, sampleRate, transitionWidth);
}

void ApplyFIRWindow(YFIRKernel513& kernel, int32_t windowType)
{
    ApplyWindow(kernel, windowType);
}

void ApplyFIRWindow(YFIRKernel2049& kernel, int32_t windowType)
{
    ApplyWindow(kernel, windowType);
}

void PrepareFIRKernel513(YFIRKernel513& kernel)
{
    Prepare(kernel);
}

void PrepareFIRKernel2049(YFIRKernel2049& kernel)
{
    Prepare(kernel);
}
