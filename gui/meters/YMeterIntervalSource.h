#pragma once

#include <vector>

#include "gui/meters/YMeterSource.h"

// A source that yields an interval per period: the main value state carries
// the lower bound, a second state the upper bound, each with its ring.
// Threads as YSource.
class YMeters::YSourceSingleValueInterval : public YMeters::YSourceSingleValue
{
public:
    void SetChannelsAndSampleRate(int32_t channels, double rate) override;
    void Reset() override;
    void ClearHistory() override;
    void SetStaticPosition(int32_t position) override;
    void SetHistorySize(int32_t size) override;
    double GetSecondValue() const override;

    // Ring 0 (the lower bound, as CopyHistory) or 1 (the upper bound) into
    // out; position as CopyHistory gives it.
    void CopySecondHistory(int32_t which, std::vector<float>& out, int32_t& position) const;
    const YMeters::YChannel& GetUpper() const noexcept { return upper_; }

protected:
    // The lower bound: its square only, no hold or maximum.
    void ProcessValue(double value, int32_t count) noexcept override;
    void ProcessSecondValue(double value) noexcept;
    // The value shown as text.
    void SetMaximum(double value) noexcept { main_.SetMaximum(value); }
    void EmitValue() noexcept override;

private:
    YMeters::YChannel upper_;
};
