/*
 * Smooths a block as if it were a ring, so the first samples are averaged with the last ones.
 * SetRadius builds normalised weights, and Process then chooses between a direct sum and a product
 * of spectra. The FFT path keeps the transform and the kernel's spectrum between calls and renews
 * them when the transform order or the radius changes.
 */
#include "framework/dsp/YGaussianSmoother.h"

#include <algorithm>
#include <cmath>

#include "sdk/signal/SigComplex.h"
#include "sdk/signal/SigVector.h"

namespace
{
// The order of the least power of two at or above n.
int OrderFor(int64_t n) noexcept
{
    // 100 gives order 7 (128), 128 also gives 7, and 1 or less gives 0.
    int order = 0;
    while ((int64_t(1) << order) < n)
        ++order;
    return order;
}

// Multiplies packed spectra in place: DC and Nyquist are real, then pairs.
void MultiplyPacked(float* data, const float* kernel, int32_t size) noexcept
{
    data[0] *= kernel[0];
    data[1] *= kernel[1];
    sig::MultiplyComplex(data + 2, kernel + 2, data + 2, size / 2 - 1);
}
} // namespace

YGaussianSmoother::YGaussianSmoother()
{
    SetRadius(1.0);
}

YGaussianSmoother::~YGaussianSmoother() = default;

void YGaussianSmoother::Reserve(double maxWidth, int32_t maxCount)
{
    const int32_t radius = int32_t(std::max(0.0, std::ceil(maxWidth)));
    weights_.reserve(size_t(2 * radius + 1));
    // Radii up to the direct limit need the weights alone, so no transform or spectrum buffers are
    // made for them.
    if (radius <= kDirectRadius)
        return;
    const int order = OrderFor(int64_t(maxCount) + 2 * int64_t(radius));
    if (!fft_ || fft_->GetOrder() < order)
        fft_ = sig::RealFFT::Create(order, true);
    const size_t size = size_t(1) << order;
    kernelSpectrum_.reserve(size);
    work_.reserve(size);
}

void YGaussianSmoother::SetRadius(double width)
{
    const double r = std::ceil(width);
    const int32_t radius = r > 0.0 ? int32_t(std::min(r, 1e6)) : 0; // also for a width that is not a number
    if (radius == radius_)
        return;
    radius_ = radius;
    weights_.assign(size_t(2 * radius + 1), 0.0);
    double sum = 1.0;
    weights_[size_t(radius)] = 1.0;
    for (int32_t k = 1; k <= radius; ++k)
    {
        // At k = width z is 2, so the kernel ends near e^-4, about 0.018 of the centre weight. A
        // width of 0 gives radius 0, and the loop that divides by it does not run.
        const double z = 2.0 * k / width;
        const double w = std::exp(-z * z);
        weights_[size_t(radius - k)] = w;
        weights_[size_t(radius + k)] = w;
        sum += 2.0 * w;
    }
    for (double& w : weights_)
        w /= sum;
}

void YGaussianSmoother::Process(float* out, const float* in, int32_t count, bool allowFFT)
{
    if (count <= 0)
        return;
    if (radius_ <= kDirectRadius || !allowFFT)
        ProcessDirect(out, in, count);
    else
        ProcessFFT(out, in, count);
}

void YGaussianSmoother::ProcessDirect(float* out, const float* in, int32_t count) const noexcept
{
    const int32_t taps = 2 * radius_ + 1;
    for (int32_t k = 0; k < count; ++k)
    {
        double sum = 0.0;
        // The remainder takes the sign of the dividend: for k = 0, radius 2 and count 5 it is -2,
        // and adding 5 gives index 3. A radius larger than the block wraps round it several times.
        int64_t j = (int64_t(k) - radius_) % count;
        if (j < 0)
            j += count;
        for (int32_t i = 0; i < taps; ++i)
        {
            sum += weights_[size_t(i)] * in[j];
            if (++j == count)
                j = 0;
        }
        out[k] = float(sum);
    }
}

void YGaussianSmoother::ProcessFFT(float* out, const float* in, int32_t count)
{
    // 1000 samples with radius 40 need 1080 places, hence order 11 (2048).
    const int order = OrderFor(int64_t(count) + 2 * int64_t(radius_));
    if (!fft_ || fft_->GetOrder() != order)
    {
        fft_ = sig::RealFFT::Create(order, true);
        // The stored spectrum belongs to the old transform size, so it must be made again even if
        // the radius is unchanged.
        kernelRadius_ = -1;
    }
    const int32_t size = fft_->GetSize();
    if (kernelRadius_ != radius_)
    {
        kernelSpectrum_.assign(size_t(size), 0.0f);
        // The weights start at index 0 instead of being centred, which delays the result by R; the
        // run-up in front of the block adds another R.
        for (size_t i = 0; i < weights_.size(); ++i)
            kernelSpectrum_[i] = float(weights_[i]);
        fft_->ForwardInPlace(kernelSpectrum_.data());
        kernelRadius_ = radius_;
    }
    // The block with R samples of cyclic run-up on each side; out[k] is then
    // the linear convolution at k + 2R, which no wrap-around reaches.
    work_.assign(size_t(size), 0.0f);
    float* padded = work_.data();
    for (int32_t i = 0; i < count + 2 * radius_; ++i)
    {
        int64_t j = (int64_t(i) - radius_) % count;
        if (j < 0)
            j += count;
        padded[i] = in[j];
    }
    fft_->ForwardInPlace(padded);
    MultiplyPacked(padded, kernelSpectrum_.data(), size);
    fft_->InverseInPlace(padded);
    // Place 2R + k sums the padded samples k to k + 2R, which are the block's samples k - R to k +
    // R, the same window as in ProcessDirect.
    sig::Copy(padded + 2 * radius_, out, count);
}
