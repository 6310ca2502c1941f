#pragma once

#include "gui/widgets/YStatic.h"

// A static text that wraps: its content never carries the single-line bit,
// it stretches in both directions, and the style's capitals do not apply to
// it.
//
// Threads: GUI thread only.
class YStaticMultiLine : public YStatic
{
public:
    // The text flags lose the single-line bit (16).
    YStaticMultiLine(YControl* parent, const YString& identifier, const YString& text, uint8_t textFlags);
};
