/*
 * Checks that the requests made for each audio block allocate no memory, by counting allocations
 * while four blocks run through update, processing, queries and parameter sync.
 */
#include <gtest/gtest.h>

#include "plugin/core/YPluginArguments.h"
#include "tests/plugin/core/TestEffect.h"
#include "tests/support/AllocationCounter.h"

TEST(YPluginProcessingAllocation, PerBlockRequestsAllocateNothing)
{
    TestEffect effect;
    const double rate = 48000.0;
    const YPluginRequest setup(YPluginArguments::InitProcessing{2, &rate});
    ASSERT_EQ(effect.Dispatch(YPluginRequestCode::InitProcessing, setup), 7);

    float left[64] = {};
    float right[64] = {};
    const float* inputs[2] = {left, right};
    float* outputs[2] = {left, right};

    // Created after the setup, which may allocate freely; only the loop is measured.
    AllocationCounter counter;
    for (int block = 0; block < 4; ++block)
    {
        // Without a fresh request there would be no pending update to run.
        effect.GetInfo().RequestUpdate();
        effect.RunPendingUpdate();
        const YPluginRequest request(YPluginArguments::Process{nullptr, inputs, outputs, 64});
        effect.Dispatch(YPluginRequestCode::Process, request);
        const YPluginRequest query;
        effect.Dispatch(YPluginRequestCode::GetLatency, query);
        effect.Dispatch(YPluginRequestCode::GetTailSize, query);
        effect.Dispatch(YPluginRequestCode::ProcessUpdate, query);
        effect.SyncParameterValues();
    }
    EXPECT_EQ(counter.GetCount(), 0);
    // Proves that the blocks were really processed, since requests that did nothing would also
    // allocate nothing.
    EXPECT_EQ(effect.processedBlocks, 4);
}
