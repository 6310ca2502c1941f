/*
 * Collects a stream in frame_ and, each time it is full, passes the raw, windowed and transformed
 * samples to the hooks, then carries the last keep_ samples over to the next frame. The window and
 * transform are rebuilt only when the frame size no longer matches the one they were made for.
 */
#include "framework/dsp/YAudioFFTReader.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "framework/dsp/YDspMath.h"
#include "sdk/signal/SigVector.h"

namespace
{
constexpr int32_t kDefaultFrameSize = 4096;
} // namespace

YAudioFFTReader::YAudioFFTReader()
{
    GenerateSignalWindow(window_, kDefaultFrameSize, HannWindow, false);
}

YAudioFFTReader::~YAudioFFTReader() = default;

void YAudioFFTReader::SetFrameSize(int32_t size) noexcept
{
    const uint32_t clamped = uint32_t(std::clamp(size, 2, kMaxFrameSize));
    // Rounds down to a power of two, as the transform takes its size as an exponent: 5000 becomes
    // 4096, which is order 12.
    frameSize_ = int32_t(std::bit_floor(clamped));
}

void YAudioFFTReader::PrepareForFrameSize()
{
    if (window_.type != HannWindow || window_.length != frameSize_)
        GenerateSignalWindow(window_, frameSize_, HannWindow, false);
    if (frameSize_ != fftSize_ || !fft_)
    {
        fft_.reset();
        // Cleared first, so that if Create throws, the sizes differ and the next call tries again.
        fftSize_ = 0;
        fft_ = sig::RealFFT::Create(std::countr_zero(uint32_t(frameSize_)), normaliseInverse_);
        fftSize_ = frameSize_;
    }
}

void YAudioFFTReader::Reset()
{
    fill_ = std::min(fill_, frameSize_);
    PrepareForFrameSize();
    const double wanted = std::isnan(overlap_) ? 0.0 : std::clamp(overlap_, 0.0, 1.0);
    // One sample below the frame size at most, so that each frame takes in something new: at 4096,
    // overlap 0.75 keeps 3072 and overlap 1 keeps 4095.
    keep_ = std::clamp(int32_t(std::trunc(wanted * frameSize_)), 0, frameSize_ - 1);
    actualOverlap_ = double(keep_) / double(frameSize_);
}

void YAudioFFTReader::AddSamples(const float* samples, int32_t count)
{
    if (frameSize_ != fftSize_ || window_.length != frameSize_)
    {
        // The owner changed the frame size without a Reset.
        fill_ = std::min(fill_, frameSize_);
        keep_ = std::min(keep_, frameSize_ - 1);
        PrepareForFrameSize();
    }
    while (count > 0)
    {
        // Can be 0 when a smaller frame size has just cut the fill to a full frame; that frame
        // then runs before new samples are taken.
        const int32_t take = std::min(frameSize_ - fill_, count);
        sig::Copy(samples, frame_ + fill_, take);
        fill_ += take;
        samples += take;
        count -= take;
        if (fill_ == frameSize_)
            RunFrame();
    }
}

void YAudioFFTReader::RunFrame()
{
    const int32_t size = frameSize_;
    OnFrame(size, frame_);
    // The product goes to work_ because the unwindowed tail of frame_ is needed for the next
    // frame.
    sig::Multiply(frame_, window_.samples.Items(), work_, size);
    OnWindowedFrame(size, work_);
    fft_->ForwardInPlace(work_);
    sig::AddConstantInPlace(kAntiDenormal, work_, size);
    OnSpectrum(size, work_);
    sig::Move(frame_ + (size - keep_), frame_, keep_);
    fill_ = keep_;
}

void YAudioFFTReader::OnFrame(int32_t, const float*) {}

void YAudioFFTReader::OnWindowedFrame(int32_t, const float*) {}

void YAudioFFTReader::OnSpectrum(int32_t, const float*) {}
