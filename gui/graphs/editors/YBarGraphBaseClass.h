#pragma once

#include "gui/graphs/YGraph.h"

// The common base of every bar graph's data: a graph with no members of its
// own, so owners and tools can recognise bar graphs by type.
class YBarGraphBaseClass : public YGraph
{
};
