#pragma once

#include <vector>

#include "gui/meters/YMeterTimeGraphSingle.h"

// A band between the two rings of an interval source (the lower and the
// upper bound of each period): the curve's values are the upper ring, its
// lower values the lower ring. Settings, look and threads as the single
// time graph; with a source that is not an interval source it shows the
// source's one ring as a single curve.
class YMeters::YTimeGraphInterval : public YMeters::YTimeGraphSingle
{
public:
    explicit YTimeGraphInterval(const YString& name);
    ~YTimeGraphInterval() override;

    void SetHistoryLength(int32_t length) override;
    void TakeHistory() override;
    void AttachToEditor(YGraphEditor& editor) override;

    // The lower edge the band shows, oldest first.
    const YArray<float>& GetLowerCurveValues() const noexcept;

private:
    YArray<float> lowerCopy_;
    std::vector<float> lowerRingCopy_;
    int32_t lowerRingStart_ = 0;
};
