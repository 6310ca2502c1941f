#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YObject.h"
#include "framework/dsp/YSignalWindow.h"
#include "sdk/signal/SigRealFFT.h"

// Cuts a continuous stream into overlapping frames of N samples, windows them
// (Hann), transforms them and hands the raw frame, the windowed frame and the
// packed spectrum to the three hooks. Set the frame size or overlap, then call
// Reset (set-up: it allocates); AddSamples then allocates nothing.
// One thread at a time (the thread that feeds samples).
class YAudioFFTReader : public YObject
{
public:
    static constexpr int32_t kMaxFrameSize = 32768;

    YAudioFFTReader();
    ~YAudioFFTReader() override;

    // Appends samples; runs a frame whenever N are gathered.
    void AddSamples(const float* samples, int32_t count);

    // Keeps the fill within N, makes the window and transform for N and sets
    // the carried-over samples from the overlap.
    virtual void Reset();

    // A power of two from 2 to kMaxFrameSize (other sizes are rounded down
    // into that range). Takes effect at the next Reset.
    void SetFrameSize(int32_t size) noexcept;
    // The wanted overlap of consecutive frames, 0..1.
    void SetOverlap(double overlap) noexcept { overlap_ = overlap; }

    int32_t GetFrameSize() const noexcept { return frameSize_; }
    int32_t GetFill() const noexcept { return fill_; }
    int32_t GetKeep() const noexcept { return keep_; }
    double GetActualOverlap() const noexcept { return actualOverlap_; }

protected:
    virtual void OnFrame(int32_t size, const float* frame);
    virtual void OnWindowedFrame(int32_t size, const float* windowedFrame);
    virtual void OnSpectrum(int32_t size, const float* spectrum);

private:
    void PrepareForFrameSize();
    void RunFrame();

    float frame_[kMaxFrameSize];
    float work_[kMaxFrameSize];
    int32_t fill_ = 0;
    int32_t frameSize_ = 4096;
    double overlap_ = 0.0;
    double actualOverlap_ = 0.0;
    int32_t keep_ = 0;
    YSignalWindow window_;
    int32_t fftSize_ = 0;
    bool normaliseInverse_ = true;
    std::unique_ptr<sig::RealFFT> fft_;
};
