#include "sdk/signal/SigDenormals.h"

#include <cfloat>

#include <gtest/gtest.h>

namespace
{
float Halve(float value)
{
    volatile float held = value;
    return held * 0.5f;
}

TEST(Denormals, ScopeFlushesAndRestores)
{
    ASSERT_FALSE(sig::IsFlushingDenormalsToZero());
    EXPECT_NE(Halve(FLT_MIN), 0.0f); // a denormal result without flushing
    {
        sig::ScopedFlushDenormals flush;
        EXPECT_TRUE(sig::IsFlushingDenormalsToZero());
        EXPECT_EQ(Halve(FLT_MIN), 0.0f);
        volatile float denormal = FLT_MIN;
        sig::SetFlushDenormalsToZero(false);
        denormal = Halve(denormal);
        sig::SetFlushDenormalsToZero(true);
        EXPECT_EQ(denormal * 1.0f, 0.0f); // denormal inputs count as zero
    }
    EXPECT_FALSE(sig::IsFlushingDenormalsToZero());
}
} // namespace
