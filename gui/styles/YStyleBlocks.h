#pragma once

#include "framework/core/YString.h"

class YAlphaMask;
class YBitmap;
class YResourcePackage;

// Reading the images and masks a style package holds as named blocks. GUI
// thread only (package streams have a position).
namespace YStyleBlocks
{
// The block read as TGA, else as JPEG (whose error passes on); a missing
// block gives one transparent pixel.
void LoadBitmap(YResourcePackage& package, const YString& id, YBitmap& bitmap);
// The block read as an alpha mask; a missing block frees the mask, an
// unreadable one leaves it as far as it was read.
void LoadMask(YResourcePackage& package, const YString& id, YAlphaMask& mask);
} // namespace YStyleBlocks
