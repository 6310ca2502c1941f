/*
 * Replaces the usual number text with a fixed text for one value, in the current display and in
 * the item list alike; every other number falls through to the base class.
 */
#include "framework/values/YValueIntWithSpecialValue0.h"

YValueIntWithSpecialValue0::YValueIntWithSpecialValue0(const YValueLink<int>& link, int min, int max, int specialValue,
                                                       const YString& specialText)
    : YValueInt(link, min, max), specialValue_(specialValue), specialText_(specialText)
{
}

YString YValueIntWithSpecialValue0::FormatText() const
{
    if (variable_.Get() == specialValue_)
        return specialText_;
    return YValueInt::FormatText();
}

YContent YValueIntWithSpecialValue0::GetItemContent(int index) const
{
    // Item i stands for min + i.
    if (int64_t(min_) + index == specialValue_)
        return YContent::FromText(specialText_);
    return YValueInt::GetItemContent(index);
}
