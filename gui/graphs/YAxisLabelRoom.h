#pragma once

#include <cstdint>
#include <vector>

// The pixels a label takes along its axis, both ends included.
struct AxisLabelSpan
{
    int64_t from = 0;
    int64_t to = 0;
};

// Picks the labels of a row (spans in ascending order along the axis) that
// have room: the first is always shown and the last whenever it does not
// overlap the first; each other label is shown when it keeps at least
// `spacing` free pixels to the shown label before it and to the last, so a
// label that would crowd its neighbour is skipped until there is room.
std::vector<bool> SelectLabelsWithRoom(const std::vector<AxisLabelSpan>& spans, int64_t spacing);
