/*
 * Feeds a graph from two rings of one source. SetHistoryLength copies both rings, and TakeHistory
 * later puts the copies into the arrays the graph reads; a source of another type goes through the
 * base class's single-ring path.
 */
#include "gui/meters/YMeterTimeGraphInterval.h"

#include <algorithm>

#include "gui/graphs/YArrayGraphT.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/meters/YMeterIntervalSource.h"

using Interval = YMeters::YTimeGraphInterval;

Interval::YTimeGraphInterval(const YString& name) : YTimeGraphSingle(name) {}

Interval::~YTimeGraphInterval() = default;

const YArray<float>& Interval::GetLowerCurveValues() const noexcept
{
    return graph_->LowerValues();
}

void Interval::SetHistoryLength(int32_t length)
{
    const auto* interval = dynamic_cast<const YSourceSingleValueInterval*>(source_);
    if (!interval)
    {
        YTimeGraphSingle::SetHistoryLength(length);
        return;
    }
    source_->SetHistorySize(std::max(0, length));
    // Ring 1 goes into the base's ringCopy_, so the base TakeHistory delivers it as the curve's
    // main values.
    interval->CopySecondHistory(1, ringCopy_, ringStart_);
    interval->CopySecondHistory(0, lowerRingCopy_, lowerRingStart_);
}

void Interval::TakeHistory()
{
    TakeCopy(lowerRingCopy_, lowerCopy_);
    // Set before the base call, which ends with CopyFromSources.
    graph_->SetLowerSource(&lowerCopy_, lowerRingStart_);
    YTimeGraphSingle::TakeHistory();
}

void Interval::AttachToEditor(YGraphEditor& editor)
{
    graph_->SetIntervalMode(dynamic_cast<const YSourceSingleValueInterval*>(source_) != nullptr);
    graph_->SetLowerSource(&lowerCopy_, lowerRingStart_);
    YTimeGraphSingle::AttachToEditor(editor);
}
