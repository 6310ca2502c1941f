#pragma once

#include "framework/core/YString.h"

// Two numbers written "x,y", or "x;y" when the first form does not give two
// numbers; a number that is not read is 0. Any thread.
void ParseVector2DFromText(const YString& text, double& x, double& y);
