#include "sdk/signal/SigImage.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace sig
{
void ImageCopy4(const uint8_t* source, int32_t sourceStep, uint8_t* destination, int32_t destinationStep, int32_t width,
                int32_t height) noexcept
{
    if (width <= 0 || height <= 0)
        return;
    const size_t rowBytes = size_t(width) * 4;
    if (size_t(sourceStep) == rowBytes && size_t(destinationStep) == rowBytes)
    {
        std::memcpy(destination, source, rowBytes * size_t(height));
        return;
    }
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(destination + ptrdiff_t(y) * destinationStep, source + ptrdiff_t(y) * sourceStep, rowBytes);
}

void ImageSet4(const uint8_t value[4], uint8_t* destination, int32_t destinationStep, int32_t width,
               int32_t height) noexcept
{
    if (width <= 0 || height <= 0)
        return;
    // The first row grows by copies of itself and the other rows copy it:
    // block copies run at memory speed where a store per pixel does not.
    const size_t rowBytes = size_t(width) * 4;
    std::memcpy(destination, value, 4);
    for (size_t filled = 4; filled < rowBytes;)
    {
        const size_t step = std::min(filled, rowBytes - filled);
        std::memcpy(destination + filled, destination, step);
        filled += step;
    }
    for (int32_t y = 1; y < height; ++y)
        std::memcpy(destination + ptrdiff_t(y) * destinationStep, destination, rowBytes);
}
} // namespace sig
