// The waveform picture of an audio sample: a polyline while there are fewer
// samples than pixels, else one min/max span per pixel of the time axis.
#include <algorithm>
#include <cmath>

#include "framework/core/YMessage.h"
#include "framework/dsp/YAudioSample.h"
#include "framework/dsp/YWaveformCanvas.h"

namespace
{
constexpr uint8_t kOpacity = 240;
constexpr uint32_t kMonoColour = 0xF0000000; // black, alpha 240
constexpr double kSoftening = 0.2;

// Maps transformed values to pixels of the amplitude axis: maximum at 0.
class AmplitudeAxis
{
public:
    AmplitudeAxis(YWaveformTransform transform, double minimum, double maximum, int32_t pixels) noexcept
        : transform_(transform), maximum_(maximum), scale_(double(pixels) / (maximum - minimum))
    {
    }

    int32_t At(double value) const noexcept
    {
        if (!std::isfinite(value))
            value = 0.0;
        const double position = std::trunc((maximum_ - YAudioSample::TransformValue(transform_, value)) * scale_);
        // Far outside the picture is as good as just outside it.
        constexpr double kLimit = 1 << 24;
        return int32_t(std::clamp(std::isnan(position) ? 0.0 : position, -kLimit, kLimit));
    }

private:
    YWaveformTransform transform_;
    double maximum_;
    double scale_;
};

// The time and amplitude coordinates of a point as canvas coordinates.
struct Orientation
{
    bool vertical;
    int32_t timePixels;

    void MoveTo(YWaveformCanvas& canvas, int32_t time, int32_t amplitude) const
    {
        if (vertical)
            canvas.SetPenPosition(amplitude, time);
        else
            canvas.SetPenPosition(time, amplitude);
    }
    void LineTo(YWaveformCanvas& canvas, int32_t time, int32_t amplitude, const YWaveformCanvas::Colour& colour) const
    {
        if (vertical)
            canvas.DrawLineTo(amplitude, time, colour);
        else
            canvas.DrawLineTo(time, amplitude, colour);
    }
};

void PaintPolyline(YWaveformCanvas& canvas, const Orientation& axes, const AmplitudeAxis& amplitude,
                   int32_t amplitudePixels, const float* samples, int32_t first, int32_t last,
                   const YWaveformCanvas::Colour& colour)
{
    const int32_t q = axes.timePixels;
    // Time runs upward in a vertical picture.
    const auto timeOf = [&](int64_t pixel) { return axes.vertical ? int32_t(q - 1 - pixel) : int32_t(pixel); };
    if (first == last)
    {
        const int32_t level = amplitude.At(samples[first]);
        axes.MoveTo(canvas, timeOf(0), level);
        axes.LineTo(canvas, timeOf(q - 1), level, colour);
        return;
    }
    axes.MoveTo(canvas, timeOf(0), amplitudePixels / 2);
    const int64_t span = last - first;
    for (int32_t j = 0; j <= last - first; ++j)
    {
        const int64_t pixel = int64_t(j) * q / span;
        axes.LineTo(canvas, axes.vertical ? int32_t((span - j) * q / span) : int32_t(pixel),
                    amplitude.At(samples[first + j]), colour);
    }
}

// Smallest and largest number among the samples, clamped to -1..1; 0 and 0
// when there are none.
void MinMax(const float* samples, int32_t count, double& smallest, double& largest) noexcept
{
    float lo = 1.0f;
    float hi = -1.0f;
    for (int32_t i = 0; i < count; ++i)
    {
        lo = std::min(lo, samples[i]); // a NaN sample never wins
        hi = std::max(hi, samples[i]);
    }
    if (lo > hi)
        lo = hi = 0.0f;
    smallest = std::clamp(double(lo), -1.0, 1.0);
    largest = std::clamp(double(hi), -1.0, 1.0);
}

void PaintColumns(YWaveformCanvas& canvas, const Orientation& axes, const AmplitudeAxis& amplitude,
                  int32_t amplitudePixels, YWaveformTransform transform, const float* samples, int32_t first,
                  int32_t last, const YWaveformCanvas::Colour& colour)
{
    const int32_t q = axes.timePixels;
    const int64_t n = int64_t(last) - first + 1;
    const YWaveformCanvas::Rect clip = canvas.GetClipRect();
    const int32_t timeLow = axes.vertical ? clip.top : clip.left;
    const int32_t timeHigh = axes.vertical ? clip.bottom : clip.right;
    const int32_t ampLow = axes.vertical ? clip.left : clip.top;
    const int32_t ampHigh = axes.vertical ? clip.right : clip.bottom;

    double previousLo = 0.0;
    double previousHi = 0.0;
    int64_t start = 0;
    for (int32_t k = 0; k < q; ++k)
    {
        const int64_t end = (int64_t(k) + 1) * n / q;
        double s = 0.0;
        double b = 0.0;
        MinMax(samples + first + start, int32_t(end - start), s, b);
        start = end;
        // Every column reaches the previous one, so the trace has no gaps.
        const double lo = std::min(s, previousHi);
        const double hi = std::max(b, previousLo);
        previousLo = lo;
        previousHi = hi;

        int32_t a1 = 0;
        int32_t a2 = 0;
        if (transform != YWaveformTransform::Linear && lo < 0.0 && hi > 0.0)
        {
            a1 = amplitude.At(std::max(-lo, hi)); // the magnitude as a bar from the far edge
            a2 = amplitudePixels - 1;
        }
        else
        {
            a1 = amplitude.At(hi);
            a2 = amplitude.At(lo);
        }
        const int32_t time = axes.vertical ? q - 1 - k : k;
        if (time < timeLow || time > timeHigh)
            continue;
        const int32_t from = std::max(std::min(a1, a2), ampLow);
        const int32_t to = std::min(std::max(a1, a2), ampHigh);
        if (from > to)
            continue;
        if (axes.vertical)
            canvas.BlendHorizontalSpan(time, from, to, colour);
        else
            canvas.BlendVerticalSpan(time, from, to, colour);
    }
}
} // namespace

void YAudioSample::PaintWaveform(YWaveformCanvas& canvas, bool vertical, int32_t first, int32_t last,
                                 uint32_t oddColour, float minimum, float maximum, uint32_t evenColour,
                                 YWaveformTransform transform) const
{
    const int32_t width = canvas.GetWidth();
    const int32_t height = canvas.GetHeight();
    if (width <= 0 || height <= 0)
        YThrowMessage(YExceptionCode::NotInitialized, "Bitmap is not initialized.");
    if (length_ == 0)
        return;
    // Callers keep the range inside the sample and the axis the right way up;
    // anything else paints nothing rather than reading outside the channels.
    if (first < 0 || last < first || last >= length_ || !(maximum > minimum))
        return;

    const int32_t q = vertical ? height : width;
    const int32_t p = vertical ? width : height;
    const Orientation axes{vertical, q};
    const AmplitudeAxis amplitude(transform, minimum, maximum, p);
    for (int32_t c = 0; c < channelCount_; ++c)
    {
        if (!data_[c])
            continue;
        YWaveformCanvas::Colour colour;
        colour.opacity = kOpacity;
        colour.colour = channelCount_ == 1 ? kMonoColour : (c % 2 == 0 ? evenColour : oddColour);
        if (last - first < q)
            PaintPolyline(canvas, axes, amplitude, p, data_[c], first, last, colour);
        else
            PaintColumns(canvas, axes, amplitude, p, transform, data_[c], first, last, colour);
    }
    canvas.Soften(kSoftening);
}
