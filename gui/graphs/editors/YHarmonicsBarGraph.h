#pragma once

#include "gui/graphs/editors/YBarGraph.h"
#include "gui/graphs/editors/YBarGraphArrayWithCountBase.h"

// The data of a row of harmonics (magnitudes or phases, up to 256): the
// bars of the octave harmonics 1, 2, 4, 8, ... stand out.
class YHarmonicsBarGraphBase : public YBarGraphArrayWithCountBase<float, 256>
{
public:
    static constexpr bool kHighlightOctaves = true;
};

// The bar graph of a signal generator's harmonics.
using YHarmonicsBarGraph = YBarGraph<YHarmonicsBarGraphBase>;
