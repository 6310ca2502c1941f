#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "framework/core/YEvent.h"
#include "framework/core/YEventParams.h"
#include "gui/graphs/editors/YBarGraphBaseClass.h"
#include "gui/graphs/editors/YBarGraphGeometry.h"

// The data of a bar graph over the owner's array: the values and the count
// are borrowed (the count is read anew at every paint and message, so a new
// count only needs a repaint; at most MaxCount values are used), the range,
// the base the bars grow from and the quantization are the graph's. The
// item event fires with the bar's index after each change the mouse made.
// GUI thread only.
template <class T, int32_t MaxCount>
class YBarGraphArrayWithCountBase : public YBarGraphBaseClass
{
    static_assert(std::is_same_v<T, float>, "bars show float values");

public:
    using ItemEvent = YEvent<YOnItemParams<int32_t>, YHandlerNoAdditionals>;
    static constexpr int32_t kMaxCount = MaxCount;
    // Data classes that highlight the octave bars say so.
    static constexpr bool kHighlightOctaves = false;

    void SetValues(T* values) noexcept { values_ = values; }
    T* GetValues() const noexcept { return values_; }
    void SetCount(int32_t* count) noexcept { count_ = count; }
    int32_t* GetCountLink() const noexcept { return count_; }
    // The bars in use: the linked count within 0 .. MaxCount, 0 without values.
    int32_t GetBarCount() const noexcept { return values_ && count_ ? std::clamp(*count_, 0, MaxCount) : 0; }

    double GetMinimum() const noexcept { return minimum_; }
    double GetMaximum() const noexcept { return maximum_; }
    void SetRange(double minimum, double maximum) noexcept
    {
        minimum_ = minimum;
        maximum_ = maximum;
    }
    // The value the bars grow from and that a right click sets.
    double GetBase() const noexcept { return base_; }
    void SetBase(double base) noexcept { base_ = base; }
    int32_t GetQuantization() const noexcept { return quantization_; }
    void SetQuantization(int32_t levels) noexcept { quantization_ = levels; }

    ItemEvent& GetItemEvent() noexcept { return itemEvent_; }

    // Writes one bar; data classes that write elsewhere too hide it.
    void SetBarValue(int32_t index, T value) noexcept { values_[index] = value; }

    YBarGraphData GetBarData() const noexcept
    {
        return YBarGraphData{values_, GetBarCount(), minimum_, maximum_, base_, quantization_, false};
    }

private:
    T* values_ = nullptr;
    int32_t* count_ = nullptr;
    double minimum_ = 0.0;
    double maximum_ = 1.0;
    double base_ = 0.0;
    int32_t quantization_ = 1;
    ItemEvent itemEvent_;
};
