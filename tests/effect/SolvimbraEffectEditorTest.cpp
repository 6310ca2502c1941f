// The phase scope in the widener's editor: the one the editor pair brings,
// fed while the editor is open, repainted after processing.
#include <vector>

#include <gtest/gtest.h>

#include "framework/dsp/YPhaseScopeFeed.h"
#include "tests/effect/EffectRig.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Stands in for the pair's scope, with separate counts for feeding and repainting, so a test can
// tell which of the two an action caused.
class FakeScope final : public YPhaseScopeFeed
{
public:
    void AddStereoBlock(const float* left, const float* right, int32_t count) noexcept override
    {
        // Copied because the test compares the samples after the call; each block replaces the
        // previous one.
        fedLeft.assign(left, left + count);
        fedRight.assign(right, right + count);
        ++blocks;
    }
    void Invalidate() override { ++repaints; }

    std::vector<float> fedLeft, fedRight;
    int blocks = 0;
    int repaints = 0;
};

class SolvimbraEditor : public testing::Test
{
protected:
    FakeScope scope_;
};

TEST_F(SolvimbraEditor, TheScopeOfThePairIsFedAndRepainted)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    effect->SetUpProcessing(3, 48000.0);
    YPluginEditorPair pair;
    pair.scope = &scope_;
    effect->CreateGUI(pair);

    StereoBlock block(3, 32);
    block.FillNoise(3);
    ProcessInPlace(*effect, block);
    EXPECT_EQ(scope_.blocks, 1);
    // The block was processed in place and now holds the output: the scope gets the first two of
    // the three channels as they leave the effect.
    EXPECT_EQ(scope_.fedLeft, block[0]);
    EXPECT_EQ(scope_.fedRight, block[1]);
    Send(*effect, YPluginRequestCode::ProcessUpdate);
    EXPECT_EQ(scope_.repaints, 1);

    // Only the editor flag changes here. The pair stays attached, so the flag alone must stop the
    // feed.
    effect->GetInfo().ownHostContext.SetEditorOpen(false);
    ProcessInPlace(*effect, block);
    EXPECT_EQ(scope_.blocks, 1) << "not fed while the editor is closed";

    // Reopened first, so that the unchanged counts below are due to DestroyGUI and not to the
    // closed flag.
    effect->GetInfo().ownHostContext.SetEditorOpen(true);
    effect->DestroyGUI(pair);
    ProcessInPlace(*effect, block);
    Send(*effect, YPluginRequestCode::ProcessUpdate);
    EXPECT_EQ(scope_.blocks, 1);
    EXPECT_EQ(scope_.repaints, 1);
}

TEST_F(SolvimbraEditor, AnEditorWithoutAScopeFeedsNone)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    effect->SetUpProcessing(2, 48000.0);
    YPluginEditorPair pair;
    effect->CreateGUI(pair);
    StereoBlock block(2, 16);
    ProcessInPlace(*effect, block);
    Send(*effect, YPluginRequestCode::ProcessUpdate);
    EXPECT_EQ(scope_.blocks, 0);
    EXPECT_EQ(scope_.repaints, 0);
}
} // namespace
