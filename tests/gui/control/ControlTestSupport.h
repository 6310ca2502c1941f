/*
 * Gives layout tests a style and controls whose geometry can be worked out by hand. TestStyle
 * answers the size questions of the layout code from public fields that a test sets beforehand,
 * and its private helpers choose the border and caption height so that the conversions in both
 * directions agree. SizedControl and AreaControl are the things to be laid out, and RectOf reads
 * back where they ended up.
 */
#pragma once

#include <cmath>
#include <map>
#include <memory>

#include "gui/control/YControl.h"
#include "gui/control/YStyle.h"
#include "gui/control/layout/YLayout.h"

// A style with the base style's geometry and settable numbers: one border
// for every control (another one for windows), a caption height per caption
// type, the two spacing metrics, default sizes by control type and scale
// factors.
class TestStyle : public YStyle
{
public:
    YSize border{0, 0};
    YSize windowBorder{0, 0};
    // Indexed by the numeric caption type; see Caption.
    int32_t captionHeight[4] = {0, 12, 16, 20};
    int32_t layoutSpace = 4;
    int32_t gridLayoutSpace = 4;
    double resizeX = 1.0;
    double resizeY = 1.0;
    // A control type without an entry gets a default-constructed YSize.
    std::map<YControlType, YSize> defaultSizes;

    int32_t GetMetric(YStdSize metric) override
    {
        if (metric == YStdSize::DefLayoutSpace)
            return layoutSpace;
        if (metric == YStdSize::DefGridLayoutSpace)
            return gridLayoutSpace;
        return 0;
    }
    int32_t AddBorder(const YControl& control, bool vertical, int32_t size) override
    {
        const YSize b = BorderOf(control);
        // The border counts on both sides: with a width of 3, 100 becomes 106, and RemoveBorder
        // takes 106 back to 100.
        return size + 2 * (vertical ? b.height : b.width);
    }
    int32_t RemoveBorder(const YControl& control, bool vertical, int32_t size) override
    {
        const YSize b = BorderOf(control);
        // Not clamped, unlike GetDefaultClientSize: a size of 4 with a border of 3 gives -2.
        return size - 2 * (vertical ? b.height : b.width);
    }
    void GetClientRect(const YControl& control, YRect& controlRect, YRect& clientRect) override
    {
        const YSize size = control.GetDisplayedSize();
        const YSize b = BorderOf(control);
        // The right and bottom edges are inclusive, hence the -1: a width of 100 with a border of
        // 2 runs from 2 to 97, which is 96 pixels.
        controlRect = YRect{b.width, b.height, size.width - 1 - b.width, size.height - 1 - b.height};
        // The caption takes the place of the top border instead of adding to it.
        // ClientToControlSize must count the same way, or the two would disagree on the client
        // height.
        if (control.GetCaptionType() != YCaptionType::None)
            controlRect.top = Caption(control);
        clientRect = controlRect;
    }
    YSize GetDefaultClientSize(const YControl& control) override
    {
        const YSize size = GetDefaultSize(control);
        const YSize b = BorderOf(control);
        return YSize{std::max(0, size.width - 2 * b.width), std::max(0, size.height - 2 * b.height)};
    }
    YSize GetDefaultSize(const YControl& control) override
    {
        const auto it = defaultSizes.find(control.GetControlType());
        return it == defaultSizes.end() ? YSize{} : it->second;
    }
    YSize GetCollapsedSize(const YControl& control) override
    {
        return control.GetCaptionType() != YCaptionType::None ? YSize{0, Caption(control)}
                                                              : YSize{0, 2 * BorderOf(control).height};
    }
    YSize ClientToControlSize(const YControl& control, YSize client, YBorderKind) override
    {
        const YSize b = BorderOf(control);
        // With a client height of 50, a border of 2 and a caption of 12 this gives 50 + 2 + 12 =
        // 64; without a caption it gives 50 + 2 * 2 = 54.
        const int32_t height = control.GetCaptionType() != YCaptionType::None
                                   ? client.height + b.height + Caption(control)
                                   : client.height + 2 * b.height;
        return YSize{client.width + 2 * b.width, height};
    }
    int32_t ScaleX(int32_t size) override { return Scale(size, resizeX); }
    int32_t ScaleY(int32_t size) override { return Scale(size, resizeY); }
    void PrepareControl(YControl&) override { ++prepared; }
    void ReleaseControl(YControl&) override { ++released; }

    // Prepare and release calls are just counted, so a test can compare the two numbers.
    int prepared = 0;
    int released = 0;

private:
    YSize BorderOf(const YControl& control) const
    {
        // The window border applies to a root that also has the window flag; a root without it
        // gets the common border.
        return control.IsRoot() && control.Flags().window ? windowBorder : border;
    }
    // The mask keeps the index inside the four entries of the table.
    int32_t Caption(const YControl& control) const { return captionHeight[int32_t(control.GetCaptionType()) & 3]; }
    static int32_t Scale(int32_t size, double factor)
    {
        // A factor within 0.01 of 1 leaves the size untouched. Otherwise the fraction is cut off:
        // 15 * 1.5 = 22.5 becomes 22.
        return std::fabs(factor - 1.0) < 0.01 ? size : int32_t(double(size) * factor);
    }
};

// A control of a fixed content size, growing as it is told.
class SizedControl : public YControl
{
public:
    SizedControl(YControl* parent, const char* identifier, YSize size, YPoint ratio = YPoint{0, 0})
        : YControl(parent, identifier)
    {
        SetSizeValue(size);
        SetLayoutRatio(ratio);
        // With both automatic flags off, the given size serves as the size and as the minimum,
        // instead of one derived from the content.
        EditFlags().automaticSize = false;
        EditFlags().autoDetectMinimalSize = false;
        SetMinimalSizeValue(size);
    }
    YGrowFlag GetLayoutFlags() override { return grows; }
    YGrowFlag grows = YGrowFlag::Both;
};

// A plastic control whose client area keeps a fixed number of pixels.
class AreaControl : public YControl
{
public:
    AreaControl(YControl* parent, const char* identifier, int32_t area) : YControl(parent, identifier), area_(area)
    {
        EditFlags().plastic = true;
    }
    // Rounds up so that the area fits: 1000 pixels at a size of 300 need (1000 + 299) / 300 = 4. A
    // size of zero or less returns the area itself, which avoids dividing by zero.
    int32_t GetExtentFor(int32_t, int32_t size) override { return size > 0 ? (area_ + size - 1) / size : area_; }

private:
    int32_t area_;
};

inline YRect RectOf(const YControl& control)
{
    return MakeRect(control.GetPosition().x, control.GetPosition().y, control.GetSize());
}
