#pragma once

// Builds a control tree from the input: containers with random layouts (side
// strips, client stacks, corners, switches, occupied borders, grids with
// spans and vertical fill), content leaves and plastic leaves with random
// content sizes, ratios, borders, placements and flags, on a style with
// random borders, captions, spacing and scale. Then runs the layout pass and
// the placement, and checks what the layouts promise: nothing fails, no
// control gets a negative size, and a child placed by its parent's layouts
// stays inside the parent's client area whenever the parent got at least its
// minimal size (rows shared by weight and plastic extents excepted: they
// follow the room, not the content).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/core/YException.h"
#include "fuzz/FuzzByteReader.h"
#include "fuzz/FuzzExpectations.h"
#include "gui/control/YControl.h"
#include "gui/control/YStyle.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutCorner.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutOccupyBorder.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/control/layout/YLayoutSwitch.h"

namespace LayoutFuzzing
{
using Reader = FuzzByteReader;

// The base style's geometry with numbers from the input.
class FuzzStyle final : public YStyle
{
public:
    explicit FuzzStyle(Reader& in)
        : border_{in.Below(4), in.Below(4)}, caption_(in.Below(20)), spacing_(in.Below(9)), gridSpacing_(in.Below(9)),
          scale_(in.Chance(20) ? 1.0 + in.Below(100) / 100.0 : 1.0)
    {
    }
    int32_t GetMetric(YStdSize metric) override
    {
        return metric == YStdSize::DefLayoutSpace       ? spacing_
               : metric == YStdSize::DefGridLayoutSpace ? gridSpacing_
                                                        : 0;
    }
    int32_t AddBorder(const YControl&, bool vertical, int32_t size) override
    {
        return size + 2 * (vertical ? border_.height : border_.width);
    }
    int32_t RemoveBorder(const YControl&, bool vertical, int32_t size) override
    {
        return size - 2 * (vertical ? border_.height : border_.width);
    }
    void GetClientRect(const YControl& control, YRect& controlRect, YRect& clientRect) override
    {
        const YSize size = control.GetDisplayedSize();
        controlRect =
            YRect{border_.width, border_.height, size.width - 1 - border_.width, size.height - 1 - border_.height};
        if (control.GetCaptionType() != YCaptionType::None)
            controlRect.top = caption_;
        clientRect = controlRect;
    }
    YSize GetDefaultClientSize(const YControl&) override { return YSize{}; }
    YSize GetDefaultSize(const YControl&) override { return YSize{}; }
    // Never 0 high: a collapsed control of height 0 would show its whole
    // height while the layouts measure it as 0 (real styles keep a border).
    YSize GetCollapsedSize(const YControl& control) override
    {
        return YSize{0, std::max(1, control.GetCaptionType() != YCaptionType::None ? caption_ : 2 * border_.height)};
    }
    YSize ClientToControlSize(const YControl& control, YSize client, YBorderKind) override
    {
        const int32_t height = control.GetCaptionType() != YCaptionType::None
                                   ? client.height + border_.height + caption_
                                   : client.height + 2 * border_.height;
        return YSize{client.width + 2 * border_.width, height};
    }
    int32_t ScaleX(int32_t size) override { return int32_t(size * scale_); }
    int32_t ScaleY(int32_t size) override { return int32_t(size * scale_); }
    void PrepareControl(YControl&) override {}
    void ReleaseControl(YControl&) override {}

private:
    YSize border_;
    int32_t caption_;
    int32_t spacing_;
    int32_t gridSpacing_;
    double scale_;
};

// A leaf whose content needs a fixed client size.
class ContentLeaf final : public YControl
{
public:
    ContentLeaf(YControl* parent, YSize content) : YControl(parent, "Leaf"), content_(content) {}
    void GetMinimalSize(int32_t& width, int32_t& height) override
    {
        width = content_.width;
        height = content_.height;
    }
    YGrowFlag GetLayoutFlags() override { return YGrowFlag::Both; }

private:
    YSize content_;
};

// A leaf whose client area holds a number of pixels in any shape.
class PlasticLeaf final : public YControl
{
public:
    PlasticLeaf(YControl* parent, int32_t area) : YControl(parent, "Plastic"), area_(area)
    {
        EditFlags().plastic = true;
    }
    int32_t GetExtentFor(int32_t, int32_t size) override { return size > 0 ? (area_ + size - 1) / size : area_; }
    YGrowFlag GetLayoutFlags() override { return YGrowFlag::Both; }

private:
    int32_t area_;
};

struct Tree
{
    std::vector<YControl*> controls;
    // Parents whose placement the containment check leaves out.
    std::vector<const YControl*> unchecked;
};

inline void SetCommonAttributes(YControl& control, Reader& in)
{
    control.SetLayoutRatio(YPoint{in.Chance(50) ? 0 : 1 + in.Below(300), in.Chance(50) ? 0 : 1 + in.Below(300)});
    control.SetLayoutBorder(YPoint{in.Below(4), in.Below(4)});
    control.SetLayoutPlacement(uint8_t(in.Below(11)));
    control.EditFlags().visible = !in.Chance(10);
    if (in.Chance(5))
        control.SetCaption("Caption", YCaptionType(1 + in.Below(3)));
    if (in.Chance(5))
    {
        control.EditFlags().collapsable = true;
        control.EditFlags().collapsed = true;
    }
}

inline void PlaceInParent(YControl& child, YControl& parent, const std::vector<YLayout*>& layouts, Reader& in,
                          Tree& tree)
{
    const int32_t choice = in.Below(int32_t(layouts.size()) + 2);
    if (choice == int32_t(layouts.size()))
    {
        if (parent.GetClientControl())
            return;
        parent.SetClientControl(&child);
        // A client stack or a switch leaves the client control no room.
        if (!layouts.empty() &&
            (dynamic_cast<YLayoutClient*>(layouts.back()) || dynamic_cast<YLayoutSwitch*>(layouts.back())))
            tree.unchecked.push_back(&parent);
        return;
    }
    if (choice > int32_t(layouts.size()))
    {
        child.SetPosition(YPoint{in.Below(50), in.Below(50)}); // a free child
        return;
    }
    YLayout* layout = layouts[size_t(choice)];
    if (auto* corner = dynamic_cast<YLayoutCorner*>(layout))
        corner->PlaceAt(&child, YLayoutCorner::Target(in.Below(8)));
    else if (dynamic_cast<YLayoutOccupyBorder*>(layout))
        return;
    else
        layout->Add(child);
    if (auto* grid = dynamic_cast<YLayoutGrid*>(layout))
    {
        if (in.Chance(20))
        {
            const int32_t span = 1 + in.Below(3);
            grid->SetSpan(child, span, true);
            // Measuring widens the spanned columns by rules that arranging
            // does not repeat (a fixed control widens a weighted column
            // after the sharing; a weighted one is not reserved at all).
            if (span >= 2)
                tree.unchecked.push_back(&parent);
        }
        if (in.Chance(10))
        {
            // Rows are measured without the controls that span them.
            YLayoutGrid::SetRowSpan(child, 2);
            tree.unchecked.push_back(&parent);
        }
    }
}

inline std::vector<YLayout*> MakeLayouts(YControl& owner, Reader& in, Tree& tree)
{
    std::vector<YLayout*> layouts;
    const int32_t count = in.Below(4);
    for (int32_t i = 0; i < count; ++i)
    {
        // A client stack or a switch takes all that is left: a layout after
        // it would get nothing, so they come last.
        static constexpr int32_t kStrips[] = {0, 2, 4, 5}; // side, corner, occupied border, grid
        const int32_t kind = i + 1 < count ? kStrips[in.Below(4)] : in.Below(6);
        YLayout* layout = nullptr;
        switch (kind)
        {
        case 0:
            layout = &owner.MakeLayout<YLayoutSide>(YSide(in.Below(4)));
            break;
        case 1:
            layout = &owner.MakeLayout<YLayoutClient>(YStackDirection(in.Below(2)));
            break;
        case 2:
            layout = &owner.MakeLayout<YLayoutCorner>();
            break;
        case 3:
            layout = &owner.MakeLayout<YLayoutSwitch>();
            break;
        case 4:
            layout = &owner.MakeLayout<YLayoutOccupyBorder>(in.Below(10), in.Below(10), in.Below(10), in.Below(10));
            break;
        default:
        {
            auto* grid = &owner.MakeLayout<YLayoutGrid>(1 + in.Below(4), 0);
            if (in.Chance(25))
            {
                grid->SetVerticalFill(true);
                tree.unchecked.push_back(&owner);
            }
            if (in.Chance(15))
            {
                // Groups equalise the columns that arranging weights, which
                // measuring never weights: the grid may come out wider.
                grid->SetColumnGroupCount(1 + in.Below(2));
                tree.unchecked.push_back(&owner);
            }
            layout = grid;
        }
        }
        layout->SetLayoutSpace(in.Below(5));
        layouts.push_back(layout);
    }
    return layouts;
}

inline void Grow(YControl& parent, Reader& in, int32_t depth, Tree& tree)
{
    const std::vector<YLayout*> layouts = MakeLayouts(parent, in, tree);
    const int32_t children = in.Below(6);
    for (int32_t i = 0; i < children && tree.controls.size() < 60; ++i)
    {
        YControl* child = nullptr;
        const int32_t kind = in.Below(depth < 3 ? 3 : 2);
        if (kind == 0)
            child = &parent.Make<ContentLeaf>(YSize{in.Below(120), in.Below(60)});
        else if (kind == 1)
        {
            child = &parent.Make<PlasticLeaf>(1 + in.Below(200) * 20);
            tree.unchecked.push_back(&parent);
        }
        else
            child = &parent.Make<YControl>("Panel");
        tree.controls.push_back(child);
        SetCommonAttributes(*child, in);
        PlaceInParent(*child, parent, layouts, in, tree);
        if (kind == 2)
            Grow(*child, in, depth + 1, tree);
    }
}

inline bool Unchecked(const Tree& tree, const YControl* control)
{
    for (const YControl* c : tree.unchecked)
        if (c == control)
            return true;
    return false;
}

// A switch places only the first of its visible controls.
inline bool PlacedBySwitchLater(const YControl& control)
{
    const auto* pages = dynamic_cast<const YLayoutSwitch*>(control.GetOwningLayout());
    if (!pages)
        return false;
    for (int32_t i = 0; i < pages->GetControlCount(); ++i)
        if (pages->GetControl(i)->Flags().visible)
            return pages->GetControl(i) != &control;
    return false;
}

// A corner layout measures its frame's spacing once per column of shown
// corners, but arranges it on every side that has a strip (with the window
// manager's spacing), so its middle may be narrower than measured.
inline bool HasCornerFrame(const YControl& parent)
{
    for (int32_t i = 0; i < parent.GetLayoutCount(); ++i)
        if (dynamic_cast<YLayoutCorner*>(parent.GetLayout(i)))
            return true;
    return false;
}

// A grid arranges its hidden controls' columns too, but measures only the
// visible ones.
inline bool HasGridWithHiddenControls(const YControl& parent)
{
    for (int32_t i = 0; i < parent.GetLayoutCount(); ++i)
        if (auto* grid = dynamic_cast<YLayoutGrid*>(parent.GetLayout(i)))
            for (int32_t k = 0; k < grid->GetControlCount(); ++k)
                if (!grid->GetControl(k)->Flags().visible)
                    return true;
    return false;
}

inline bool ShownInTree(const YControl& control)
{
    for (const YControl* c = &control; c; c = c->GetParent())
        if (!c->Flags().visible)
            return false;
    return true;
}

inline void CheckTree(const YControl& root, const Tree& tree)
{
    FuzzCheck(root.GetSize().width >= 0 && root.GetSize().height >= 0, "negative root size");
    for (const YControl* control : tree.controls)
    {
        const YSize size = control->GetSize();
        FuzzCheck(size.width >= 0 && size.height >= 0, "negative size");
        const YSize minimal = control->GetMinimalSize();
        FuzzCheck(minimal.width >= 0 && minimal.height >= 0, "negative minimal size");
        const YControl& parent = *control->GetParent();
        if (!control->Flags().layoutPlaced || !ShownInTree(*control) || control->IsCollapsed() ||
            parent.IsCollapsed() || Unchecked(tree, &parent) || PlacedBySwitchLater(*control) ||
            HasCornerFrame(parent) || HasGridWithHiddenControls(parent))
            continue;
        // A control that needs no room may be put where none is left (an
        // occupied border leaves one pixel past its margins).
        if (minimal.width == 0 || minimal.height == 0)
            continue;
        const YSize room = parent.GetDisplayedSize();
        const YSize needed = parent.GetMinimalSize();
        if (room.width < needed.width || room.height < needed.height)
            continue;
        const YPoint at = control->GetPositionInParent();
        const YRect placed = MakeRect(at.x, at.y, control->GetDisplayedSize());
        const YRect area = parent.GetFullClientRect();
        if (placed.IsEmpty() || area.IsEmpty())
            continue;
        FuzzCheck(placed.left >= area.left && placed.top >= area.top && placed.right <= area.right &&
                      placed.bottom <= area.bottom,
                  "a placed child lies outside its parent's client area");
    }
}
} // namespace LayoutFuzzing

inline void FuzzLayouts(const uint8_t* data, size_t size)
{
    using namespace LayoutFuzzing;
    Reader in(data, size);
    FuzzStyle style(in);
    YControl root(nullptr, "Root");
    root.SetStyle(&style);
    Tree tree;
    Grow(root, in, 0, tree);
    try
    {
        root.PerformLayout();
        root.EditFlags().realized = true;
        root.UpdatePositions();
        root.EditFlags().realized = false;
    }
    catch (const YException& e)
    {
        RethrowUnlessExpected(e, {});
    }
    CheckTree(root, tree);
}
