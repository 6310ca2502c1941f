#include "sdk/signal/SigRealFFT.h"

#include <vector>

#include <emmintrin.h>

#include "sdk/signal/SigComplex4.h"
#include "sdk/signal/SigFFTEngine.h"
#include "sdk/signal/SigSharedTables.h"

namespace sig
{
// From 32 points on, N real samples x are one complex transform of the N/2
// points z[n] = x[2n] + i·x[2n+1], and its spectrum Z is split into the real
// spectrum X with the roots w_k = exp(−2πi·k/N):
//   X[k]     = ½·(E + w_k·O),   X[N/2−k] = ½·conj(E − w_k·O),
//   E = Z[k] + conj(Z[N/2−k]),  O = −i·(Z[k] − conj(Z[N/2−k])).
// The inverse merges X back into Z the other way round. Smaller transforms
// are direct DFTs in double precision.
static_assert(FFTEngine::kMaxOrder + 1 >= RealFFT::kMaxOrder, "the engine covers every supported size");

struct RealFFT::Engine
{
    static constexpr int32_t kSmallestSplitSize = int32_t(1) << (FFTEngine::kMinOrder + 1);

    std::unique_ptr<FFTEngine> complex;
    // w_k for k < N/4 in blocks of four: four real parts, four imaginary
    // ones; shared by every transform of this size.
    std::shared_ptr<const AlignedFloats> roots;
    // The direct DFT's roots exp(−2πi·j/N), j < N.
    std::vector<UnitRoot> directRoots;
};

namespace
{
// Four pairs (first, second) to any address.
inline void StorePairs(float* at, __m128 first, __m128 second) noexcept
{
    _mm_storeu_ps(at, _mm_unpacklo_ps(first, second));
    _mm_storeu_ps(at + 4, _mm_unpackhi_ps(first, second));
}

inline __m128 Reverse(__m128 value) noexcept
{
    return _mm_shuffle_ps(value, value, _MM_SHUFFLE(0, 1, 2, 3));
}

// Lanes (high[0], low[3], low[2], low[1]): the four values before high[1] in
// falling order, when low and high are neighbouring vectors.
inline __m128 ReverseAcross(__m128 low, __m128 high) noexcept
{
    const __m128 joined = _mm_move_ss(low, high);
    return _mm_shuffle_ps(joined, joined, _MM_SHUFFLE(1, 2, 3, 0));
}

// One bin pair of the split in scalars, the same arithmetic as the vectors.
void SplitPair(float aRe, float aIm, float bRe, float bIm, float wRe, float wIm, float* xk, float* xMirror) noexcept
{
    const float eRe = aRe + bRe, eIm = aIm - bIm;
    const float oRe = aIm + bIm, oIm = bRe - aRe;
    const float woRe = oRe * wRe - oIm * wIm;
    const float woIm = oRe * wIm + oIm * wRe;
    xk[0] = 0.5f * (eRe + woRe);
    xk[1] = 0.5f * (eIm + woIm);
    xMirror[0] = 0.5f * (eRe - woRe);
    xMirror[1] = 0.5f * (woIm - eIm);
}

// The spectrum z of the half-size transform (blocks of four) into packed order.
void SplitSpectrum(const float* z, const float* roots, float* packed, int32_t half) noexcept
{
    // Element e of z lies at re(e), re(e) + 4.
    const auto re = [z](int32_t e) { return z[8 * (e >> 2) + (e & 3)]; };
    const auto im = [z](int32_t e) { return z[8 * (e >> 2) + (e & 3) + 4]; };

    packed[0] = re(0) + im(0);
    packed[1] = re(0) - im(0);
    packed[half] = re(half / 2);
    packed[half + 1] = -im(half / 2);
    for (int32_t k = 1; k < 4; ++k)
        SplitPair(re(k), im(k), re(half - k), im(half - k), roots[k], roots[k + 4], packed + 2 * k,
                  packed + 2 * (half - k));

    const __m128 halfScale = _mm_set1_ps(0.5f);
    for (int32_t j = 1; j < half / 8; ++j)
    {
        // Bins 4j..4j+3 and their mirrors half−4j .. half−4j−3.
        const float* a = z + 8 * j;
        const float* mirrorHigh = z + 2 * half - 8 * j;
        const float* mirrorLow = mirrorHigh - 8;
        const __m128 aRe = _mm_load_ps(a), aIm = _mm_load_ps(a + 4);
        const __m128 bRe = ReverseAcross(_mm_load_ps(mirrorLow), _mm_load_ps(mirrorHigh));
        const __m128 bIm = ReverseAcross(_mm_load_ps(mirrorLow + 4), _mm_load_ps(mirrorHigh + 4));
        const __m128 wRe = _mm_load_ps(roots + 8 * j), wIm = _mm_load_ps(roots + 8 * j + 4);

        const __m128 eRe = _mm_add_ps(aRe, bRe), eIm = _mm_sub_ps(aIm, bIm);
        const __m128 oRe = _mm_add_ps(aIm, bIm), oIm = _mm_sub_ps(bRe, aRe);
        const __m128 woRe = _mm_sub_ps(_mm_mul_ps(oRe, wRe), _mm_mul_ps(oIm, wIm));
        const __m128 woIm = _mm_add_ps(_mm_mul_ps(oRe, wIm), _mm_mul_ps(oIm, wRe));
        StorePairs(packed + 8 * j, _mm_mul_ps(halfScale, _mm_add_ps(eRe, woRe)),
                   _mm_mul_ps(halfScale, _mm_add_ps(eIm, woIm)));
        StorePairs(packed + 2 * half - 8 * j - 6, Reverse(_mm_mul_ps(halfScale, _mm_sub_ps(eRe, woRe))),
                   Reverse(_mm_mul_ps(halfScale, _mm_sub_ps(woIm, eIm))));
    }
}

// One bin pair of the merge in scalars, written as (im, re) pairs.
void MergePair(float aRe, float aIm, float bRe, float bIm, float wRe, float wIm, float scale, float* zk,
               float* zMirror) noexcept
{
    const float eRe = aRe + bRe, eIm = aIm - bIm;
    const float dRe = aRe - bRe, dIm = aIm + bIm;
    const float oRe = dRe * wRe + dIm * wIm;
    const float oIm = dIm * wRe - dRe * wIm;
    zk[0] = scale * (eIm + oRe);
    zk[1] = scale * (eRe - oIm);
    zMirror[0] = scale * (oRe - eIm);
    zMirror[1] = scale * (eRe + oIm);
}

// The packed spectrum into the half-size spectrum Z[k] = E + i·O, each pair
// written imaginary part first for the engine's inverse, times scale.
void MergeSpectrum(const float* packed, const float* roots, float* pairs, int32_t half, float scale) noexcept
{
    pairs[0] = scale * (packed[0] - packed[1]);
    pairs[1] = scale * (packed[0] + packed[1]);
    pairs[half] = scale * (-2.0f * packed[half + 1]);
    pairs[half + 1] = scale * (2.0f * packed[half]);
    for (int32_t k = 1; k < 4; ++k)
    {
        const float* a = packed + 2 * k;
        const float* b = packed + 2 * (half - k);
        MergePair(a[0], a[1], b[0], b[1], roots[k], roots[k + 4], scale, pairs + 2 * k, pairs + 2 * (half - k));
    }

    const __m128 scales = _mm_set1_ps(scale);
    for (int32_t j = 1; j < half / 8; ++j)
    {
        const Complex4 a = LoadPairs(packed + 8 * j);
        const Complex4 mirror = LoadPairs(packed + 2 * half - 8 * j - 6);
        const __m128 bRe = Reverse(mirror.re), bIm = Reverse(mirror.im);
        const __m128 wRe = _mm_load_ps(roots + 8 * j), wIm = _mm_load_ps(roots + 8 * j + 4);

        const __m128 eRe = _mm_add_ps(a.re, bRe), eIm = _mm_sub_ps(a.im, bIm);
        const __m128 dRe = _mm_sub_ps(a.re, bRe), dIm = _mm_add_ps(a.im, bIm);
        const __m128 oRe = _mm_add_ps(_mm_mul_ps(dRe, wRe), _mm_mul_ps(dIm, wIm));
        const __m128 oIm = _mm_sub_ps(_mm_mul_ps(dIm, wRe), _mm_mul_ps(dRe, wIm));
        StorePairs(pairs + 8 * j, _mm_mul_ps(scales, _mm_add_ps(eIm, oRe)), _mm_mul_ps(scales, _mm_sub_ps(eRe, oIm)));
        StorePairs(pairs + 2 * half - 8 * j - 6, Reverse(_mm_mul_ps(scales, _mm_sub_ps(oRe, eIm))),
                   Reverse(_mm_mul_ps(scales, _mm_add_ps(eRe, oIm))));
    }
}

// Direct DFTs for the smallest sizes, summed in double. Results go through a
// local array so that input and output may be the same.
constexpr int32_t kMaxDirectSize = 16;

void DirectForward(const float* input, float* packed, int32_t size, const UnitRoot* roots) noexcept
{
    if (size == 1)
    {
        packed[0] = input[0];
        return;
    }
    double result[kMaxDirectSize];
    for (int32_t k = 0; k <= size / 2; ++k)
    {
        double re = 0.0, im = 0.0;
        for (int32_t t = 0; t < size; ++t)
        {
            const UnitRoot& w = roots[(k * t) & (size - 1)];
            re += input[t] * w.re;
            im += input[t] * w.im;
        }
        if (k == 0)
            result[0] = re;
        else if (k == size / 2)
            result[1] = re;
        else
            result[2 * k] = re, result[2 * k + 1] = im;
    }
    for (int32_t i = 0; i < size; ++i)
        packed[i] = float(result[i]);
}

void DirectInverse(const float* packed, float* output, int32_t size, const UnitRoot* roots, double scale) noexcept
{
    if (size == 1)
    {
        output[0] = packed[0];
        return;
    }
    double result[kMaxDirectSize];
    for (int32_t t = 0; t < size; ++t)
    {
        double sum = double(packed[0]) + ((t & 1) ? -double(packed[1]) : double(packed[1]));
        for (int32_t k = 1; k < size / 2; ++k)
        {
            const UnitRoot& w = roots[(k * t) & (size - 1)];
            sum += 2.0 * (packed[2 * k] * w.re + packed[2 * k + 1] * w.im);
        }
        result[t] = sum * scale;
    }
    for (int32_t t = 0; t < size; ++t)
        output[t] = float(result[t]);
}
} // namespace

std::unique_ptr<RealFFT> RealFFT::Create(int order, bool divideInverseBySize)
{
    if (order < 0 || order > kMaxOrder)
        return nullptr;
    return std::unique_ptr<RealFFT>(new RealFFT(order, divideInverseBySize));
}

RealFFT::RealFFT(int order, bool divideInverseBySize)
    : order_(order), size_(int32_t(1) << order), divideInverse_(divideInverseBySize), engine_(new Engine)
{
    if (size_ >= Engine::kSmallestSplitSize)
    {
        const int32_t half = size_ / 2;
        engine_->complex = std::make_unique<FFTEngine>(order - 1);
        const int32_t size = size_;
        engine_->roots = SharedTable(SharedTableKind::SplitRoots, order, size_t(half),
                                     [size, half](float* roots)
                                     {
                                         for (int32_t k = 0; k < half / 2; ++k)
                                         {
                                             const UnitRoot w = ForwardRoot(k, size);
                                             roots[8 * (k >> 2) + (k & 3)] = float(w.re);
                                             roots[8 * (k >> 2) + (k & 3) + 4] = float(w.im);
                                         }
                                     });
    }
    else
    {
        engine_->directRoots.resize(size_t(size_));
        for (int32_t j = 0; j < size_; ++j)
            engine_->directRoots[size_t(j)] = ForwardRoot(j, size_);
    }
}

RealFFT::~RealFFT() = default;

void RealFFT::Forward(const float* input, float* packed) const noexcept
{
    if (!engine_->complex)
    {
        DirectForward(input, packed, size_, engine_->directRoots.data());
        return;
    }
    const float* spectrum = engine_->complex->Forward(input);
    SplitSpectrum(spectrum, engine_->roots->Data(), packed, size_ / 2);
}

void RealFFT::Inverse(const float* packed, float* output) const noexcept
{
    if (!engine_->complex)
    {
        DirectInverse(packed, output, size_, engine_->directRoots.data(), divideInverse_ ? 1.0 / size_ : 1.0);
        return;
    }
    float* pairs = engine_->complex->InverseInput();
    MergeSpectrum(packed, engine_->roots->Data(), pairs, size_ / 2, divideInverse_ ? 1.0f / float(size_) : 1.0f);
    engine_->complex->Inverse(pairs, output);
}
} // namespace sig
