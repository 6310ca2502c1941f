#pragma once

#include "framework/dsp/YAudioLoudnessRangeComputer.h"
#include "gui/meters/YMeterIntervalSource.h"
#include "gui/meters/YMeterLoudnessSource.h"

// The loudness range: the band between the 10th and the 95th percentile of
// the gated 3 s loudness since the reset, as positions on the "+18" scale;
// the text is the range in LU. No settings. Threads as YSource; set-up and
// Reset under the processing lock.
class YMeters::YSourceLoudnessRangeEBU : public YMeters::YSourceLoudnessEBUBaseT<YMeters::YSourceSingleValueInterval>
{
public:
    void SetChannelsAndSampleRate(int32_t channels, double rate) override;
    // Both value states; a new measurement starts before the next run is
    // measured.
    void Reset() override;
    // "silence", or the range in LU with one decimal.
    YString FormatValue(double value) const override;

protected:
    void AccumulateChunk(const float* const* channels, int32_t offset, int32_t count,
                         int32_t channelCount) noexcept override;
    void FinishPeriod(int32_t count) noexcept override;

private:
    YAudioLoudnessRangeComputer computer_;
};
