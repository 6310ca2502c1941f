/*
 * Keeps size and clip rectangle in step, and drops the texture when the size goes.
 */
#include "gui/drawing/YBaseBitmap.h"

void YBaseBitmap::ForgetSize() noexcept
{
    texture_.reset();
    StoreSize(0, 0);
}

void YBaseBitmap::StoreSize(int32_t width, int32_t height) noexcept
{
    width_ = width;
    height_ = height;
    ResetClipRect();
}
