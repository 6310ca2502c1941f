#include "effect/SolvimbraWidening.h"

#include <algorithm>
#include <cmath>

#include "plugin/core/ParameterMath.h"
#include "sdk/signal/SigVector.h"

void ApplyWidening(float* left, float* right, int32_t count, double widening) noexcept
{
    if (!(std::fabs(widening) >= kParameterEpsilon) || count <= 0)
        return;
    const float kept = float((widening + 2.0) / 2.0);
    const float crossed = float(-widening / 2.0);
    constexpr int32_t kPiece = 256;
    float newLeft[kPiece];
    for (int32_t first = 0; first < count; first += kPiece)
    {
        const int32_t piece = std::min(kPiece, count - first);
        float* l = left + first;
        float* r = right + first;
        for (int32_t i = 0; i < piece; ++i)
            newLeft[i] = kept * l[i] + crossed * r[i];
        for (int32_t i = 0; i < piece; ++i)
            r[i] = kept * r[i] + crossed * l[i];
        sig::Copy(newLeft, l, piece);
    }
}
