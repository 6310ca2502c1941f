#pragma once

#include "gui/drawing/YPen.h"
#include "gui/drawing/YRect.h"

// Cuts a segment to a rectangle before a line is rasterised (outcode
// clipping: ends sorted by x, then the vertical edges, then the horizontal
// ones). True: the part inside runs from the new p to the new q, with
// p.x <= q.x, both inside. False: nothing is inside, or the rectangle is
// empty; the points are then of no further use. Any thread.

// Integer form: an inclusive rectangle (one column wide still holds a
// segment); products are formed in 64 bits, divisions truncate toward zero.
bool ClipIntLineToRect(const YRect& rect, YPoint& p, YPoint& q) noexcept;

// Floating form: a rectangle without width or height (right <= left + 1e-20
// or bottom <= top + 1e-20) holds nothing.
bool ClipLineToRect(const YRectT<double>& rect, YPointF& p, YPointF& q) noexcept;
