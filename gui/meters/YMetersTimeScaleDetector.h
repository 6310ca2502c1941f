#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

class YPitchDetectorFFT;
class YSynchronizer;

// The time scale of the meters' time graphs chosen from the pitch of the
// output, so a period fills the graph. The pitch detector is built the first
// time detection is switched on, never on the audio thread: an instance whose
// user never detects the time scale carries none.
//
// Threads: Create on the GUI thread; SetSampleRate in set-up (processing lock
// held); Process and Stop on the audio thread; GetDetectedLength anywhere.
class YMetersTimeScaleDetector
{
public:
    // What a detection chose.
    struct Scale
    {
        int32_t samplesPerPixel = 1;
        double secondsPerPixel = 0.0;
    };

    YMetersTimeScaleDetector();
    ~YMetersTimeScaleDetector();
    YMetersTimeScaleDetector(const YMetersTimeScaleDetector&) = delete;
    YMetersTimeScaleDetector& operator=(const YMetersTimeScaleDetector&) = delete;

    // Builds the detector unless it exists, at the rate, which set-up writes
    // under the processing synchronizer (null: no locking).
    void Create(YSynchronizer* synchronizer, const double& rate);
    // A built detector takes the new rate.
    void SetSampleRate(double rate);
    // Takes the output's samples for a graph width pixels wide; gives the
    // scale when a detection chose one.
    std::optional<Scale> Process(const float* samples, int32_t count, int32_t width, double rate) noexcept;
    // Nothing is detected until the next detection.
    void Stop() noexcept { detectedLength_.store(0, std::memory_order_relaxed); }
    // The history length of the detected periods; 0 without one.
    int32_t GetDetectedLength() const noexcept { return detectedLength_.load(std::memory_order_relaxed); }

private:
    void Configure(YPitchDetectorFFT& detector, double rate);

    std::mutex creation_;
    std::unique_ptr<YPitchDetectorFFT> owned_;          // built once, under creation_
    std::atomic<YPitchDetectorFFT*> detector_{nullptr}; // audio thread once published
    int32_t counter_ = 0;                               // audio thread
    std::atomic<int32_t> detectedLength_{0};
};
