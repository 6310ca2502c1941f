#include <gtest/gtest.h>

#include "tests/plugin/core/TestEffect.h"
#include "tests/support/AllocationCounter.h"

TEST(YPluginProcessingAllocation, PerBlockRequestsAllocateNothing)
{
    TestEffect effect;
    const double rate = 48000.0;
    YPluginRequest setup;
    setup.SetValue(0, 2);
    setup.SetPointer(1, &rate);
    ASSERT_EQ(effect.Dispatch(YPluginRequestCode::InitProcessing, &setup), 7);

    float left[64] = {};
    float right[64] = {};
    const float* inputs[2] = {left, right};
    float* outputs[2] = {left, right};

    AllocationCounter counter;
    for (int block = 0; block < 4; ++block)
    {
        effect.GetInfo().flagsB |= YPluginInfoFlagsB::UpdatePending;
        effect.RunPendingUpdate();
        YPluginRequest request;
        request.SetPointer(1, inputs);
        request.SetPointer(2, outputs);
        request.SetValue(3, 64);
        effect.Dispatch(YPluginRequestCode::Process, &request);
        YPluginRequest query;
        effect.Dispatch(YPluginRequestCode::GetLatency, &query);
        effect.Dispatch(YPluginRequestCode::GetTailSize, &query);
        effect.Dispatch(YPluginRequestCode::ProcessUpdate, &query);
        effect.SyncParameterValues();
    }
    EXPECT_EQ(counter.GetCount(), 0);
    EXPECT_EQ(effect.processedBlocks, 4);
}
