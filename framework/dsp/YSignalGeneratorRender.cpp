// Rendering the signal generator's table: the "Normal" mix and its
// transformations, and the additive "Harmonics" synthesis.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/dsp/YDspMath.h"
#include "framework/dsp/YEnvelopeItems.h"
#include "framework/dsp/YSignalAnalysisWorker.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/dsp/YSignalGeneratorBuffers.h"
#include "framework/dsp/YSignalShapes.h"
#include "sdk/signal/SigComplex.h"
#include "sdk/signal/SigVector.h"

namespace
{
constexpr int32_t N = YSignalGenerator::kTableSize;
constexpr int32_t kHalf = N / 2;
// Dividing an index by this maps 0..8191 onto 0..1 with both ends included.
constexpr double kLast = N - 1;
// Cross-fade weights below this count as 0, from kFullWeight on as 1.
constexpr double kZeroWeight = 1e-5;
constexpr double kFullWeight = 0.99999;

// Tests both signs, and a value that is not a number counts as not set, so its transformation is
// skipped.
bool IsSet(double value) noexcept
{
    return std::fabs(value) >= kEpsilon;
}

// result := part·w + result·(1 − w)
void CrossFade(float* result, const float* part, double weight) noexcept
{
    const float w = float(weight);
    const float rest = float(1.0 - weight);
    for (int32_t k = 0; k < N; ++k)
        result[k] = part[k] * w + result[k] * rest;
}

// Linear reading between trunc(position) and the next point, both wrapped
// into the cycle.
float ReadCyclic(const float* t, double position) noexcept
{
    if (!std::isfinite(position))
        position = 0.0;
    // Rounding down makes negative positions wrap correctly: -0.25 gives whole -1 and fraction
    // 0.75, so point 8191 counts a quarter and point 0 three quarters. The remainder is taken
    // before the cast because a huge position would not fit an integer.
    const double whole = std::floor(position);
    const double fraction = position - whole;
    int64_t i = int64_t(std::fmod(whole, double(N)));
    if (i < 0)
        i += N;
    const int64_t j = i + 1 == N ? 0 : i + 1;
    return float((1.0 - fraction) * t[i] + fraction * t[j]);
}

// Values that are not numbers are passed over, because std::max keeps its first argument when the
// comparison fails. A count of 0 gives 0.
float PeakOf(const float* data, int32_t count) noexcept
{
    float peak = 0.0f;
    for (int32_t k = 0; k < count; ++k)
        peak = std::max(peak, std::fabs(data[k]));
    return peak;
}

// One more than the highest index from first on whose magnitude exceeds 1e-6
// of the largest of the count; at least 1.
int32_t SignificantCount(const float* magnitudes, int32_t first, int32_t count) noexcept
{
    const float threshold = 1e-6f * PeakOf(magnitudes, count);
    for (int32_t i = count - 1; i >= first; --i)
        if (magnitudes[i] > threshold)
            return i + 1;
    return 1;
}

// One half of the cycle (offset 0 or kHalf) resampled onto points + 1 points,
// first and last kept exactly.
void ResampleHalf(const float* in, int32_t offset, float* out, int32_t points) noexcept
{
    // Needs points ≥ 1. The step is 4095 / points, so neither half reads past its own last sample
    // and the two do not blend at the middle of the cycle.
    out[0] = in[offset];
    out[points] = in[offset + kHalf - 1];
    for (int32_t j = 1; j < points; ++j)
        out[j] = ReadCyclic(in, offset + double(j) * (kHalf - 1) / points);
}
} // namespace

// Without a worker fill is not called, which spares the Normal mode a transform per render. The
// count and the spectrum are written before the release store, so a thread that sees the flag set
// also sees both. The pending flag is raised before the semaphore, so a thread woken by it finds
// the flag in place, even when an older spectrum was kept.
template <class Fill>
void YSignalGenerator::HandOverSpectrum(Fill fill) noexcept
{
    YSignalAnalysisWorker* worker = worker_.load(std::memory_order_acquire);
    if (!worker)
        return;
    // A spectrum the worker has not taken yet stays.
    if (!spectrumFilled_.load(std::memory_order_acquire))
    {
        significantBins_ = fill(buffers_->spectrum);
        spectrumFilled_.store(true, std::memory_order_release);
    }
    worker->pending.store(true, std::memory_order_release);
    worker->semaphore.Unlock();
}

// Takes no lock itself, so the caller must hold it. The non-finite values are replaced before the
// two guard points are copied, so the guards are finite too.
void YSignalGenerator::Render() noexcept
{
    if (!buffers_)
        return; // PrepareBuffers renders
    if (Mode == YSignalGeneratorMode::Harmonics)
        RenderHarmonics();
    else
        RenderNormal();
    float* table = buffers_->table;
    for (int32_t k = 0; k < N; ++k) // whatever the settings, readers get numbers
        if (!std::isfinite(table[k]))
            table[k] = 0.0f;
    table[N] = table[0];
    table[N + 1] = table[1];
}

void YSignalGenerator::RenderStepSequence(float* out, double multiplier) const noexcept
{
    const YSignalShapeTables& tables = GetSignalShapeTables();
    const int32_t n = std::clamp(StepItemCount, 1, kMaxSteps);
    for (int32_t i = 0; i < n; ++i)
    {
        // Taking both borders from the same formula leaves no gap or overlap when n does not
        // divide 8192: three steps begin at 0, 2730 and 5461 and are 2730, 2731 and 2731 points
        // long.
        const int32_t begin = int32_t(int64_t(i) * N / n);
        const int32_t length = int32_t(int64_t(i + 1) * N / n) - begin;
        const double d = StepValues[i] * multiplier;
        // An unknown type, for instance from a loaded preset, falls back to the constant step and
        // does not read outside the shape tables.
        const int32_t type = StepTypes[i] < YSignalShapeTables::kStepShapeCount ? StepTypes[i] : 0;
        float* step = out + begin;
        if (type == 0)
        {
            sig::Set(float(d), step, length);
            continue;
        }
        const float* shape = tables.stepShapes[type];
        for (int32_t j = 0; j < length; ++j)
        {
            // Since j < length, the index stays below kStepShapeLength whatever the length of the
            // step.
            const double s = shape[int64_t(j) * YSignalShapeTables::kStepShapeLength / length];
            step[j] = float(StepBaseLowest ? s * (d + 1.0) - 1.0 : s * d); // rising from -1 to d
        }
    }
}

// Builds the mix in buffer d by fading each part over the ones before it: waves, envelope, steps,
// custom sample. Then it transforms, normalises and bends the amplitude. Buffer c holds the part
// being added and later serves ApplyTransformations as its copy, so the mix must be complete
// before that call.
void YSignalGenerator::RenderNormal() noexcept
{
    Buffers& buffers = *buffers_;
    const YSignalShapeTables& tables = GetSignalShapeTables();
    double shape = Shape >= 0.0 ? std::min(Shape, 15.0) : 0.0; // also for a shape that is not a number
    // The limit of 14 keeps i + 1 within the 16 waves. Shape 5.25 mixes waves 5 and 6 at a
    // fraction of 0.25; Shape 15 gives i = 14 and a fraction of 1, which is wave 15 alone.
    const int32_t i = std::min(int32_t(shape), 14);
    morphFraction_ = shape - i;

    // This changes the setting itself, so a depth set before a sample exists is lost at the next
    // render.
    if (!customSamplePresent_)
        CustomSampleDepth = 0.0;
    float* result = buffers.d;
    if (customSamplePresent_ && CustomSampleDepth >= kFullWeight)
        sig::Copy(buffers.customSample, result, N);
    else
    {
        // A part whose weight counts as 1 makes the parts before it
        // unnecessary; the result then starts from older contents, which
        // enter with a weight below 1e-5.
        int32_t firstPart = 0;
        if (EnvelopeDepth >= kFullWeight)
            firstPart = 1;
        // Tested after the envelope, so full steps make both the waves and the envelope
        // unnecessary.
        if (StepDepth >= kFullWeight)
            firstPart = 2;
        if (firstPart == 0)
        {
            const float f = float(morphFraction_);
            const float* lower = tables.waves[i];
            const float* upper = tables.waves[i + 1];
            for (int32_t k = 0; k < N; ++k)
                result[k] = upper[k] * f + lower[k] * (1.0f - f);
        }
        if (firstPart <= 1 && EnvelopeDepth >= kZeroWeight)
        {
            // The computer keeps a position between calls and has to be set back to the start for
            // every render. The step of 1 / N ends at 8191/8192, as X = 1 is the start of the next
            // cycle.
            customComputer_.Seek(0.0);
            customComputer_.RenderBlockFloats(buffers.c, N, 0.0, 1.0 / N);
            CrossFade(result, buffers.c, EnvelopeDepth);
        }
        if (StepDepth >= kZeroWeight)
        {
            // The depth acts twice, on the step values and as the weight of the fade: at 0.5 a
            // constant step of 1 adds 0.25 to the mix.
            RenderStepSequence(buffers.c, StepDepth);
            CrossFade(result, buffers.c, StepDepth);
        }
        if (CustomSampleDepth >= kZeroWeight)
            CrossFade(result, buffers.customSample, CustomSampleDepth);
    }

    // The result may end up in buffer b or d, so the returned pointer has to be used from here on.
    result = ApplyTransformations(result, buffers.b, buffers.c);

    float* table = buffers.table;
    if (Normalize)
    {
        // The floor of 0.1 limits the gain to ten: a peak of 0.05 is raised to 0.5, and silence is
        // not divided by zero.
        const float peak = std::max(PeakOf(result, N), 0.1f);
        for (int32_t k = 0; k < N; ++k)
            table[k] = result[k] / peak;
    }
    else
        sig::Copy(result, table, N);

    if (AmplitudeTransformEnable)
        for (int32_t k = 0; k < N; ++k)
        {
            // Table values rise and fall, so the computer is moved to each one before reading.
            // This runs after the normalisation, and its output is not normalised again.
            amplitudeComputer_.Seek(table[k]);
            table[k] = float(amplitudeComputer_.GetValue(table[k]));
        }

    HandOverSpectrum(
        [&](float* spectrum)
        {
            sig::Copy(table, spectrum, N);
            fft_->ForwardInPlace(spectrum);
            sig::AddConstantInPlace(kAntiDenormal, spectrum, N);
            // Buffer b can be reused here because the transformed result is already in the table.
            float* magnitudes = buffers.b;
            magnitudes[0] = std::fabs(spectrum[0]);
            sig::Magnitude(spectrum + 2, magnitudes + 1, kHalf - 1);
            return SignificantCount(magnitudes, 1, kHalf);
        });
}

// Applies the transformations in a fixed order, and changing it changes the sound. Most steps read
// current, write spare and swap the two, so the result is in whichever buffer was written last and
// that one is returned. The three buffers must not overlap, and all may be overwritten.
float* YSignalGenerator::ApplyTransformations(float* current, float* spare, float* copy) noexcept
{
    const auto swapBuffers = [&] { std::swap(current, spare); };

    if (IsSet(Phase))
    {
        // Phase 0.25 shifts by 2048 points, so the cycle opens with its last quarter; -0.25
        // becomes 6144. A result outside 1..8191, as for Phase 1, means no shift and keeps both
        // copies within the buffer.
        double p = RoundHalfUp(Phase * N);
        if (p < 0.0)
            p += N;
        if (p >= 1.0 && p <= kLast)
        {
            const int32_t shift = int32_t(p);
            sig::Copy(current + (N - shift), spare, shift);
            sig::Copy(current, spare + shift, N - shift);
            swapBuffers();
        }
    }
    if (IsSet(Skew))
    {
        // The read position follows a cubic from 0 to 1 with the same slope at both ends. Skew 1
        // gives a slope of 3, so the ends of the cycle are passed quickly and the middle slowly;
        // Skew -1 gives 1/3 and the reverse.
        const double slope = std::pow(3.0, Skew);
        const YCubicCoefficients cubic = SetCubicThroughPoints(0.0, 0.0, slope, 1.0, 1.0, slope);
        for (int32_t k = 0; k < N; ++k)
            spare[k] = ReadCyclic(current, kLast * cubic.Evaluate(k / kLast));
        swapBuffers();
    }
    if (IsSet(FullSkew))
    {
        // The ends stay in place while the inside moves. With an exponent of 2 (FullSkew about
        // ±0.3) the middle point reads a quarter into the cycle when positive and three quarters
        // when negative.
        const double e = std::pow(10.0, std::fabs(FullSkew));
        for (int32_t k = 0; k < N; ++k)
        {
            const double t = k / kLast;
            spare[k] =
                ReadCyclic(current, FullSkew > 0.0 ? kLast * std::pow(t, e) : kLast * (1.0 - std::pow(1.0 - t, e)));
        }
        swapBuffers();
    }
    if (IsSet(Halve))
    {
        // The limit of ±4094 leaves each half at least two points. Halve 0.5 gives h = 2047: the
        // first half gets 6143 points and the second 2049, together 8192.
        const int32_t h = int32_t(std::clamp(std::trunc(Halve * (kHalf - 2)), -(kHalf - 2.0), kHalf - 2.0));
        if (h != 0)
        {
            const int32_t firstPoints = h + kHalf - 1; // the first half on h + 4096 points
            ResampleHalf(current, 0, spare, firstPoints);
            ResampleHalf(current, kHalf, spare + firstPoints + 1, kHalf - 1 - h);
            swapBuffers();
        }
    }
    if (std::any_of(std::begin(AddedHarmonic), std::end(AddedHarmonic), IsSet))
    {
        // The harmonics read this untouched copy, so neither the scaled fundamental nor harmonics
        // already added feed into them. Fundamental has no effect unless at least one added
        // harmonic is set.
        sig::Copy(current, copy, N);
        if (IsSet(Fundamental - 1.0))
            sig::MultiplyConstantInPlace(float(Fundamental), current, N);
        for (int32_t h = 0; h < kAddedHarmonics; ++h)
        {
            const double amplitude = AddedHarmonic[h];
            if (!IsSet(amplitude))
                continue;
            const int64_t n = h + 2;
            // Brings the phase into one cycle: -0.25 becomes 0.75, and a phase that is not finite
            // counts as 0.
            double phase = std::fmod(AddedHarmonicPhase[h], 1.0);
            if (!(phase >= 0.0))
                phase = std::isfinite(phase) ? phase + 1.0 : 0.0;
            const double position = phase * N;
            const int64_t offset = int64_t(position);
            const double r = position - double(offset);
            for (int64_t k = 0; k < N; ++k)
            {
                // Stepping n points at a time plays the whole shape n times per cycle. For n = 2,
                // offset 2048 and k = 5000 the index is 12048 % 8192 = 3856. As n · k is whole,
                // the fraction r is the same for all points.
                const int64_t index = (n * k + offset) % N;
                const int64_t next = index + 1 == N ? 0 : index + 1;
                current[k] += float(amplitude * ((1.0 - r) * copy[index] + r * copy[next]));
            }
        }
    }
    if (TransformEnable)
    {
        transformComputer_.Seek(0.0);
        // The envelope gives the position to read, and its value 1 means position 8192, which
        // wraps to point 0.
        for (int32_t k = 0; k < N; ++k)
            spare[k] = ReadCyclic(current, N * transformComputer_.GetValue(k / kLast));
        swapBuffers();
    }
    if (IsSet(Smoothness))
    {
        // Smoothness 1 means a radius of 256 points, 1/32 of the cycle.
        smoother_.SetRadius(256.0 * Smoothness);
        smoother_.Process(spare, current, N, true);
        swapBuffers();
    }
    return current;
}

// Writes the harmonics into an otherwise empty spectrum and transforms it back. Bin 0 stays 0, so
// the table has no constant offset, and Count 0 gives a silent table.
void YSignalGenerator::RenderHarmonics() noexcept
{
    Buffers& buffers = *buffers_;
    float* spectrum = buffers.d;
    sig::Zero(spectrum, N);
    const int32_t count = std::clamp(Count, 0, kMaxHarmonics);
    for (int32_t j = 0; j < count; ++j)
    {
        // A Magnitude of 0.5 sounds at amplitude 0.25. AnalyzeHarmonics takes the matching square
        // root.
        const double amplitude = double(Magnitudes[j]) * Magnitudes[j];
        const double phi = 2.0 * std::numbers::pi * Phases[j];
        // Harmonic j + 1 sounds as a sine with phase φ.
        spectrum[2 * (j + 1)] = float(amplitude * std::sin(phi));
        spectrum[2 * (j + 1) + 1] = float(-amplitude * std::cos(phi));
    }
    HandOverSpectrum(
        [&](float* handedOver)
        {
            sig::Copy(spectrum, handedOver, N);
            return SignificantCount(Magnitudes, 0, count);
        });

    float* table = buffers.table;
    fft_->Inverse(spectrum, table);
    // The inverse divides by N, which leaves a harmonic at 2/N of its
    // amplitude; N/2 (a power of two, so exact) gives it Magnitude².
    sig::MultiplyConstantInPlace(float(kHalf), table, N);
    if (Normalize)
    {
        const float peak = PeakOf(table, N);
        // Unlike the Normal mode there is no floor of 0.1, so even a quiet set of harmonics is
        // raised to a peak of 1; silence is left alone.
        if (peak > 1e-10f)
            for (int32_t k = 0; k < N; ++k)
                table[k] /= peak;
    }
}
