#include "sdk/signal/SigFFTEngine.h"

#include "sdk/signal/SigComplex4.h"
#include "sdk/signal/SigSharedTables.h"

#include <cmath>
#include <cstring>
#include <new>
#include <numbers>

#include <emmintrin.h>

namespace sig
{
namespace
{
constexpr std::align_val_t kAlignment{64};
// Six vectors of four floats per twiddle set: w, w², w³, real then imaginary.
constexpr int32_t kTwiddleSetFloats = 24;

inline Complex4 LoadBlock(const float* at) noexcept
{
    return {_mm_load_ps(at), _mm_load_ps(at + 4)};
}

inline void StoreBlock(float* at, Complex4 value) noexcept
{
    _mm_store_ps(at, value.re);
    _mm_store_ps(at + 4, value.im);
}

// Four pairs written imaginary part first, to any address.
inline void StoreSwappedPairs(float* at, Complex4 value) noexcept
{
    _mm_storeu_ps(at, _mm_unpacklo_ps(value.im, value.re));
    _mm_storeu_ps(at + 4, _mm_unpackhi_ps(value.im, value.re));
}

inline Complex4 Add(Complex4 a, Complex4 b) noexcept
{
    return {_mm_add_ps(a.re, b.re), _mm_add_ps(a.im, b.im)};
}

inline Complex4 Subtract(Complex4 a, Complex4 b) noexcept
{
    return {_mm_sub_ps(a.re, b.re), _mm_sub_ps(a.im, b.im)};
}

// a · w, w given as its real and imaginary vectors at `twiddle`.
inline Complex4 MultiplyTwiddle(Complex4 a, const float* twiddle) noexcept
{
    const __m128 wr = _mm_load_ps(twiddle);
    const __m128 wi = _mm_load_ps(twiddle + 4);
    return {_mm_sub_ps(_mm_mul_ps(a.re, wr), _mm_mul_ps(a.im, wi)),
            _mm_add_ps(_mm_mul_ps(a.re, wi), _mm_mul_ps(a.im, wr))};
}

// The 4-point forward DFT of (a, b, c, d), lane by lane.
inline void Butterfly4(Complex4 a, Complex4 b, Complex4 c, Complex4 d, Complex4& y0, Complex4& y1, Complex4& y2,
                       Complex4& y3) noexcept
{
    const Complex4 sumAC = Add(a, c);
    const Complex4 differenceAC = Subtract(a, c);
    const Complex4 sumBD = Add(b, d);
    const Complex4 differenceBD = Subtract(b, d);
    y0 = Add(sumAC, sumBD);
    y2 = Subtract(sumAC, sumBD);
    // (a − c) ∓ i·(b − d)
    y1 = {_mm_add_ps(differenceAC.re, differenceBD.im), _mm_sub_ps(differenceAC.im, differenceBD.re)};
    y3 = {_mm_sub_ps(differenceAC.re, differenceBD.im), _mm_add_ps(differenceAC.im, differenceBD.re)};
}

// The first pass (stride 1): the four points of a butterfly are a quarter of
// the size apart and each lane has its own twiddles; the four outputs of a
// butterfly are neighbours, so the results are transposed into blocks.
void FirstPass(const float* pairs, float* output, const float* twiddles, int32_t size) noexcept
{
    const int32_t quarter = size / 4;
    for (int32_t p = 0; p < quarter; p += 4, twiddles += kTwiddleSetFloats, output += 32)
    {
        const float* x = pairs + 2 * p;
        Complex4 y0, y1, y2, y3;
        Butterfly4(LoadPairs(x), LoadPairs(x + 2 * quarter), LoadPairs(x + 4 * quarter), LoadPairs(x + 6 * quarter), y0,
                   y1, y2, y3);
        y1 = MultiplyTwiddle(y1, twiddles);
        y2 = MultiplyTwiddle(y2, twiddles + 8);
        y3 = MultiplyTwiddle(y3, twiddles + 16);
        _MM_TRANSPOSE4_PS(y0.re, y1.re, y2.re, y3.re);
        _MM_TRANSPOSE4_PS(y0.im, y1.im, y2.im, y3.im);
        StoreBlock(output, y0);
        StoreBlock(output + 8, y1);
        StoreBlock(output + 16, y2);
        StoreBlock(output + 24, y3);
    }
}

// A radix-4 pass with stride ≥ 4: every butterfly set p works on whole blocks
// with one twiddle set broadcast over the lanes.
void RadixFourPass(const float* input, float* output, int32_t stride, int32_t butterflies,
                   const float* twiddles) noexcept
{
    const int32_t inputStep = 2 * stride * butterflies;
    const int32_t outputStep = 2 * stride;
    for (int32_t p = 0; p < butterflies; ++p, twiddles += kTwiddleSetFloats)
    {
        const float* x = input + 2 * stride * p;
        float* y = output + 8 * stride * p;
        for (int32_t q = 0; q < 2 * stride; q += 8)
        {
            Complex4 y0, y1, y2, y3;
            Butterfly4(LoadBlock(x + q), LoadBlock(x + q + inputStep), LoadBlock(x + q + 2 * inputStep),
                       LoadBlock(x + q + 3 * inputStep), y0, y1, y2, y3);
            StoreBlock(y + q, y0);
            StoreBlock(y + q + outputStep, MultiplyTwiddle(y1, twiddles));
            StoreBlock(y + q + 2 * outputStep, MultiplyTwiddle(y2, twiddles + 8));
            StoreBlock(y + q + 3 * outputStep, MultiplyTwiddle(y3, twiddles + 16));
        }
    }
}

// The last pass when 4 points remain: no twiddles.
template <class Store>
void LastRadixFourPass(const float* input, int32_t stride, Store store) noexcept
{
    const int32_t step = 2 * stride;
    for (int32_t q = 0; q < step; q += 8)
    {
        const float* x = input + q;
        Complex4 y0, y1, y2, y3;
        Butterfly4(LoadBlock(x), LoadBlock(x + step), LoadBlock(x + 2 * step), LoadBlock(x + 3 * step), y0, y1, y2, y3);
        store(q, y0);
        store(q + step, y1);
        store(q + 2 * step, y2);
        store(q + 3 * step, y3);
    }
}

// The last pass when 8 points remain: a radix-2 step, the odd half turned by
// the eighth roots of unity, then two 4-point DFTs.
template <class Store>
void LastRadixEightPass(const float* input, int32_t stride, Store store) noexcept
{
    const __m128 half = _mm_set1_ps(float(std::numbers::sqrt2 / 2.0));
    const int32_t step = 2 * stride;
    for (int32_t q = 0; q < step; q += 8)
    {
        const float* x = input + q;
        const Complex4 x0 = LoadBlock(x), x4 = LoadBlock(x + 4 * step);
        const Complex4 u0 = Add(x0, x4), d0 = Subtract(x0, x4);
        const Complex4 x1 = LoadBlock(x + step), x5 = LoadBlock(x + 5 * step);
        const Complex4 u1 = Add(x1, x5), d1 = Subtract(x1, x5);
        const Complex4 x2 = LoadBlock(x + 2 * step), x6 = LoadBlock(x + 6 * step);
        const Complex4 u2 = Add(x2, x6), d2 = Subtract(x2, x6);
        const Complex4 x3 = LoadBlock(x + 3 * step), x7 = LoadBlock(x + 7 * step);
        const Complex4 u3 = Add(x3, x7), d3 = Subtract(x3, x7);

        Complex4 y0, y2, y4, y6;
        Butterfly4(u0, u1, u2, u3, y0, y2, y4, y6);
        store(q, y0);
        store(q + 2 * step, y2);
        store(q + 4 * step, y4);
        store(q + 6 * step, y6);

        // v_k = d_k · exp(−2πi·k/8): v1 = h·(d1.re + d1.im, d1.im − d1.re),
        // v2 = (d2.im, −d2.re), v3 = h·(d3.im − d3.re, −(d3.re + d3.im)).
        const __m128 v1re = _mm_mul_ps(half, _mm_add_ps(d1.re, d1.im));
        const __m128 v1im = _mm_mul_ps(half, _mm_sub_ps(d1.im, d1.re));
        const __m128 v3re = _mm_mul_ps(half, _mm_sub_ps(d3.im, d3.re));
        const __m128 minusV3im = _mm_mul_ps(half, _mm_add_ps(d3.re, d3.im));
        const Complex4 sum02 = {_mm_add_ps(d0.re, d2.im), _mm_sub_ps(d0.im, d2.re)};
        const Complex4 difference02 = {_mm_sub_ps(d0.re, d2.im), _mm_add_ps(d0.im, d2.re)};
        const Complex4 sum13 = {_mm_add_ps(v1re, v3re), _mm_sub_ps(v1im, minusV3im)};
        const Complex4 difference13 = {_mm_sub_ps(v1re, v3re), _mm_add_ps(v1im, minusV3im)};
        store(q + step, Add(sum02, sum13));
        store(q + 5 * step, Subtract(sum02, sum13));
        store(q + 3 * step,
              Complex4{_mm_add_ps(difference02.re, difference13.im), _mm_sub_ps(difference02.im, difference13.re)});
        store(q + 7 * step,
              Complex4{_mm_sub_ps(difference02.re, difference13.im), _mm_add_ps(difference02.im, difference13.re)});
    }
}

// Fills one twiddle set (w, w², w³ of each lane) for the four roots
// exp(−2πi·lane·p/n).
void FillTwiddleSet(float* set, const int64_t (&p)[4], int64_t n) noexcept
{
    for (int power = 1; power <= 3; ++power)
        for (int lane = 0; lane < 4; ++lane)
        {
            const UnitRoot w = ForwardRoot(power * p[lane], n);
            set[8 * (power - 1) + lane] = float(w.re);
            set[8 * (power - 1) + 4 + lane] = float(w.im);
        }
}
} // namespace

AlignedFloats::AlignedFloats(size_t count)
    : data_(static_cast<float*>(::operator new(count * sizeof(float), kAlignment))), size_(count)
{
    std::memset(data_.get(), 0, count * sizeof(float));
}

void AlignedFloats::Free::operator()(float* data) const noexcept
{
    ::operator delete(data, kAlignment);
}

UnitRoot ForwardRoot(int64_t k, int64_t n) noexcept
{
    k %= n;
    if (k < 0)
        k += n;
    // θ = 2π·k/n = quadrant·π/2 + (π/2)·(rest/n).
    const int64_t quadrant = 4 * k / n;
    const int64_t rest = 4 * k - quadrant * n;
    double c, s;
    if (2 * rest <= n)
    {
        const double angle = std::numbers::pi / 2.0 * double(rest) / double(n);
        c = std::cos(angle);
        s = std::sin(angle);
    }
    else
    {
        const double angle = std::numbers::pi / 2.0 * double(n - rest) / double(n);
        c = std::sin(angle);
        s = std::cos(angle);
    }
    double cosine, sine;
    switch (quadrant)
    {
    case 0:
        cosine = c, sine = s;
        break;
    case 1:
        cosine = -s, sine = c;
        break;
    case 2:
        cosine = -c, sine = -s;
        break;
    default:
        cosine = s, sine = -c;
        break;
    }
    return {cosine, -sine};
}

FFTEngine::FFTEngine(int order) : size_(int32_t(1) << order)
{
    // The plan: a first pass of stride 1 over all 2^order points, radix-4
    // passes while more than 8 points per sub-transform remain, and a last
    // pass of radix 4 or 8 without twiddles.
    int32_t remaining = size_ / 4;
    int32_t stride = 4;
    size_t twiddleFloats = size_t(size_ / 16) * kTwiddleSetFloats;
    size_t passOffsets[kMaxOrder / 2] = {};
    while (remaining > 8)
    {
        passOffsets[middlePasses_] = twiddleFloats;
        passes_[middlePasses_++] = {stride, remaining / 4, nullptr};
        twiddleFloats += size_t(remaining / 4) * kTwiddleSetFloats;
        remaining /= 4;
        stride *= 4;
    }
    lastIsRadix8_ = remaining == 8;

    const int32_t size = size_;
    const int passes = middlePasses_;
    const Pass* plan = passes_;
    twiddles_ = SharedTable(SharedTableKind::ComplexTwiddles, order, twiddleFloats,
                            [size, passes, plan](float* set)
                            {
                                for (int32_t p = 0; p < size / 4; p += 4, set += kTwiddleSetFloats)
                                    FillTwiddleSet(set, {p, p + 1, p + 2, p + 3}, size);
                                for (int i = 0; i < passes; ++i)
                                {
                                    const int64_t points = 4 * int64_t(plan[i].butterflies);
                                    for (int32_t p = 0; p < plan[i].butterflies; ++p, set += kTwiddleSetFloats)
                                        FillTwiddleSet(set, {p, p, p, p}, points);
                                }
                            });
    buffers_[0] = AlignedFloats(size_t(2 * size_));
    buffers_[1] = AlignedFloats(size_t(2 * size_));

    firstTwiddles_ = twiddles_->Data();
    for (int i = 0; i < middlePasses_; ++i)
        passes_[i].twiddles = twiddles_->Data() + passOffsets[i];
}

FFTEngine::~FFTEngine() = default;

template <class LastStore>
const float* FFTEngine::Run(const float* pairs, LastStore store) noexcept
{
    FirstPass(pairs, buffers_[0].Data(), firstTwiddles_, size_);
    int current = 0;
    for (int i = 0; i < middlePasses_; ++i, current ^= 1)
        RadixFourPass(buffers_[current].Data(), buffers_[current ^ 1].Data(), passes_[i].stride, passes_[i].butterflies,
                      passes_[i].twiddles);
    float* const last = buffers_[current ^ 1].Data();
    if (lastIsRadix8_)
        LastRadixEightPass(buffers_[current].Data(), size_ / 8, [&](int32_t at, Complex4 v) { store(last, at, v); });
    else
        LastRadixFourPass(buffers_[current].Data(), size_ / 4, [&](int32_t at, Complex4 v) { store(last, at, v); });
    return last;
}

const float* FFTEngine::Forward(const float* pairs) noexcept
{
    return Run(pairs, [](float* blocks, int32_t at, Complex4 value) { StoreBlock(blocks + at, value); });
}

void FFTEngine::Inverse(const float* pairs, float* output) noexcept
{
    // Swapping real and imaginary parts on the way in and out turns the
    // forward transform into the inverse one.
    Run(pairs, [output](float*, int32_t at, Complex4 value) { StoreSwappedPairs(output + at, value); });
}

float* FFTEngine::InverseInput() noexcept
{
    return buffers_[1].Data();
}
} // namespace sig
