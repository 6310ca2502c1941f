/*
 * Runs samples of arbitrary call length through a filter that works in fixed blocks. Input is
 * queued until a block is complete, multiplied by the kernel's spectrum and queued for output,
 * with the tail carried over to the next block. Both public functions share one template and
 * differ in block size.
 */
#include "framework/dsp/YFIRConvolution.h"

#include <cmath>

#include "framework/dsp/YDspMath.h"
#include "sdk/signal/SigComplex.h"
#include "sdk/signal/SigVector.h"

namespace
{
constexpr double kUnityTolerance = 1e-20;

template <class Kernel, class State>
void Convolve(Kernel& kernel, State& state, const float* input, float* output, int32_t count)
{
    static_assert(Kernel::kBlockLength == State::kBlockLength);
    constexpr int32_t block = Kernel::kBlockLength;
    state.inputQueue.PushArray(input, count);
    EnsureFIRTransform(kernel);
    float* work = kernel.work;
    const float* spectrum = kernel.spectrum;
    while (state.inputQueue.GetCount() >= block)
    {
        state.inputQueue.Pop(work, block);
        // The zeroed half leaves room for the filter's tail: 512 samples through 513 taps give
        // 1024 values, exactly the transform size, so nothing wraps round.
        sig::Zero(work + block, block);
        kernel.transform->ForwardInPlace(work);
        sig::AddConstantInPlace(kAntiDenormal, work, 2 * block);
        work[0] *= spectrum[0]; // DC
        work[1] *= spectrum[1]; // Nyquist
        // The first two slots are real values, already handled above; the other block - 1 bins are
        // complex pairs starting at index 2.
        sig::MultiplyComplex(work + 2, spectrum + 2, work + 2, block - 1);
        kernel.transform->InverseInPlace(work);
        if (std::fabs(double(kernel.outputGain) - 1.0) >= kUnityTolerance)
            sig::MultiplyConstantInPlace(kernel.outputGain, work, 2 * block);
        // The previous tail must be added before the copy below replaces it with this block's.
        sig::AddInPlace(state.overlap, work, block);
        state.outputQueue.PushArray(work, block);
        sig::Copy(work + block, state.overlap, block);
    }
    // Queued input and output together stay at one block: a first call with 100 samples completes
    // no block and takes 100 of the 512 starting zeros.
    state.outputQueue.Pop(output, count);
}
} // namespace

void ConvolveFIRBlocks(YFIRKernel513& kernel, YFIRConvolutionState512& state, const float* input, float* output,
                       int32_t count)
{
    Convolve(kernel, state, input, output, count);
}

void ConvolveFIRBlocks2048(YFIRKernel2049& kernel, YFIRConvolutionState2048& state, const float* input, float* output,
                           int32_t count)
{
    Convolve(kernel, state, input, output, count);
}
