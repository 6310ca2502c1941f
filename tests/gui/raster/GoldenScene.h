#pragma once

// The drawers' golden scene: a 256 x 256 picture that uses every colour
// operation and every primitive of the drawer interface. The software
// drawer's image is committed (tests/data/golden/raster-scene.png); the
// OpenGL drawer is compared with the software drawer on the same scene.
#include <cstdint>

#include "gui/drawing/YAlphaMask.h"
#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YDrawer.h"
#include "gui/drawing/YFont.h"

// The whole scene, over whatever the drawer holds (it paints every pixel).
void DrawGoldenScene(YDrawer& drawer);

// The scene's pieces, for drawers compared part by part.
YBitmap GoldenSourcePicture();
void MakeGoldenRingMask(YAlphaMask& mask);
// The colour of the scene's column k (1 to 16), drawn with operation k.
YColor GoldenColumnColor(int32_t k);
// Masks, text and blits of every operation, one column of 16 pixels per
// operation: masks at rows 55 to 66, text 68 to 79, BitBlt 82 to 87, PatBlt
// 90 to 99, StretchBlt 102 to 115, StretchBltH 132 to 141, StretchBltV 144
// to 153.
void DrawGoldenTexturedColumns(YDrawer& drawer, YFont& font, YAlphaMask& mask, const YBitmap& source);
