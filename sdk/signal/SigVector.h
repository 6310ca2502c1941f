#pragma once

#include <cstdint>

// Block primitives on float samples, four samples to an SSE2 register. Each
// element gets the same single operation as the plain loop, so results are
// the same to the bit whatever the count and alignment. Counts of 0 or less
// do nothing. Unless a function says otherwise, source and destination may be
// the same array but must not overlap otherwise. Any thread; no allocation,
// no locks.
namespace sig
{
void Copy(const float* source, float* destination, int32_t count) noexcept;
// Overlap-safe copy.
void Move(const float* source, float* destination, int32_t count) noexcept;
void Zero(float* destination, int32_t count) noexcept;
void Set(float value, float* destination, int32_t count) noexcept;
// destination[i] = source[i] as float (rounded to nearest for large integers)
void Convert(const int16_t* source, float* destination, int32_t count) noexcept;
void Convert(const int32_t* source, float* destination, int32_t count) noexcept;

// data[i] += value
void AddConstantInPlace(float value, float* data, int32_t count) noexcept;
// destination[i] = source[i] + value
void AddConstant(const float* source, float value, float* destination, int32_t count) noexcept;
// data[i] *= value
void MultiplyConstantInPlace(float value, float* data, int32_t count) noexcept;
// destination[i] = a[i] + b[i]
void Add(const float* a, const float* b, float* destination, int32_t count) noexcept;
// data[i] += source[i]
void AddInPlace(const float* source, float* data, int32_t count) noexcept;
// destination[i] = a[i] − b[i]
void Subtract(const float* a, const float* b, float* destination, int32_t count) noexcept;
// data[i] -= source[i]
void SubtractInPlace(const float* source, float* data, int32_t count) noexcept;
// data[i] *= source[i]
void MultiplyInPlace(const float* source, float* data, int32_t count) noexcept;
// destination[i] = a[i] * b[i]
void Multiply(const float* a, const float* b, float* destination, int32_t count) noexcept;

// Replaces every NaN and infinite value by 0; true when there was one.
// Scans without branching, so a clean block costs one pass.
bool ZeroNonFinite(float* data, int32_t count) noexcept;

// Σ a[i]·b[i], accumulated in double.
float DotProduct(const float* a, const float* b, int32_t count) noexcept;
// Largest value and the index of its first occurrence; NaNs are skipped.
// -FLT_MAX and index -1 when no value is a number.
float Max(const float* data, int32_t count) noexcept;
int32_t MaxIndex(const float* data, int32_t count, float* maximum = nullptr) noexcept;
} // namespace sig
