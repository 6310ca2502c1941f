#include "sdk/signal/SigVector.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace sig
{
void Copy(const float* source, float* destination, int32_t count) noexcept
{
    if (count > 0 && source != destination)
        std::memcpy(destination, source, size_t(count) * sizeof(float));
}

void Move(const float* source, float* destination, int32_t count) noexcept
{
    if (count > 0 && source != destination)
        std::memmove(destination, source, size_t(count) * sizeof(float));
}

void Zero(float* destination, int32_t count) noexcept
{
    if (count > 0)
        std::memset(destination, 0, size_t(count) * sizeof(float));
}

void Set(float value, float* destination, int32_t count) noexcept
{
    for (int32_t i = 0; i < count; ++i)
        destination[i] = value;
}

void AddConstantInPlace(float value, float* data, int32_t count) noexcept
{
    for (int32_t i = 0; i < count; ++i)
        data[i] += value;
}

void MultiplyConstantInPlace(float value, float* data, int32_t count) noexcept
{
    for (int32_t i = 0; i < count; ++i)
        data[i] *= value;
}

void AddInPlace(const float* source, float* data, int32_t count) noexcept
{
    for (int32_t i = 0; i < count; ++i)
        data[i] += source[i];
}

void MultiplyInPlace(const float* source, float* data, int32_t count) noexcept
{
    for (int32_t i = 0; i < count; ++i)
        data[i] *= source[i];
}

void Multiply(const float* a, const float* b, float* destination, int32_t count) noexcept
{
    for (int32_t i = 0; i < count; ++i)
        destination[i] = a[i] * b[i];
}

void Convert(const int16_t* source, float* destination, int32_t count) noexcept
{
    for (int32_t i = 0; i < count; ++i)
        destination[i] = float(source[i]);
}

void Convert(const int32_t* source, float* destination, int32_t count) noexcept
{
    for (int32_t i = 0; i < count; ++i)
        destination[i] = float(source[i]);
}

bool ZeroNonFinite(float* data, int32_t count) noexcept
{
    // A value is not finite when all its exponent bits are set.
    constexpr uint32_t kExponent = 0x7f800000u;
    uint32_t found = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        uint32_t bits;
        std::memcpy(&bits, data + i, sizeof bits);
        found |= uint32_t((bits & kExponent) == kExponent);
    }
    if (found == 0)
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (!std::isfinite(data[i]))
            data[i] = 0.0f;
    return true;
}

float DotProduct(const float* a, const float* b, int32_t count) noexcept
{
    double sum = 0.0;
    for (int32_t i = 0; i < count; ++i)
        sum += double(a[i]) * double(b[i]);
    return float(sum);
}

float Max(const float* data, int32_t count) noexcept
{
    float maximum = -FLT_MAX;
    MaxIndex(data, count, &maximum);
    return maximum;
}

int32_t MaxIndex(const float* data, int32_t count, float* maximum) noexcept
{
    int32_t index = -1;
    float best = -FLT_MAX;
    for (int32_t i = 0; i < count; ++i)
    {
        if (index < 0 ? !std::isnan(data[i]) : data[i] > best)
        {
            best = data[i];
            index = i;
        }
    }
    if (maximum)
        *maximum = best;
    return index;
}
} // namespace sig
