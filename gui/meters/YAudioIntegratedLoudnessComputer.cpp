#include "gui/meters/YAudioIntegratedLoudnessComputer.h"

#include "gui/meters/YLoudnessScale.h"

YAudioIntegratedLoudnessComputer::YAudioIntegratedLoudnessComputer()
{
    ResetMeasurement();
}

void YAudioIntegratedLoudnessComputer::SetBlockGeometry() noexcept
{
    // 400 ms, a multiple of 4 so that the 100 ms hop is exact.
    blockLength = (int32_t(0.4 * sampleRate) / 4) * 4;
    overlap = blockLength * 3 / 4;
}

void YAudioIntegratedLoudnessComputer::ResetMeasurement()
{
    Reset();
    // The ring's old values stay but no longer count.
    gatedPower_ = 0.0;
    gateCount_ = 0;
    gateSum_ = 0.0;
    writeIndex_ = 0;
    storedCount_ = 0;
}

void YAudioIntegratedLoudnessComputer::ProcessBlock(const ChannelTable& channels) noexcept
{
    const double power = ComputeBlockPower(channels);
    ring_[size_t(writeIndex_)] = power;
    writeIndex_ = writeIndex_ + 1 < kRingLength ? writeIndex_ + 1 : 0;
    if (storedCount_ < kRingLength)
        ++storedCount_;

    if (power > YLoudnessScale::kAbsoluteGatePower)
    {
        gateSum_ += power;
        ++gateCount_;
    }
    const double threshold =
        gateCount_ > 0 ? gateSum_ * YLoudnessScale::kIntegratedRelativeGateFactor / double(gateCount_) : 0.0;

    // The threshold comes from every block since the start, the mean from the
    // blocks of the ring, quiet ones included when they pass the threshold.
    double sum = 0.0;
    int32_t count = 0;
    for (int32_t i = 0; i < storedCount_; ++i)
        if (ring_[size_t(i)] > threshold)
        {
            sum += ring_[size_t(i)];
            ++count;
        }
    gatedPower_ = count > 0 ? sum / double(count) : 0.0;
}
