#pragma once

#include "framework/dsp/YEqualizerBase.h"
#include "framework/values/YValueNumber.h"

// A band's width 0 ... 1 shown and typed as its Q: 20 - 19.95 · width^0.25,
// so 0 shows as 20, 1 as 0.05 and the default as 0.71. A typed Q beyond
// 0.05 ... 20 ends at the nearest end. Borrows the band. GUI thread.
class YValueQ final : public YValueDouble
{
public:
    explicit YValueQ(YEqualizerBase::BandPoint& band);

    YString FormatText() const override;
    bool ParseText(const YString& text) override;

private:
    YEqualizerBase::BandPoint& band_;
};
