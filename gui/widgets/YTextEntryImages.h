#pragma once

#include "framework/core/YString.h"
#include "framework/values/YContent.h"
#include "gui/drawing/YAlphaMask.h"

// The pictograms built into the text entry widgets, as coverage masks: the
// edit's keyboard button (19 x 11), the on-screen keyboard's return arrow
// (24 x 12) and backspace arrow (20 x 5).
void LoadKeyboardButtonImage(YAlphaMask& mask);
void LoadEnterKeyImage(YAlphaMask& mask);
void LoadBackspaceKeyImage(YAlphaMask& mask);

// A content showing the text (may be empty) with the mask beside it, painted
// in the style's shape colour; the content keeps its own copy of the image.
YContent MakeMaskContent(const YString& text, const YAlphaMask& mask);
