/*
 * Sends blocks of left and right samples into the phase scope and checks which cells light, how
 * bright they get and how they fade. The first tests call ProcessBlock on a bare accumulation,
 * where the count argument says how many sample pairs hit. The later ones feed the control through
 * ProcessStereo, and UpdateBitmap then turns the cells into the picture and the ellipse. Tests
 * that render call Show before they make their scopes.
 */
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "framework/dsp/YPhaseScopeAccumulation.h"
#include "gui/meters/YAudioPhaseScope.h"
#include "tests/gui/control/ControlWindowTestSupport.h"

namespace
{
// An odd size gives the grid a true centre cell, 128, with 128 cells on each side.
constexpr int32_t kScopeSize = 257;
constexpr int32_t kScopeCentre = kScopeSize / 2;

// Silent until a test writes samples. A pair of zeros is still a hit on the centre cell, so a test
// that wants only the fade passes a count of 0.
struct ScopeBlock
{
    std::vector<float> left = std::vector<float>(YPhaseScopeAccumulation::kBlockLength, 0.0f);
    std::vector<float> right = std::vector<float>(YPhaseScopeAccumulation::kBlockLength, 0.0f);
};

// A sine over the block on the channels with the given gains.
ScopeBlock ScopeSine(float leftGain, float rightGain, double amplitude = 0.5)
{
    ScopeBlock block;
    for (size_t i = 0; i < block.left.size(); ++i)
    {
        // A period is 64 samples, so the full amplitude is reached at sample 16.
        const float s = float(amplitude * std::sin(2.0 * std::numbers::pi * double(i) / 64.0));
        block.left[i] = leftGain * s;
        block.right[i] = rightGain * s;
    }
    return block;
}

// The threshold of 0.01 lies below the faintest single hit, 0.02 at full attack, so one hit is
// enough to count a cell. The condition is a plain function pointer, so a lambda passed here
// cannot capture.
int32_t LitCells(const YPhaseScopeAccumulation& scope, bool (*where)(int32_t x, int32_t y))
{
    int32_t count = 0;
    for (int32_t y = 0; y < scope.GetSize(); ++y)
        for (int32_t x = 0; x < scope.GetSize(); ++x)
            if (scope.GetCell(x, y) > 0.01f && where(x, y))
                ++count;
    return count;
}

TEST(PhaseScope, AttackSetsTheLightOfAHitAndCellsStopAtOne)
{
    // The light of a hit falls linearly from 0.4 at attack 0 to 0.02 at attack 1, which puts 0.5
    // at 0.21.
    const struct
    {
        double attack;
        float hit;
    } cases[] = {{1.0, 0.02f}, {0.0, 0.4f}, {0.5, 0.21f}};
    for (const auto& c : cases)
    {
        YPhaseScopeAccumulation scope(kScopeSize);
        scope.SetAttack(c.attack);
        ScopeBlock block;
        block.left[0] = 0.5f; // one hit off the centre, the rest at the centre
        scope.ProcessBlock(block.left.data(), block.right.data(), 1);
        // The largest sample of a block is scaled to 0.9 of the half size: 128 × 0.9 = 115.2, cut
        // to 115. A positive left sample goes up and left, here to cell (13, 13).
        EXPECT_NEAR(scope.GetCell(kScopeCentre - 115, kScopeCentre - 115), c.hit, 1e-6) << c.attack;
        // At 0.02 a hit the centre needs at least 50 hits to fill, and the further ones must leave
        // it at exactly 1.
        scope.ProcessBlock(block.left.data(), block.right.data(), YPhaseScopeAccumulation::kBlockLength);
        EXPECT_EQ(scope.GetCell(kScopeCentre, kScopeCentre), 1.0f) << c.attack;
    }
}

TEST(PhaseScope, NonFiniteSamplesLightNothingAndKeepTheScale)
{
    YPhaseScopeAccumulation scope(kScopeSize);
    scope.SetAttack(0.0);
    ScopeBlock block;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The assignments shrink both vectors to six samples, which is why 6 is passed as the count
    // below. Only the last two pairs are finite on both sides.
    block.left = {nan, inf, -inf, 0.0f, 0.5f, 1e30f};
    block.right = {0.0f, 0.0f, 0.0f, nan, 0.0f, -1e30f};
    scope.ProcessBlock(block.left.data(), block.right.data(), 6);
    // Only the finite pairs hit; 1e30 against −1e30 sets the scale, so 0.5 lands near the centre.
    float total = 0.0f;
    for (int32_t y = 0; y < kScopeSize; ++y)
        for (int32_t x = 0; x < kScopeSize; ++x)
            total += scope.GetCell(x, y);
    // Two hits of 0.4 each, the light at attack 0; a hit from a damaged pair would raise the sum.
    EXPECT_NEAR(total, 0.8f, 1e-4);
    EXPECT_NEAR(scope.GetCell(kScopeCentre, kScopeCentre), 0.4f, 1e-6);
    // Opposite samples have no common part, so this pair stays on the centre row, 115 cells to the
    // left.
    EXPECT_NEAR(scope.GetCell(kScopeCentre - int32_t(kScopeCentre * 0.9), kScopeCentre), 0.4f, 1e-6);

    // Fed through the block cutter as well: no crash, no NaN cell.
    std::vector<float> noise(5000, nan);
    // The right channel is null, so this also runs the case of a missing channel.
    scope.AddSamples(noise.data(), nullptr, int32_t(noise.size()));
    for (int32_t y = 0; y < kScopeSize; ++y)
        for (int32_t x = 0; x < kScopeSize; ++x)
            ASSERT_TRUE(std::isfinite(scope.GetCell(x, y)));
}

// A left-only signal runs along the falling diagonal x = y, a right-only one along x + y = 256,
// and equal channels stay in the centre column.
TEST(PhaseScope, ChannelsDrawAlongTheirLines)
{
    const struct
    {
        const char* what;
        float left, right;
        bool (*onLine)(int32_t x, int32_t y);
    } cases[] = {
        {"left", 1.0f, 0.0f, [](int32_t x, int32_t y) { return x == y; }},
        {"right", 0.0f, 1.0f, [](int32_t x, int32_t y) { return x + y == kScopeSize - 1; }},
        {"mono", 1.0f, 1.0f, [](int32_t x, int32_t) { return x == kScopeCentre; }},
    };
    for (const auto& c : cases)
    {
        YPhaseScopeAccumulation scope(kScopeSize);
        const ScopeBlock block = ScopeSine(c.left, c.right);
        scope.ProcessBlock(block.left.data(), block.right.data(), YPhaseScopeAccumulation::kBlockLength);
        const int32_t all = LitCells(scope, [](int32_t, int32_t) { return true; });
        // Without this floor, a cloud of the centre cell alone would meet the one-third check
        // below, since that cell lies on all three lines.
        EXPECT_GT(all, 20) << c.what;
        // Within a pixel of the line (truncation moves odd cells by one).
        EXPECT_GT(LitCells(scope, c.onLine), all / 3) << c.what;
    }
}

TEST(PhaseScope, ReleaseFadesTheCloud)
{
    for (const double release : {0.0, 1.0})
    {
        YPhaseScopeAccumulation scope(kScopeSize);
        scope.SetAttack(0.0);
        scope.SetRelease(release);
        ScopeBlock block;
        block.left[0] = 0.5f;
        scope.ProcessBlock(block.left.data(), block.right.data(), 1);
        ScopeBlock silence;
        // A count of 0 applies the fade of one block without adding hits.
        scope.ProcessBlock(silence.left.data(), silence.right.data(), 0);
        // Release 1 keeps the light in full, while release 0 leaves nine tenths of it for each
        // block: 0.4 × 0.9 = 0.36.
        const float expected = release == 1.0 ? 0.4f : 0.36f;
        EXPECT_NEAR(scope.GetCell(kScopeCentre - 115, kScopeCentre - 115), expected, 1e-6) << release;
    }
}

TEST(PhaseScope, AQuietBlockIsScaledAsIfItsPeakWere0001)
{
    YPhaseScopeAccumulation scope(kScopeSize);
    ScopeBlock block;
    block.left[0] = 0.0001f; // side −0.0001: 128 × 0.9 / 0.001 × −0.0001 = −11.52
    scope.ProcessBlock(block.left.data(), block.right.data(), 1);
    // The offset −11.52 is truncated toward zero to −11. Scaled by its own peak, the sample would
    // have landed 115 cells out instead.
    EXPECT_GT(scope.GetCell(kScopeCentre - 11, kScopeCentre - 11), 0.0f);
}

// GoogleTest wants one fixture class for a suite, so the tests that need a window and root_ have a
// suite apart from the plain PhaseScope tests.
class PhaseScopeControl : public ControlWindowTest
{
};

TEST_F(PhaseScopeControl, TheBitmapShowsTheCloudAndTheEllipseFollowsIt)
{
    Show();
    YAudioPhaseScope& scope = root_->Make<YAudioPhaseScope>("scope", kScopeSize);
    for (int i = 0; i < 4; ++i)
    {
        const ScopeBlock block = ScopeSine(1.0f, 0.0f);
        scope.ProcessStereo(block.left.data(), block.right.data(), YPhaseScopeAccumulation::kBlockLength);
    }
    ASSERT_TRUE(scope.UpdateBitmap());
    ASSERT_EQ(scope.GetBitmap().GetWidth(), kScopeSize);
    const YAudioPhaseScope::Ellipse& ellipse = scope.GetEllipse();
    EXPECT_NEAR(ellipse.centreX, kScopeCentre, 2.0);
    EXPECT_NEAR(ellipse.centreY, kScopeCentre, 2.0);
    // The long axis along the top-left to bottom-right diagonal.
    EXPECT_NEAR(std::fabs(std::tan(ellipse.angle)), 1.0, 0.05);
    EXPECT_GT(ellipse.spreadAlong, ellipse.spreadAcross);

    // Blocks without hits fade the cloud until no cell reaches 0.1: everything
    // collapses onto the corner. (Silent samples would keep lighting the centre.)
    scope.GetAccumulation().SetRelease(0.0);
    ScopeBlock silence;
    // At nine tenths a block, 40 blocks leave 0.9^40 = 0.015 of the light, so even a full cell
    // ends well below 0.1.
    for (int i = 0; i < 40; ++i)
        scope.GetAccumulation().ProcessBlock(silence.left.data(), silence.right.data(), 0);
    scope.UpdateBitmap();
    EXPECT_EQ(scope.GetEllipse().centreX, 0.0);
    EXPECT_EQ(scope.GetEllipse().centreY, 0.0);
}

// The sizes are compared first, so the loops never read outside the second bitmap.
bool SamePixels(const YBitmap& a, const YBitmap& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (int32_t y = 0; y < a.GetHeight(); ++y)
        for (int32_t x = 0; x < a.GetWidth(); ++x)
            if (!(a.GetPixel(x, y) == b.GetPixel(x, y)))
                return false;
    return true;
}

// The picture is rendered again only after blocks changed the cells (or it
// was dropped), and then it is the picture a fresh scope renders from them.
TEST_F(PhaseScopeControl, ThePictureIsKeptUntilBlocksChangeIt)
{
    Show();
    YAudioPhaseScope& scope = root_->Make<YAudioPhaseScope>("scope", kScopeSize);
    YAudioPhaseScope& fresh = root_->Make<YAudioPhaseScope>("fresh", kScopeSize);
    const auto feed = [](YAudioPhaseScope& into, const ScopeBlock& block)
    { into.ProcessStereo(block.left.data(), block.right.data(), YPhaseScopeAccumulation::kBlockLength); };

    EXPECT_TRUE(scope.UpdateBitmap()) << "the first render";
    EXPECT_FALSE(scope.UpdateBitmap()) << "no blocks since";

    const ScopeBlock left = ScopeSine(1.0f, 0.0f);
    const ScopeBlock right = ScopeSine(0.0f, 1.0f, 0.3);
    feed(scope, left);
    ASSERT_TRUE(scope.UpdateBitmap()) << "a block changed the cells";
    // Held by value, to compare with the scope's bitmap after it has rendered again.
    const YBitmap first = scope.GetBitmap();
    EXPECT_FALSE(scope.UpdateBitmap());
    EXPECT_TRUE(SamePixels(scope.GetBitmap(), first)) << "the kept picture";

    feed(scope, right);
    // The fresh scope gets the same blocks in the same order, as each block also fades the ones
    // before it, but renders only once. Equal pictures show that the render in between left no
    // trace.
    feed(fresh, left);
    feed(fresh, right);
    ASSERT_TRUE(scope.UpdateBitmap());
    ASSERT_TRUE(fresh.UpdateBitmap());
    EXPECT_TRUE(SamePixels(scope.GetBitmap(), fresh.GetBitmap()));
    // Rules out that the two pictures agree only because nothing was redrawn.
    EXPECT_FALSE(SamePixels(scope.GetBitmap(), first));

    // Drops the picture while the cells stay as they are, so the next render must give the same
    // pixels.
    scope.Repaint();
    EXPECT_TRUE(scope.UpdateBitmap()) << "a dropped picture renders again";
    EXPECT_TRUE(SamePixels(scope.GetBitmap(), fresh.GetBitmap()));
}
} // namespace

namespace
{
TEST_F(PhaseScopeControl, TheFactoryPlacesTheScopeAsItsAreasClient)
{
    YPhaseScopePlacement placement;
    // A placement without an area yields null instead of a scope with no parent.
    EXPECT_EQ(CreatePhaseScope(placement), nullptr);
    placement.area = root_.get();
    placement.name = "scope";
    placement.option = 257;
    placement.border = 4;
    placement.help = "Phase scope";
    YPhaseScopeFeed* feed = CreatePhaseScope(placement);
    ASSERT_NE(feed, nullptr);
    // The factory hands back only the feed interface, so the cast is needed to reach the control
    // behind it.
    auto* scope = dynamic_cast<YAudioPhaseScope*>(feed);
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(scope->GetParent(), root_.get());
    EXPECT_EQ(scope->GetIdentifier(), YString("scope"));
    EXPECT_EQ(scope->GetScopeSize(), 257);
    EXPECT_EQ(scope->GetLayoutBorder(), (YPoint{4, 4}));
    int32_t width = 0;
    int32_t height = 0;
    // The minimal size must be square and at least the scope size; it may be larger.
    scope->GetMinimalSize(width, height);
    EXPECT_EQ(width, height);
    EXPECT_GE(width, 257);
}
} // namespace
