#pragma once

#include "framework/values/YValueNumber.h"

// An integer value that shows one value of its range by a name ("Off").
class YValueIntWithSpecialValue0 final : public YValueInt
{
public:
    YValueIntWithSpecialValue0(const YValueLink<int>& link, int min, int max, int specialValue,
                               const YString& specialText);

    YString FormatText() const override;
    YContent GetItemContent(int index) const override;

    int GetSpecialValue() const noexcept { return specialValue_; }
    const YString& GetSpecialText() const noexcept { return specialText_; }

private:
    int specialValue_;
    YString specialText_;
};
