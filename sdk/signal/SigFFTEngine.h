#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The complex FFT under the real transform: Stockham radix-4 passes (with a
// final radix-8 pass for odd orders) on SSE2 vectors, twiddles computed in
// double precision at set-up and stored as float. The passes keep complex
// values in blocks of four, [re0 re1 re2 re3 im0 im1 im2 im3], so that a block
// is one vector of real and one of imaginary parts. The transforms allocate
// nothing and give the same bits on every run. One thread at a time per
// object (the passes use the object's buffers).
namespace sig
{
// Zeroed float storage aligned for vector loads, sized once.
class AlignedFloats
{
public:
    AlignedFloats() = default;
    // Throws std::bad_alloc.
    explicit AlignedFloats(size_t count);

    float* Data() noexcept { return data_.get(); }
    const float* Data() const noexcept { return data_.get(); }
    size_t Size() const noexcept { return size_; }

private:
    struct Free
    {
        void operator()(float* data) const noexcept;
    };
    std::unique_ptr<float[], Free> data_;
    size_t size_ = 0;
};

// exp(−2πi·k/n), the forward transform's root of unity, in double. The angle
// is reduced to the first half-quadrant in integers, so that quarter turns
// are exact and symmetric roots are mirror images to the last bit.
struct UnitRoot
{
    double re;
    double im;
};
UnitRoot ForwardRoot(int64_t k, int64_t n) noexcept;

class FFTEngine
{
public:
    static constexpr int kMinOrder = 4;
    static constexpr int kMaxOrder = 19;

    // 2^order complex points, order in kMinOrder..kMaxOrder. Throws std::bad_alloc.
    explicit FFTEngine(int order);
    ~FFTEngine();
    FFTEngine(const FFTEngine&) = delete;
    FFTEngine& operator=(const FFTEngine&) = delete;

    int32_t GetSize() const noexcept { return size_; }

    // Forward DFT of z[n] = pairs[2n] + i·pairs[2n+1]. The spectrum, in
    // blocks of four, lies in the engine's memory until the next transform.
    const float* Forward(const float* pairs) noexcept;

    // Unscaled inverse DFT of Z[k] = pairs[2k+1] + i·pairs[2k] (each pair
    // imaginary part first), written as z[n] = output[2n] + i·output[2n+1].
    // Every pair is read before output is written, so the two may be the same
    // memory; the pairs may also be InverseInput().
    void Inverse(const float* pairs, float* output) noexcept;
    // Room for the pairs of Inverse, 2·GetSize() floats, aligned.
    float* InverseInput() noexcept;

private:
    struct Pass
    {
        int32_t stride;        // s: distance between the points of one butterfly's output
        int32_t butterflies;   // m: twiddle sets of the pass
        const float* twiddles; // m sets of w, w², w³, each part as a 4-float vector
    };

    // Runs the passes from pairs; the last one writes blocks or pairs.
    template <class LastStore>
    const float* Run(const float* pairs, LastStore store) noexcept;

    int32_t size_;
    std::shared_ptr<const AlignedFloats> twiddles_; // shared by every engine of this order
    AlignedFloats buffers_[2];
    const float* firstTwiddles_ = nullptr;
    Pass passes_[kMaxOrder / 2];
    int middlePasses_ = 0;
    bool lastIsRadix8_ = false;
};
} // namespace sig
