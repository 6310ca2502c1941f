#pragma once

// Loads the input as a GUI description into a window root through the GUI
// XML loader (with the widget rows), creates the values its "value" and
// "maxvalue" elements declare, then lays the tree out and paints it into a
// small bitmap through a style with borders, captions and spacing. Loading
// and laying out may fail with a framework exception; nothing else may
// escape. Then it checks what the loader promises: every number a
// description gave lies within the bounds of GUI descriptions, the tree is
// no deeper than the loader allows, and every control a layout holds is a
// child of the layout's owner that names that layout as its own.
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "framework/core/YException.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/FuzzExpectations.h"
#include "gui/control/YControl.h"
#include "gui/control/YStyle.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/layout/YLayout.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/control/xml/YXmlLoader.h"
#include "gui/drawing/YBitmap.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/widgets/YWidgetXmlCreators.h"
#include "tests/support/WidgetServicesTestSupport.h"

namespace GuiXmlFuzzing
{
constexpr int32_t kCanvasWidth = 160;
constexpr int32_t kCanvasHeight = 120;
// Element levels the loader allows, and so control levels below the root.
constexpr int32_t kMaxDepth = 128;

// A style with one-pixel borders, a caption bar, spacing and default sizes
// by type, that paints each control as a filled and framed rectangle.
class FuzzStyle final : public YStyle
{
public:
    int32_t GetMetric(YStdSize metric) override
    {
        return metric == YStdSize::DefLayoutSpace || metric == YStdSize::DefGridLayoutSpace ? 2 : 0;
    }
    int32_t AddBorder(const YControl&, bool, int32_t size) override { return size + 2; }
    int32_t RemoveBorder(const YControl&, bool, int32_t size) override { return size - 2; }
    void GetClientRect(const YControl& control, YRect& controlRect, YRect& clientRect) override
    {
        const YSize size = control.GetDisplayedSize();
        controlRect = YRect{1, 1, size.width - 2, size.height - 2};
        if (control.GetCaptionType() != YCaptionType::None)
            controlRect.top = kCaption;
        clientRect = controlRect;
    }
    YSize GetDefaultClientSize(const YControl&) override { return YSize{8, 6}; }
    YSize GetDefaultSize(const YControl& control) override
    {
        return control.GetControlType() == YControlType::Panel ? YSize{40, 30} : YSize{10, 10};
    }
    YSize GetCollapsedSize(const YControl&) override { return YSize{0, kCaption}; }
    YSize ClientToControlSize(const YControl& control, YSize client, YBorderKind) override
    {
        const int32_t top = control.GetCaptionType() != YCaptionType::None ? kCaption : 1;
        return YSize{client.width + 2, client.height + top + 1};
    }
    void PrepareControl(YControl&) override {}
    void ReleaseControl(YControl&) override {}
    bool PaintControl(YControl& control, YDrawer& drawer) override
    {
        const YSize size = control.GetDisplayedSize();
        const YRect rect{0, 0, size.width - 1, size.height - 1};
        const uint8_t shade = uint8_t(40 + 20 * int32_t(control.GetControlType()));
        drawer.FillRectangle(rect, YColor(shade, 90, 160, 200), YColorOp::Alphablend);
        drawer.Rectangle(rect, YColor(230, 230, 230, 255), YColorOp::Copy);
        return true;
    }

private:
    static constexpr int32_t kCaption = 12;
};

// Creates the value of every "value" and "maxvalue" element, as value
// controls do, and shows its text.
inline void CreateValues(YXMLItem& element, int32_t depth)
{
    const YXMLItemList& children = element.SubItems();
    for (int32_t i = 0; i < children.Count() && depth < kMaxDepth; ++i)
    {
        YXMLItem& child = *children[i];
        if (child.GetName().Equals("value") || child.GetName().Equals("maxvalue"))
        {
            try
            {
                if (std::unique_ptr<YValue> value = CurrentXmlLoader().CreateValueFromXML(child))
                    value->GetText();
            }
            catch (const YException&)
            {
            }
        }
        CreateValues(child, depth + 1);
    }
}

inline bool InRange(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

// What loading promised, before the layout pass changes sizes.
inline void CheckLoaded(const YControl& control, int32_t depth)
{
    FuzzCheck(depth <= kMaxDepth, "a control tree deeper than the loader allows");
    constexpr int32_t kMax = kMaxGuiXmlMagnitude;
    FuzzCheck(InRange(control.GetPosition().x, -kMax, kMax) && InRange(control.GetPosition().y, -kMax, kMax),
              "a position beyond the bounds");
    FuzzCheck(InRange(control.GetSize().width, 0, kMax) && InRange(control.GetSize().height, 0, kMax),
              "a size beyond the bounds");
    FuzzCheck(InRange(control.GetMinimalClientSize().width, 0, kMax) &&
                  InRange(control.GetMinimalClientSize().height, 0, kMax),
              "a minimal client size beyond the bounds");
    FuzzCheck(InRange(control.GetLayoutRatio().x, 0, kMax) && InRange(control.GetLayoutRatio().y, 0, kMax),
              "a layout ratio beyond the bounds");
    FuzzCheck(InRange(control.GetLayoutBorder().x, -kMax, kMax) && InRange(control.GetLayoutBorder().y, -kMax, kMax),
              "a layout border beyond the bounds");
    for (int32_t l = 0; l < control.GetLayoutCount(); ++l)
    {
        const YLayout& layout = *control.GetLayout(l);
        for (int32_t i = 0; i < layout.GetControlCount(); ++i)
        {
            const YControl* placed = layout.GetControl(i);
            FuzzCheck(placed->GetParent() == &control, "a layout holds a control of another parent");
            FuzzCheck(placed->GetOwningLayout() == &layout, "a placed control names another layout");
        }
    }
    for (int32_t i = 0; i < control.GetChildCount(); ++i)
        CheckLoaded(*control.GetChild(i), depth + 1);
}

inline void PaintTree(YControl& control, YDrawer& canvas, const YRect& area)
{
    if (!control.IsShown())
        return;
    const YPoint origin = control.GetWindowOrigin();
    const YRect clip = IntersectRects(control.GetVisibleRect(), YRect{area.left - origin.x, area.top - origin.y,
                                                                      area.right - origin.x, area.bottom - origin.y});
    if (!clip.IsEmpty())
    {
        YDrawer shifted(&canvas, origin.x, origin.y);
        shifted.SetClipRect(clip);
        try
        {
            control.PaintSelf(shifted, clip);
        }
        catch (const YException&)
        {
        }
    }
    for (int32_t i = 0; i < control.GetChildCount(); ++i)
        PaintTree(*control.GetChild(i), canvas, area);
}

// Lays the window out as showing it does (a failure leaves it as far as it
// got), marks it realised and paints the whole tree onto a canvas.
inline void LayOutAndPaint(YControl& window)
{
    try
    {
        window.PerformLayout();
        window.EditFlags().realized = true;
        window.UpdatePositions();
    }
    catch (const YException&)
    {
    }
    YBitmap canvas;
    canvas.SetSize(kCanvasWidth, kCanvasHeight);
    YDrawerToYBitmap drawer(&canvas);
    PaintTree(window, drawer, YRect{0, 0, kCanvasWidth - 1, kCanvasHeight - 1});
}
} // namespace GuiXmlFuzzing

// The body of the GUI description targets: the description laid out and
// painted through the given style, the widgets' rows and the given ones
// registered.
inline void FuzzGuiXmlThrough(YStyle& style, const uint8_t* data, size_t size,
                              std::vector<YWidgetServices::XmlRowSet> moreRows = {})
{
    using namespace GuiXmlFuzzing;
    moreRows.insert(moreRows.begin(), &RegisterWidgetXmlCreators);
    DescriptionManager scope(std::move(moreRows));
    YMemoryStream stream;
    stream.Write(data, int32_t(size));
    stream.Seek(0, YStream::kSeekFromStart);
    YXMLItem description;
    try
    {
        if (!description.Load(stream))
            return;
    }
    catch (const YException&)
    {
        return; // the XML reader's own target covers broken markup
    }

    YControl window(nullptr, "Window");
    window.SetStyle(&style);
    window.SetControlType(YControlType::Window);
    try
    {
        window.LoadFromXML(description);
    }
    catch (const YException&)
    {
    }
    CheckLoaded(window, 0);
    CreateValues(description, 0);
    LayOutAndPaint(window);
    window.EditFlags().realized = false;
}

// Through the test style, with the given rows besides the widgets'.
inline void FuzzGuiXmlWithRows(const uint8_t* data, size_t size, std::vector<YWidgetServices::XmlRowSet> moreRows)
{
    GuiXmlFuzzing::FuzzStyle style;
    FuzzGuiXmlThrough(style, data, size, std::move(moreRows));
}

inline void FuzzGuiXml(const uint8_t* data, size_t size)
{
    FuzzGuiXmlWithRows(data, size, {});
}
