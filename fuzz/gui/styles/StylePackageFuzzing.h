#pragma once

// A style package of arbitrary bytes (a resource package: its description
// XML, images and masks) either fails to load with the framework's errors or
// loads; a package that loads paints every control type, caption and
// standard part in every draw state inside the control's rectangle only:
// the pixels around it stay as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/core/YException.h"
#include "framework/module/YFreeTypeLibrary.h"
#include "framework/platform/YMemoryStream.h"
#include "fuzz/FuzzExpectations.h"
#include "gui/control/YControl.h"
#include "gui/control/YWindowsCore.h"
#include "gui/drawing/YSystemFonts.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/styles/YTexturedStyle.h"

namespace StylePackageFuzzing
{
constexpr YColor kSentinel{1, 2, 3, 4};
constexpr YRect kControlRect{8, 8, 71, 47}; // 64 x 40 inside an 80 x 56 target

// The drawer of one control: its rectangle in the target, clipped to it.
struct ControlDrawer
{
    explicit ControlDrawer(YBitmap& target)
        : bitmapDrawer(&target), drawer(&bitmapDrawer, kControlRect.left, kControlRect.top)
    {
        drawer.SetClipRect(YRect{0, 0, kControlRect.right - kControlRect.left, kControlRect.bottom - kControlRect.top});
    }
    YDrawerToYBitmap bitmapDrawer;
    YDrawer drawer;
};

inline void CheckOutsideUntouched(const YBitmap& target, const char* what)
{
    for (int32_t y = 0; y < target.GetHeight(); ++y)
        for (int32_t x = 0; x < target.GetWidth(); ++x)
            if (x < kControlRect.left || x > kControlRect.right || y < kControlRect.top || y > kControlRect.bottom)
                FuzzCheck(target.GetPixel(x, y) == kSentinel, what);
}

inline void PaintEverything(YTexturedStyle& style)
{
    YBitmap target(80, 56);
    for (int32_t type = 0; type < YBaseStyle::kControlTypes; ++type)
        for (int32_t caption = 0; caption < 4; ++caption)
            for (uint8_t state : {uint8_t(0), uint8_t(1), uint8_t(3), uint8_t(5), uint8_t(13)})
            {
                YControl parent(nullptr, "Parent");
                parent.SetStyle(&style);
                auto* control = &parent.Make<YControl>("Control");
                control->SetControlType(YControlType(type));
                control->SetCaption("Caption", YCaptionType(caption));
                control->EditFlags().collapsable = true;
                control->SetSizeValue(YSize{64, 40});
                style.PrepareControl(*control);
                style.PrepareControlPaint(*control);
                target.Fill(kSentinel);
                ControlDrawer paint(target);
                paint.drawer.SetPaintState(state);
                style.PaintControl(*control, paint.drawer);
                const YRect part{0, 0, 31, 15};
                style.PaintCheckMark(*control, paint.drawer, CheckBoxStateFromStored(caption), part);
                style.PaintListItem(*control, paint.drawer, part, YListItemFlag(uint32_t(state) << 1),
                                    (state & 4) != 0);
                style.PaintTabButton(*control, paint.drawer, part, caption & 1);
                style.PaintMenuBarItem(*control, paint.drawer, part, caption & 1, state & 1);
                style.PaintSplitter(*control, paint.drawer, part, YOrientation(caption), state & 8);
                style.PaintTreeExpander(*control, paint.drawer, part, 15, 7, caption & 1);
                style.PaintTreeLine(*control, paint.drawer, YPoint{0, 0}, YPoint{63, 39});
                CheckOutsideUntouched(target, "a style painted outside its control");
                YRect outer;
                YRect inner;
                style.GetClientRect(*control, outer, inner);
                style.GetCollapsedSize(*control);
                style.ReleaseControl(*control);
            }
}

inline void FuzzStylePackage(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return;
    static const bool ready = []
    {
        YFreeTypeLibrary::Start();
        YSystemFonts::SetFolders({"/usr/share/fonts/truetype/dejavu"});
        return true;
    }();
    (void)ready;
    YMemoryStream stream;
    stream.SetData(const_cast<uint8_t*>(data), int32_t(size)); // only read
    YTexturedStyle style;
    YWindowsCore manager;
    try
    {
        style.LoadResources(stream);
        style.Initialize(manager);
    }
    catch (const YOutOfMemory&)
    {
        return;
    }
    catch (const YException&)
    {
        return; // a damaged package or description: its error says what
    }
    PaintEverything(style);
}
} // namespace StylePackageFuzzing

using StylePackageFuzzing::FuzzStylePackage;
