/*
 * Steps the control position, so the wrapped value moves by the square law.
 */
#include "framework/values/YValueScaleSqr.h"

#include <algorithm>
#include <cmath>

bool YValueScaleSqr::Step(int n)
{
    return SetNormalized(std::clamp(GetNormalized() + n * 0.001, 0.0, 1.0));
}

double YValueScaleSqr::Inverse(double x) const noexcept
{
    return std::sqrt(x);
}
