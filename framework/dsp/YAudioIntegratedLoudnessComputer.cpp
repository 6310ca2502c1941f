#include "framework/dsp/YAudioIntegratedLoudnessComputer.h"

#include "framework/dsp/YLoudnessScale.h"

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
    gatedPower_ = 0.0;
    gateCount_ = 0;
    gateSum_ = 0.0;
    ring_.Clear();
}

void YAudioIntegratedLoudnessComputer::ProcessBlock(const ChannelTable& channels) noexcept
{
    const double power = TakeBlockPower(channels);
    ring_.Push(power);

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
    ring_.SumAbove(threshold, sum, count);
    gatedPower_ = count > 0 ? sum / double(count) : 0.0;
}
