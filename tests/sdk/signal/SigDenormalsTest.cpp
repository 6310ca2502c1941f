#include "sdk/signal/SigDenormals.h"

#include <cfenv>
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
// Blocks run flushing and rounding to nearest whatever the thread had, and
// give the thread its own modes back; a scope inside another changes nothing.
TEST(Denormals, ProcessingScopeSetsItsModesAndRestoresTheThreads)
{
    volatile float third = 1.0f;
    third = third / 3.0f; // rounded up to nearest, down towards zero
    const uint32_t before = sig::GetFloatingPointControl();
    for (const int rounding : {FE_TOWARDZERO, FE_DOWNWARD})
    {
        ASSERT_EQ(std::fesetround(rounding), 0);
        const uint32_t thread = sig::GetFloatingPointControl();
        volatile float one = 1.0f;
        ASSERT_NE(one / 3.0f, third) << "the thread rounds as before";
        {
            sig::ScopedProcessingControl block;
            EXPECT_TRUE(sig::IsFlushingDenormalsToZero());
            EXPECT_EQ(one / 3.0f, third);
            {
                sig::ScopedProcessingControl inner;
            }
            EXPECT_EQ(one / 3.0f, third);
        }
        EXPECT_EQ(sig::GetFloatingPointControl(), thread);
    }
    sig::SetFloatingPointControl(before);
}
} // namespace
