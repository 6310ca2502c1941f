#pragma once

#include "gui/widgets/YPanelGradient.h"

// A gradient panel from dark grey to black with white text, whatever the
// style's colours; bordered, its content keeps 8 pixels from every edge.
//
// Threads: GUI thread only.
class YPanelGradientBlack : public YPanelGradient
{
public:
    YPanelGradientBlack(YControl* parent, const YString& identifier, const YContent& content, bool bordered);
};
