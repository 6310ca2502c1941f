/*
 * Checks how a layout pass turns the content of a control into its minimal size and its actual
 * size. Each test sets up a small tree under one root, gives the shared style the borders, default
 * sizes or scale factors it needs, and then runs PerformLayout or a related step directly, without
 * showing a window. The expected sizes follow from the child sizes, a spacing of 4 between and
 * beside them, and the limits that flags place on the result. Style, flags and layouts have to be
 * in place before the pass, since the sizes are read straight after it.
 */
#include <gtest/gtest.h>

#include "framework/core/YException.h"
#include "gui/control/YControl.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutSide.h"
#include "tests/gui/control/ControlTestSupport.h"

namespace
{
class LayoutPass : public ::testing::Test
{
protected:
    // The root keeps using the style by address, so style_ is declared first and is destroyed only
    // after root_.
    LayoutPass() { root_.SetStyle(&style_); }

    TestStyle style_;
    YControl root_{nullptr, "Root"};
};

TEST_F(LayoutPass, AnEmptyControlGetsTheDefaultClientSizeAsOuterSize)
{
    style_.border = YSize{2, 3};
    style_.defaultSizes[YControlType::Control] = YSize{40, 30};
    root_.PerformLayout();
    // The default already is the outer size: the border of 2 by 3 is not added to it.
    EXPECT_EQ(root_.GetMinimalSize(), (YSize{40, 30}));
    EXPECT_EQ(root_.GetSize(), (YSize{40, 30}));
}

TEST_F(LayoutPass, AWindowOfFixedControlsTakesExactlyItsMinimalSize)
{
    // Starts far too large to show that a root shrinks to its content and does not merely grow to
    // fit it.
    root_.SetSizeValue(YSize{500, 500});
    YLayout* stack = &root_.MakeLayout<YLayoutVertical>();
    stack->Add(root_.Make<SizedControl>("A", YSize{30, 10}));
    stack->Add(root_.Make<SizedControl>("B", YSize{50, 20}));
    root_.PerformLayout();
    // 50 wide plus the one spacing a client layout counts across; 10 + 4 + 20 high.
    EXPECT_EQ(root_.GetMinimalSize(), (YSize{54, 34}));
    EXPECT_EQ(root_.GetSize(), (YSize{54, 34}));
}

TEST_F(LayoutPass, OnlyAnExactWidthShrinks)
{
    YControl* child = &root_.Make<YControl>("C");
    child->SetSizeValue(YSize{100, 10});
    child->PerformLayout();
    // An empty child has a minimal size of 0, but a pass only raises its size, so 100 by 10 stays.
    EXPECT_EQ(child->GetSize(), (YSize{100, 10}));
    child->EditFlags().exactWidth = true;
    child->PerformLayout();
    // The flag covers the width alone, so that drops to the minimum of 0 while the height keeps
    // its 10.
    EXPECT_EQ(child->GetSize(), (YSize{0, 10}));
}

TEST_F(LayoutPass, MinimalClientSizesAreScaledAndTruncated)
{
    const struct
    {
        double factor;
        // The factor is applied to a width of 100 and the fraction is cut off: 1.333 gives 133.3
        // and so 133.
        int32_t width;
    } cases[] = {{1.005, 100}, {1.5, 150}, {1.333, 133}};
    for (const auto& c : cases)
    {
        style_.resizeX = c.factor;
        root_.SetMinimalClientSize(YSize{100, 0});
        root_.PerformLayout();
        EXPECT_EQ(root_.GetMinimalSize().width, c.width) << c.factor;
    }
}

TEST_F(LayoutPass, MaximalAndKeptMinimalSizesWin)
{
    style_.defaultSizes[YControlType::Control] = YSize{80, 20};
    root_.SetMaximalSize(YSize{50, kNoSizeLimit});
    root_.PerformLayout();
    // The default width of 80 is cut to the maximum of 50, while the height has no limit and keeps
    // its 20.
    EXPECT_EQ(root_.GetMinimalSize(), (YSize{50, 20}));

    YControl* kept = &root_.Make<YControl>("Kept");
    kept->SetMinimalSizeValue(YSize{77, 66});
    // Without this flag the pass would replace the value set above with one computed from the
    // content.
    kept->EditFlags().keepMinimalSize = true;
    kept->PerformLayout();
    EXPECT_EQ(kept->GetMinimalSize(), (YSize{77, 66}));
    // The kept minimum still acts as a floor, so the size grows to meet it.
    EXPECT_EQ(kept->GetSize(), (YSize{77, 66}));
}

TEST_F(LayoutPass, ACollapsedControlWithACaptionShowsItsCaptionHeight)
{
    YControl* panel = &root_.Make<YControl>("Panel");
    panel->SetCaption("Panel", YCaptionType::Normal);
    panel->SetMinimalClientSize(YSize{60, 40});
    panel->EditFlags().collapsed = true;
    panel->PerformLayout();
    // Only the height of the collapsed size counts, here the 16 of a normal caption. Its width of
    // 0 leaves the displayed width at the full 60.
    EXPECT_EQ(panel->GetCollapsedSize(), (YSize{0, 16}));
    EXPECT_EQ(panel->GetDisplayedSize(), (YSize{60, 16}));
}

TEST_F(LayoutPass, TheSpacingOfALoneStripIsDroppedUntilSomethingFillsTheMiddle)
{
    YLayout* top = &root_.MakeLayout<YLayoutTop>();
    top->Add(root_.Make<SizedControl>("Button", YSize{40, 20}));
    root_.PerformLayout();
    // With nothing below the strip there is nothing to keep apart, so the height is the button's
    // 20 alone.
    EXPECT_EQ(root_.GetMinimalSize(), (YSize{40, 20}));

    YControl* client = &root_.Make<SizedControl>("Client", YSize{10, 10});
    root_.SetClientControl(client);
    root_.PerformLayout();
    // Now the spacing counts: 20 + 4 + 10 = 34 high. The width is the larger of 40 and 10.
    EXPECT_EQ(root_.GetMinimalSize(), (YSize{40, 34}));
}

TEST_F(LayoutPass, FreeChildrenWidenTheirParentUnlessHiddenOrOverlaid)
{
    YControl* free = &root_.Make<SizedControl>("Free", YSize{50, 20});
    free->SetPosition(YPoint{10, 10});
    root_.PerformLayout();
    // A child outside any layout counts up to its far corner: 10 + 50 = 60 and 10 + 20 = 30.
    EXPECT_EQ(root_.GetMinimalSize(), (YSize{60, 30}));
    free->EditFlags().visible = false;
    root_.PerformLayout();
    EXPECT_EQ(root_.GetMinimalSize(), (YSize{0, 0}));
    // Made visible again first, so that the next result can only come from the overlay flag.
    free->EditFlags().visible = true;
    free->EditFlags().overlayControl = true;
    root_.PerformLayout();
    EXPECT_EQ(root_.GetMinimalSize(), (YSize{0, 0}));
}

TEST_F(LayoutPass, ImposedAndCaptionedSizes)
{
    style_.border = YSize{3, 3};
    root_.SetCaption("Root", YCaptionType::Large);
    YControl* imposing = &root_.Make<SizedControl>("Imposing", YSize{90, 70});
    imposing->EditFlags().imposesMinimalSize = true;
    // Being an overlay, the child would not count towards the size at all, so the floor of 90 by
    // 70 can come only from imposesMinimalSize.
    imposing->EditFlags().overlayControl = true; // not a free child
    root_.PerformLayout();
    // client 0 x 0: 6 wide and 3 + 20 high, raised to the imposed floor
    EXPECT_EQ(root_.GetMinimalSize(), (YSize{90, 70}));
}

TEST_F(LayoutPass, AnUnimplementedPlasticExtentEndsThePass)
{
    YControl* plastic = &root_.Make<YControl>("Plastic");
    // A plastic control is asked for its extent during the pass. YControl's own GetExtentFor only
    // throws, so a plastic control needs a class that overrides it.
    plastic->EditFlags().plastic = true;
    root_.SetClientControl(plastic);
    try
    {
        root_.PerformLayout();
        // Reached only if the pass returns normally, which would mean that the missing extent went
        // unnoticed.
        ADD_FAILURE();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToStdString(), "Service \"GetExtentFor\" is not implemented.");
    }
}

TEST_F(LayoutPass, APlasticControlSearchesTheScreensAspectInFourRounds)
{
    // A control of a million pixels on the 1920 x 1080 work area: the screen-
    // wide candidate (1920 x 521) stays the better one through the rounds.
    AreaControl* plastic = &root_.Make<AreaControl>("P", 1000000);
    plastic->EditFlags().plastic = false;
    int32_t width = 0;
    int32_t height = 0;
    // Both results come back through the references. For the width of 1920 the height is 1000000 /
    // 1920 = 520.8, rounded up to 521.
    plastic->AdaptPlasticSize(width, height);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 521);
    EXPECT_FALSE(plastic->Flags().plastic); // cleared again at the end
}

TEST_F(LayoutPass, InitialSizesComeFromTheCurrentSizesOfTheLayouts)
{
    YLayout* stack = &root_.MakeLayout<YLayoutHorizontal>();
    stack->Add(root_.Make<SizedControl>("A", YSize{30, 10}));
    stack->Add(root_.Make<SizedControl>("B", YSize{50, 20}));
    root_.ComputeInitialSizes();
    // Side by side the widths add up with one spacing, 30 + 4 + 50 = 84, and the height is the
    // taller child's 20 plus the 4 counted across.
    EXPECT_EQ(root_.GetMinimalSize(), (YSize{84, 24}));
    EXPECT_EQ(root_.GetSize(), (YSize{84, 24}));
}

TEST_F(LayoutPass, GrowFlagsComeFromTheClientAndTheLayouts)
{
    YControl* client = &root_.Make<SizedControl>("Client", YSize{10, 10});
    root_.SetClientControl(client);
    EXPECT_EQ(root_.GetLayoutFlags(), YGrowFlag::Both);
    // From here on the client grows only sideways, so any vertical growth reported below has to
    // come from the left layout.
    static_cast<SizedControl*>(client)->grows = YGrowFlag::Horizontal;
    YLayout* left = &root_.MakeLayout<YLayoutLeft>();
    SizedControl* tall = &root_.Make<SizedControl>("Tall", YSize{10, 10}, YPoint{0, 100});
    tall->grows = YGrowFlag::Vertical;
    left->Add(*tall);
    EXPECT_EQ(root_.GetLayoutFlags(), YGrowFlag::Both);
    // With a layout ratio of zero Tall no longer contributes its vertical growth, which leaves
    // just the client's horizontal flag.
    tall->SetLayoutRatio(YPoint{0, 0});
    EXPECT_EQ(root_.GetLayoutFlags(), YGrowFlag::Horizontal);
}
} // namespace
