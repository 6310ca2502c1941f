/*
 * Settles both end labels first, then fills the gap greedily in ascending order; lo and hi are the
 * first and last pixels the next label may take.
 */
#include "gui/graphs/YAxisLabelRoom.h"

std::vector<bool> SelectLabelsWithRoom(const std::vector<AxisLabelSpan>& spans, int64_t spacing)
{
    std::vector<bool> shown(spans.size(), false);
    if (spans.empty())
        return shown;
    shown.front() = true;
    const AxisLabelSpan& first = spans.front();
    int64_t lo = first.to + spacing + 1;
    if (spans.size() == 1)
        return shown;
    const AxisLabelSpan& last = spans.back();
    shown.back() = last.from > first.to;
    // Without the last label the others may run to the axis's end.
    const int64_t hi = shown.back() ? last.from - spacing - 1 : INT64_MAX;
    // With spacing 10 and spans 0-9, 15-24, 30-39 and 50-59, lo starts at 20 and hi is 39, so only
    // 15-24 is skipped.
    for (size_t i = 1; i + 1 < spans.size(); ++i)
        if (spans[i].from >= lo && spans[i].to <= hi)
        {
            shown[i] = true;
            lo = spans[i].to + spacing + 1;
        }
    return shown;
}
