// The phase scope in the widener's editor: created through the installed
// factory, fed while the editor is open, repainted after processing.
#include <vector>

#include <gtest/gtest.h>

#include "framework/dsp/YPhaseScopeFeed.h"
#include "tests/effect/EffectRig.h"
#include "tests/support/YStringPrinting.h"

namespace
{
class FakeScope final : public YPhaseScopeFeed
{
public:
    void AddStereoBlock(const float* left, const float* right, int32_t count) noexcept override
    {
        fedLeft.assign(left, left + count);
        fedRight.assign(right, right + count);
        ++blocks;
    }
    void Invalidate() override { ++repaints; }

    std::vector<float> fedLeft, fedRight;
    int blocks = 0;
    int repaints = 0;
};

FakeScope g_scope;
YPhaseScopePlacement g_placement;

YPhaseScopeFeed* CreateFakeScope(const YPhaseScopePlacement& placement)
{
    g_placement = placement;
    return &g_scope;
}

class SolvimbraEditor : public testing::Test
{
protected:
    void SetUp() override
    {
        previous_ = SetPhaseScopeFactory(&CreateFakeScope);
        g_scope = FakeScope();
    }
    void TearDown() override { SetPhaseScopeFactory(previous_); }

private:
    YPhaseScopeFactory previous_ = nullptr;
};

TEST_F(SolvimbraEditor, ScopeIsPlacedInTheAreaAndFedTheFirstPair)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    effect->SetUpProcessing(3, 48000.0);
    YPluginEditorPair pair;
    pair.area = reinterpret_cast<YControl*>(&pair); // any control; the fake never touches it
    effect->CreateGUI(pair);
    EXPECT_EQ(g_placement.area, pair.area);
    EXPECT_EQ(g_placement.name, "scope");
    EXPECT_EQ(g_placement.option, 257);
    EXPECT_EQ(g_placement.border, 4);
    EXPECT_EQ(g_placement.help, "<name>Phase scope</name> shows current phase distribution. Ideal recording is "
                                "represented by not too thick but not too thin vertical ellipse.");

    StereoBlock block(3, 32);
    block.FillNoise(3);
    ProcessInPlace(*effect, block);
    EXPECT_EQ(g_scope.blocks, 1);
    EXPECT_EQ(g_scope.fedLeft, block[0]);
    EXPECT_EQ(g_scope.fedRight, block[1]);
    Send(*effect, YPluginRequestCode::ProcessUpdate);
    EXPECT_EQ(g_scope.repaints, 1);

    effect->GetInfo().ownHostContext.SetEditorOpen(false);
    ProcessInPlace(*effect, block);
    EXPECT_EQ(g_scope.blocks, 1) << "not fed while the editor is closed";

    effect->GetInfo().ownHostContext.SetEditorOpen(true);
    effect->DestroyGUI(pair);
    ProcessInPlace(*effect, block);
    Send(*effect, YPluginRequestCode::ProcessUpdate);
    EXPECT_EQ(g_scope.blocks, 1);
    EXPECT_EQ(g_scope.repaints, 1);
}

TEST_F(SolvimbraEditor, WithoutAScopeFactoryTheEditorShowsNone)
{
    SetPhaseScopeFactory(nullptr);
    std::unique_ptr<Effect> effect = CreateEffect();
    effect->SetUpProcessing(2, 48000.0);
    YPluginEditorPair pair;
    effect->CreateGUI(pair);
    StereoBlock block(2, 16);
    ProcessInPlace(*effect, block);
    Send(*effect, YPluginRequestCode::ProcessUpdate);
    EXPECT_EQ(g_scope.blocks, 0);
    EXPECT_EQ(g_scope.repaints, 0);
}
} // namespace
