// Invalidation and painting through the headless window system: the
// window's dirty region, the stale rectangles the renderers record, the
// paint pass that spreads them down the tree, the bitmap renderer's caches,
// and deferred invalidation.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "gui/control/YControlInvalidator.h"
#include "gui/control/YRenderer_ToWindow.h"
#include "gui/control/YRenderer_YBitmap.h"
#include "tests/gui/control/ControlWindowTestSupport.h"

namespace
{
// The colours are opaque, so a painted pixel can be compared with the colour directly, whatever
// lies below it.
const YColor kRed(200, 30, 30, 255);
const YColor kBlue(30, 30, 200, 255);
const YColor kGreen(30, 200, 30, 255);

class Painting : public ControlWindowTest
{
protected:
    // Returns a snapshot of the window's pixels, so an image taken before a repaint can be
    // compared with one taken after it.
    YBitmap Image()
    {
        YBitmap image;
        system_->GrabWindowImage(*root_, image);
        return image;
    }
};

TEST_F(Painting, TwoInvalidatedChildRectanglesGiveTheirUnionInWindowCoordinates)
{
    auto* a = &root_->Make<ProbeControl>("A", YRect{5, 5, 44, 44});
    auto* b = &root_->Make<ProbeControl>("B", YRect{50, 5, 89, 44});
    Show();
    // Uses up what showing the window made stale; the region below then comes from the two calls
    // alone.
    Repaint();
    a->InvalidateRect(YRect{0, 0, 9, 9});
    b->InvalidateRect(YRect{20, 20, 29, 29});
    YInvalidationState& window = root_->Invalidation();
    EXPECT_TRUE(window.windowDirty);
    // A's rectangle becomes (5, 5) to (14, 14) and B's (70, 25) to (79, 34). Their union ends at
    // 79 and 34, stored here as 80 and 35.
    EXPECT_EQ(window.windowDirtyRegion, (YRect{5, 5, 80, 35})); // right and bottom exclusive
    EXPECT_EQ(a->Invalidation().dirtyRect, (YRect{0, 0, 9, 9}));

    // Outside the visible rectangle: nothing on the control, the region stays.
    a->InvalidateRect(YRect{60, 60, 70, 70});
    EXPECT_EQ(a->Invalidation().dirtyRect, (YRect{0, 0, 9, 9}));
    EXPECT_EQ(window.windowDirtyRegion, (YRect{5, 5, 80, 35}));
    // Inside what is already stale: nothing new.
    EXPECT_FALSE(a->MarkDirty(YRect{2, 2, 5, 5}));
    // MarkDirty tells whether the stale rectangle grew: this one reaches x = 12 where the old one
    // ended at 9, so the two are joined.
    EXPECT_TRUE(a->MarkDirty(YRect{2, 2, 12, 5}));
    EXPECT_EQ(a->Invalidation().dirtyRect, (YRect{0, 0, 12, 9}));

    // Hands the collected region to the window system and empties it, so the same area is not
    // reported twice.
    root_->FlushDirtyRegion();
    EXPECT_FALSE(window.windowDirty);
    EXPECT_EQ(window.windowDirtyRegion, kEmptyRect);
    EXPECT_EQ(Record().dirtyRegion, (YRect{5, 5, 79, 34})); // inclusive again
}

// A window's first paint shows everything: what its making invalidated is
// not handed to the window system to paint again. A later paint of a part
// leaves what lies outside it to paint.
TEST_F(Painting, TheWindowsFirstPaintTakesWhatItsMakingInvalidated)
{
    auto* a = &root_->Make<ProbeControl>("A", YRect{5, 5, 44, 44});
    Show();
    // There is no Repaint before this, so the window still has its first paint ahead of it.
    a->InvalidateRect(YRect{0, 0, 9, 9});
    YInvalidationState& window = root_->Invalidation();
    ASSERT_TRUE(window.windowDirty);
    const YSize size = root_->GetDisplayedSize();
    // Paints as the window system would ask for it; the rectangle is inclusive, hence the - 1 on
    // both axes.
    system_->PaintWindowRect(*root_, YRect{0, 0, size.width - 1, size.height - 1});
    EXPECT_FALSE(window.windowDirty);
    EXPECT_FALSE(a->painted.empty());

    a->InvalidateRect(YRect{0, 0, 9, 9});
    // The strip starts at x = 60 and the stale area ends at 14, so this paint must leave the
    // pending region alone.
    system_->PaintWindowRect(*root_, YRect{60, 5, 70, 15});
    EXPECT_TRUE(window.windowDirty);
    EXPECT_EQ(window.windowDirtyRegion, (YRect{5, 5, 15, 15}));
}

TEST_F(Painting, AnInvalidatedRegionRepaintsOnlyWhatItCovers)
{
    auto* a = &root_->Make<ProbeControl>("A", YRect{10, 10, 49, 39}, kRed);
    auto* b = &root_->Make<ProbeControl>("B", YRect{100, 10, 139, 39}, kBlue);
    Show();
    Repaint();
    const YBitmap before = Image();
    ASSERT_EQ(before.GetPixel(20, 20), kRed);
    ASSERT_EQ(before.GetPixel(120, 20), kBlue);
    // The paint counts are kept so that one more paint of the root, and none of B, can be proved
    // below.
    const size_t rootPaints = root_->painted.size();
    const size_t bPaints = b->painted.size();

    // Setting the colour marks nothing stale. The parts of A outside the next rectangle therefore
    // stay red, which the pixel loop relies on.
    a->color = kGreen;
    a->InvalidateRect(YRect{5, 5, 14, 14});
    Repaint();
    const YBitmap after = Image();
    EXPECT_EQ(b->painted.size(), bPaints);
    ASSERT_EQ(root_->painted.size(), rootPaints + 1);
    EXPECT_EQ(root_->painted.back(), (YRect{15, 15, 24, 24})); // the region, in the root's coordinates
    EXPECT_EQ(a->painted.back(), (YRect{5, 5, 14, 14}));
    for (int32_t y = 0; y < after.GetHeight(); ++y)
        for (int32_t x = 0; x < after.GetWidth(); ++x)
        {
            // A starts at (10, 10), so its rectangle 5 to 14 covers 15 to 24 in the window. Those
            // 100 pixels turn green and the others must match the earlier image.
            const bool covered = x >= 15 && x <= 24 && y >= 15 && y <= 24;
            if (covered)
            {
                ASSERT_EQ(after.GetPixel(x, y), kGreen) << x << "," << y;
            }
            else
                ASSERT_EQ(after.GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
        }
}

TEST_F(Painting, AParentsStaleAreaReachesShownChildrenButNotHiddenOnes)
{
    auto* shown = &root_->Make<ProbeControl>("Shown", YRect{10, 10, 49, 39});
    auto* hidden = &root_->Make<ProbeControl>("Hidden", YRect{60, 10, 99, 39});
    auto* belowHidden = &hidden->Make<ProbeControl>("BelowHidden", YRect{0, 0, 9, 9});
    Show();
    Repaint();
    hidden->EditFlags().visible = false;
    // Gives the hidden control a stale area of its own, so the checks can show that the paint pass
    // discards it instead of keeping it for later.
    hidden->ExtendPendingPaintRect(YRect{0, 0, 5, 5});
    // Taken after the first repaint, when the control could still be painted through its visible
    // parent.
    const size_t belowPaints = belowHidden->painted.size();

    root_->Invalidate();
    Repaint();
    // Never invalidated itself, the shown child repaints its whole overlap.
    EXPECT_EQ(shown->painted.back(), (YRect{0, 0, 39, 29}));
    EXPECT_FALSE(hidden->Invalidation().dirty);
    EXPECT_EQ(hidden->Invalidation().dirtyRect, kEmptyRect);
    EXPECT_EQ(belowHidden->painted.size(), belowPaints);
}

TEST_F(Painting, AControlWithChildrenKeepsACacheAtItsSizeAndAChildlessOneNone)
{
    auto* control = &root_->Make<ProbeControl>("Control", YRect{10, 10, 109, 29}, kRed);
    auto* leaf = &control->Make<ProbeControl>("Leaf", YRect{2, 2, 11, 11}, kBlue);
    auto* empty = &root_->Make<ProbeControl>("Empty", YRect{10, 40, 49, 59}, kBlue);
    empty->SetControlType(YControlType::Empty);
    Show();
    // The cache is made by painting, not by showing the window.
    EXPECT_EQ(YRenderer_YBitmap::FindCacheBitmap(*control), nullptr);
    Repaint();
    const YBitmap* cache = YRenderer_YBitmap::FindCacheBitmap(*control);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->GetWidth(), 100);
    EXPECT_EQ(cache->GetHeight(), 20);
    // Painting narrows the clip to the area in work, so the cache must have its whole area back
    // afterwards.
    EXPECT_EQ(cache->GetClipRect(), (YRect{0, 0, 99, 19}));
    // A childless control paints through the renderer's scratch bitmap.
    EXPECT_EQ(YRenderer_YBitmap::FindCacheBitmap(*leaf), nullptr);
    // The leaf starts at 10 + 2 = 12 in the window, so (15, 15) is inside it and shows its blue
    // over the parent's red.
    EXPECT_EQ(Image().GetPixel(15, 15), kBlue);
    // An "empty" control has no cache and paints nothing of its own.
    EXPECT_EQ(YRenderer_YBitmap::FindCacheBitmap(*empty), nullptr);
    EXPECT_NE(Image().GetPixel(20, 45), kBlue);

    control->SetSizeValue(YSize{120, 20});
    root_->UpdatePositions();
    control->Invalidate();
    Repaint();
    // Looked up again because the resize may replace the bitmap, and a pointer from before it must
    // not be relied on.
    cache = YRenderer_YBitmap::FindCacheBitmap(*control);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->GetWidth(), 120);

    control->GetRenderer()->ReleaseCache(*control);
    EXPECT_EQ(YRenderer_YBitmap::FindCacheBitmap(*control), nullptr);
    control->GetRenderer()->ReleaseCache(*control); // none left: nothing happens
}

// A partial repaint starts from the cached layers below; it must give the
// bytes a full repaint of the window gives.
TEST_F(Painting, APartialRepaintGivesTheBytesOfAFullRepaint)
{
    // The colours are translucent on purpose: a layer blended twice, or onto the wrong background,
    // changes the bytes, while an opaque colour would hide it.
    const YColor halfBlue(30, 30, 200, 128);
    const YColor halfGreen(30, 200, 30, 96);
    auto* panel = &root_->Make<ProbeControl>("Panel", YRect{10, 10, 109, 89}, YColor(200, 30, 30, 160));
    auto* knob = &panel->Make<ProbeControl>("Knob", YRect{5, 5, 24, 24}, halfBlue);
    panel->Make<ProbeControl>("Other", YRect{40, 5, 69, 34}, halfGreen);
    // A layer with children inside a layer: each copies to the window only what its children do not.
    auto* group = &panel->Make<ProbeControl>("Group", YRect{30, 40, 94, 74}, YColor(30, 200, 200, 120));
    auto* inner = &group->Make<ProbeControl>("Inner", YRect{3, 3, 22, 22}, halfBlue);
    auto* lone = &root_->Make<ProbeControl>("Lone", YRect{120, 10, 179, 49}, kRed);
    Show();
    // Grabs the result of the partial repaint, repaints the whole window and compares the two
    // pixel by pixel. It leaves the window fully repainted, so the next step starts from a known
    // state. A failed assertion returns from the lambda only, so later steps still run; the step
    // text tells them apart.
    const auto expectFullRepaintBytes = [&](const char* step)
    {
        const YBitmap partial = Image();
        root_->Invalidate();
        Repaint();
        const YBitmap full = Image();
        ASSERT_EQ(partial.GetWidth(), full.GetWidth());
        for (int32_t y = 0; y < full.GetHeight(); ++y)
            for (int32_t x = 0; x < full.GetWidth(); ++x)
                ASSERT_EQ(partial.GetPixel(x, y), full.GetPixel(x, y)) << step << " at " << x << "," << y;
    };
    // Repaints the whole window a few times first, so the caches exist before the first partial
    // repaint.
    for (int pass = 0; pass < 3; ++pass)
    {
        root_->Invalidate();
        Repaint();
    }

    knob->color = halfGreen;
    knob->Invalidate();
    Repaint();
    expectFullRepaintBytes("a childless control repainted whole");

    knob->InvalidateRect(YRect{3, 3, 9, 12});
    Repaint();
    expectFullRepaintBytes("a childless control repainted in part");

    panel->color = YColor(30, 30, 200, 200);
    panel->Invalidate();
    Repaint();
    expectFullRepaintBytes("a parent repainted whole");

    // The area holds the knob completely, at 5 to 24, and stops short of Other at x = 40. The knob
    // must be blended again over the panel's new pixels.
    panel->InvalidateRect(YRect{0, 0, 29, 29});
    Repaint();
    expectFullRepaintBytes("a parent repainted in part");

    // Inner starts at (3, 3) in the group, so this area cuts through its corner and leaves the
    // rest of it alone.
    group->InvalidateRect(YRect{0, 0, 9, 9});
    Repaint();
    expectFullRepaintBytes("a nested parent repainted over its child's corner");

    inner->color = halfGreen;
    inner->Invalidate();
    // This area lies apart from Inner, which ends at 22, so one pass has to handle two separate
    // stale places in the same layer.
    group->InvalidateRect(YRect{40, 10, 60, 30});
    Repaint();
    expectFullRepaintBytes("a nested parent and its child repainted");

    // Until now Lone was childless and had no cache; its first child turns it into a layer that
    // others start from.
    auto* added = &lone->Make<ProbeControl>("Added", YRect{5, 5, 24, 24}, halfBlue);
    root_->UpdatePositions();
    added->Invalidate();
    Repaint();
    expectFullRepaintBytes("a first child");

    // A layer without its cache (a childless control has none) repaints it
    // whole before a child starts from it.
    lone->GetRenderer()->ReleaseCache(*lone);
    // Calls the renderer directly, so the child's paint meets the missing parent cache without a
    // paint pass restoring it first.
    lone->GetRenderer()->Paint(*added, YRect{0, 0, 19, 19});
    EXPECT_NE(YRenderer_YBitmap::FindCacheBitmap(*lone), nullptr);
    expectFullRepaintBytes("a child over a layer without its cache");
}

TEST_F(Painting, AnEmptyControlMarksItsNearestAncestorWithALayer)
{
    auto* panel = &root_->Make<ProbeControl>("Panel", YRect{10, 10, 109, 89});
    auto* group = &panel->Make<ProbeControl>("Group", YRect{20, 20, 69, 59});
    auto* inner = &group->Make<ProbeControl>("Inner", YRect{5, 5, 24, 24});
    group->SetControlType(YControlType::Empty);
    inner->SetControlType(YControlType::Empty);
    Show();
    Repaint();
    inner->InvalidateRect(YRect{0, 0, 4, 4});
    EXPECT_EQ(inner->Invalidation().dirtyRect, (YRect{0, 0, 4, 4}));
    // Both Group and Inner are empty, so the mark climbs past them to the panel, adding the
    // offsets on the way: 0 + 5 + 20 = 25 and 4 + 5 + 20 = 29.
    EXPECT_EQ(panel->Invalidation().dirtyRect, (YRect{25, 25, 29, 29}));

    // Moved into the panel, the rectangle is clipped to what the panel shows.
    YRenderer_YBitmap renderer;
    // Group's offset of 20 turns the rectangle into (90, 70) to (110, 90). The panel is 100 by 80,
    // so the right and bottom are cut to 99 and 79, and the result is joined with the area already
    // stale.
    EXPECT_TRUE(renderer.NeedsPaint(*group, YRect{70, 50, 90, 70}));
    EXPECT_EQ(panel->Invalidation().dirtyRect, (YRect{25, 25, 99, 79}));
}

TEST_F(Painting, TheWindowRendererForwardsStaleRectanglesToTheWindow)
{
    auto* child = &root_->Make<ProbeControl>("Child", YRect{150, 100, 249, 199});
    Show();
    Repaint();
    YRenderer_ToWindow renderer(*root_, 1);
    EXPECT_TRUE(renderer.NeedsPaint(*child, YRect{10, 10, 80, 80}));
    // The child starts at (150, 100), which gives (160, 110) to (230, 180) before the 200 by 150
    // window cuts it.
    EXPECT_EQ(root_->Invalidation().dirtyRect, (YRect{160, 110, 199, 149})); // clipped to the window
    // Becomes (160, 110) to (170, 120), which is stale already, so there is nothing new to report.
    EXPECT_FALSE(renderer.NeedsPaint(*child, YRect{10, 10, 20, 20}));
    renderer.SetFullRepaint(true);
    // The full-repaint setting lives in the root's flag, so it is also visible outside the
    // renderer.
    EXPECT_TRUE(root_->Flags().wholeWindow);
    EXPECT_TRUE(renderer.GetFullRepaint());
}

TEST_F(Painting, AWholeWindowRepaintIgnoresRectanglesAndFlushesTheWindow)
{
    auto* child = &root_->Make<ProbeControl>("Child", YRect{10, 10, 49, 39}, kRed);
    Show();
    Repaint();
    root_->EditFlags().wholeWindow = true;
    child->InvalidateRect(YRect{0, 0, 4, 4});
    // In this mode the window is marked dirty without a region, and the flush below turns that
    // into the whole window.
    EXPECT_TRUE(root_->Invalidation().windowDirty);
    EXPECT_EQ(root_->Invalidation().windowDirtyRegion, kEmptyRect);
    EXPECT_EQ(child->Invalidation().dirtyRect, kEmptyRect);
    EXPECT_FALSE(child->MarkDirty(YRect{0, 0, 4, 4}));
    root_->FlushDirtyRegion();
    EXPECT_EQ(Record().dirtyRegion, (YRect{0, 0, 199, 149}));
    // The child holds no stale rectangle at this point, so its full paint comes from the window's
    // mode alone.
    system_->UpdateWindow(*root_);
    EXPECT_EQ(child->painted.back(), (YRect{0, 0, 39, 29})); // every shown control, whole
}

TEST_F(Painting, TheDrawStateReportsEnabledFocusedHotAndClicked)
{
    auto* control = &root_->Make<ProbeControl>("Control", YRect{10, 10, 49, 39});
    Show();
    control->SetFocus();
    control->EditFlags().mouseOver = true;
    // Enabled and focused give 3. The mouse is over the control already, but that does not count
    // until hotLook is set, which adds 4; the press then adds 8.
    EXPECT_EQ(control->GetDrawState(), 3);
    control->EditFlags().hotLook = true;
    EXPECT_EQ(control->GetDrawState(), 7);
    control->EditFlags().leftPressed = true;
    EXPECT_EQ(control->GetDrawState(), 15);
    control->EditFlags().pressedLook = false;
    control->SetEnabled(false);
    // Tests the one bit, because the other bits are not the concern of this step.
    EXPECT_EQ(control->GetDrawState() & YDrawState::Enabled, 0);
}

// Kept at namespace scope so that Collect, a plain function without any context of its own, can
// reach it.
std::vector<std::string> g_log;
void Collect(const YString& text)
{
    g_log.push_back(text.ToStdString());
}

TEST_F(Painting, AControlThatThrowsWhilePaintingIsLoggedAndTheOthersPaint)
{
    auto* failing = &root_->Make<ProbeControl>("Failing", YRect{10, 10, 49, 39}, kRed);
    failing->Make<ProbeControl>("Inner", YRect{2, 2, 9, 9}); // so that it keeps a cache
    auto* next = &root_->Make<ProbeControl>("Next", YRect{60, 10, 99, 39}, kBlue);
    failing->onPaint = [](YDrawer&) { throw std::runtime_error("broken"); };
    Show();
    g_log.clear();
    // The listener is shared by the whole process, so the previous one is put back right after the
    // repaint and before any check can end the test.
    const YDebugLogListener previous = SetDebugLogListener(&Collect);
    Repaint();
    SetDebugLogListener(previous);
    // One entry exactly: the failing control is logged once and no other control adds to the log.
    EXPECT_EQ(g_log, std::vector<std::string>{"SYSTEM EXCEPTION! YControl::PerformPaintDispatch"});
    EXPECT_EQ(Image().GetPixel(70, 20), kBlue);
    const YBitmap* cache = YRenderer_YBitmap::FindCacheBitmap(*failing);
    ASSERT_NE(cache, nullptr);
    // The exception cuts the paint short, yet the cache's clip must be back to its whole area, or
    // later paints would stay confined.
    EXPECT_EQ(cache->GetClipRect(), (YRect{0, 0, 39, 29}));
    EXPECT_EQ(next->painted.size(), 1u);
}

TEST_F(Painting, HidingDropsCachesAndTellsEveryShownControl)
{
    auto* panel = &root_->Make<ProbeControl>("Panel", YRect{10, 10, 109, 89});
    auto* child = &panel->Make<ProbeControl>("Child", YRect{5, 5, 24, 24});
    auto* hidden = &panel->Make<ProbeControl>("Hidden", YRect{30, 5, 49, 24});
    // Hidden before the window is shown, so it has received no message at all by the end.
    hidden->EditFlags().visible = false;
    Show();
    Repaint();
    ASSERT_NE(YRenderer_YBitmap::FindCacheBitmap(*panel), nullptr);
    // Called directly on the panel, so the walk through its subtree is tested without hiding the
    // window.
    panel->NotifyHidden();
    EXPECT_EQ(YRenderer_YBitmap::FindCacheBitmap(*panel), nullptr);
    EXPECT_EQ(YRenderer_YBitmap::FindCacheBitmap(*child), nullptr);
    EXPECT_EQ(panel->Kinds().back(), YMessageKind::Hidden);
    EXPECT_EQ(child->Kinds().back(), YMessageKind::Hidden);
    EXPECT_TRUE(hidden->messages.empty());
}

TEST_F(Painting, AnInvalidatorInvalidatesWhatIsPendingOnce)
{
    auto* control = &root_->Make<ProbeControl>("Control", YRect{10, 10, 49, 39});
    Show();
    Repaint();
    {
        YControlInvalidator unset;
        unset.InvalidateAll(); // no control: nothing
        unset.Process();
        EXPECT_FALSE(unset.IsRegistered());
    }
    // Constructing it with a control registers it with the manager, which is how
    // ProcessInvalidators finds it below.
    YControlInvalidator invalidator(control);
    EXPECT_TRUE(invalidator.IsRegistered());
    invalidator.InvalidateAll();
    manager_.ProcessInvalidators();
    EXPECT_EQ(control->Invalidation().dirtyRect, (YRect{0, 0, 39, 29}));
    Repaint();
    // The first run used up the pending request, so after a repaint a second run must not make
    // anything stale again.
    manager_.ProcessInvalidators();
    EXPECT_FALSE(control->Invalidation().dirty);
    EXPECT_FALSE(root_->Invalidation().windowDirty);
}
} // namespace
