#include "sdk/signal/SigImage.h"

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
    uint32_t pixel;
    std::memcpy(&pixel, value, 4);
    for (int32_t y = 0; y < height; ++y)
    {
        uint8_t* row = destination + ptrdiff_t(y) * destinationStep;
        for (int32_t x = 0; x < width; ++x)
            std::memcpy(row + size_t(x) * 4, &pixel, 4);
    }
}
} // namespace sig
