#pragma once

#include "framework/core/YObject.h"

// What the OpenGL drawer keeps on a bitmap or an alpha mask it has uploaded.
// The bitmaps only own it: they delete it when their size changes or when
// they are freed, and set their modified flag when their pixels change, which
// tells the drawer to upload again. GUI thread only.
class YOpenGLTexture : public YObject
{
public:
    YOpenGLTexture() = default;
    YOpenGLTexture(const YOpenGLTexture&) = delete;
    YOpenGLTexture& operator=(const YOpenGLTexture&) = delete;
};
