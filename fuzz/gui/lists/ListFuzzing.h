#pragma once

// Reads the input as the XML of the list controls, the GUI description of a
// list box, a tree control, a menu and a menu bar ("item" children as rows
// and entries, nested "item" elements as tree items and sub-menus) and then
// the window state of the list and the tree, on a headless window
// with the widget test's plain geometry: loads the description, lays the
// window out, applies the same element as a saved state, paints, and steers
// a little with keys. Loading may fail with a framework exception; nothing
// else may escape. Then it checks what the controls promise: the current
// row lies in the list, a hidden root is never current, the first visible
// item is in the shown order, a menu measures itself into at least one
// column of rows at least a pixel high, a menu bar's current entry is one
// of its entries, and a state a control saved, once loaded, loads back to
// the same state.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/YException.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/FuzzExpectations.h"
#include "fuzz/gui/window/WindowStateFuzzing.h"
#include "gui/control/YControl.h"
#include "gui/control/YStyle.h"
#include "gui/drawing/YBitmap.h"
#include "gui/lists/YListBox.h"
#include "gui/lists/YMenuBar.h"
#include "gui/lists/YTreeControl.h"
#include "gui/raster/YDrawerToYBitmap.h"

namespace ListFuzzing
{
// Rows 12 pixels high, 8-pixel check boxes, an 8-pixel scroll bar, no borders.
class FuzzStyle final : public YStyle
{
public:
    int32_t GetMetric(YStdSize metric) override
    {
        switch (metric)
        {
        case YStdSize::DefaultListBoxItemHeight:
        case YStdSize::DefaultTreeItemHeight:
            return 12;
        case YStdSize::ListBoxItemCheckBoxSize:
        case YStdSize::TreeItemCheckBoxSize:
            return 8;
        default:
            return 0;
        }
    }
    int32_t AddBorder(const YControl&, bool, int32_t size) override { return size; }
    int32_t RemoveBorder(const YControl&, bool, int32_t size) override { return size; }
    void GetClientRect(const YControl& control, YRect& controlRect, YRect& clientRect) override
    {
        const YSize size = control.GetDisplayedSize();
        controlRect = YRect{0, 0, size.width - 1, size.height - 1};
        clientRect = controlRect;
    }
    YSize GetDefaultClientSize(const YControl& control) override { return GetDefaultSize(control); }
    YSize GetDefaultSize(const YControl& control) override
    {
        return control.GetControlType() == YControlType::VScrollBar ? YSize{8, 8} : YSize{};
    }
    YSize GetCollapsedSize(const YControl&) override { return YSize{}; }
    YSize ClientToControlSize(const YControl&, YSize client, YBorderKind) override { return client; }
    void PrepareControl(YControl&) override {}
    void ReleaseControl(YControl&) override {}
    bool PaintListItem(YControl&, YDrawer& drawer, const YRect& rect, YListItemFlag flags, bool current) override
    {
        drawer.FillRectangle(rect, YColor(uint8_t(uint8_t(flags) * 7), current ? 200 : 40, 90, 255), YColorOp::Copy);
        return false;
    }
};

// A control at a fixed place and size, which the layout leaves alone.
template <class Control>
Control* FixedAt(Control* control, const YRect& rect)
{
    control->EditFlags().automaticSize = false;
    control->EditFlags().autoDetectMinimalSize = false;
    control->SetRect(rect);
    return control;
}

inline std::string SavedState(YControl& control)
{
    YXMLItem state("State");
    control.SaveState(state);
    YMemoryStream stream;
    state.Save(stream, true, "utf-8");
    const int64_t size = stream.GetSize();
    stream.Seek(0, YStream::kSeekFromStart);
    return std::string(reinterpret_cast<const char*>(stream.GetCurrentData()), size_t(size));
}

// Loads a state the control saved into it: rows and items without a text
// are not kept, so the first load may move the current or first visible
// item to one that is; from then on the state saved loads back to itself.
inline void LoadOwnState(YControl& control)
{
    YXMLItem state("State");
    control.SaveState(state);
    control.LoadState(state);
}

inline void CheckStateRoundTrip(YControl& control)
{
    LoadOwnState(control);
    const std::string settled = SavedState(control);
    LoadOwnState(control);
    FuzzCheck(SavedState(control) == settled, "a saved state did not load back to itself");
}

inline void CheckList(YListBox& list)
{
    FuzzCheck(list.GetCount() == 0 || list.IsValidIndex(list.GetCurrentIndex()), "the current row left the list");
    FuzzCheck(list.GetColumnCount() >= 1 && list.GetColumnWidth() >= 1, "a column count or width below 1");
}

inline void CheckTree(YTreeControl& tree)
{
    FuzzCheck(!tree.GetRoot() || tree.IsShowRoot() || tree.GetCurrentItem() != tree.GetRoot(),
              "a hidden root is current");
    if (YTreeControlItem* first = tree.GetFirstVisibleItem())
        FuzzCheck(tree.GetItemIndex(first) >= 0, "the first visible item is not shown");
}

inline void CheckMenu(YMenu& menu)
{
    int32_t width = 0;
    int32_t height = 0;
    menu.GetMinimalSize(width, height);
    FuzzCheck(width >= 0 && height >= 0, "a menu measured a negative size");
    FuzzCheck(menu.GetColumnCount() >= 1, "a menu without a column");
    FuzzCheck(menu.IsNaturalRowSize() || menu.GetItemHeightSetting() >= 1, "a menu row height below 1");
}

inline void CheckMenuBar(YMenuBar& bar)
{
    FuzzCheck(bar.GetCurrentEntry() == -1 || bar.IsValidEntry(bar.GetCurrentEntry()),
              "the current entry left the menu bar");
}

inline void Paint(YControl& window, YBitmap& bitmap)
{
    YDrawerToYBitmap canvas(&bitmap);
    for (int32_t i = 0; i < window.GetChildCount(); ++i)
    {
        YControl& control = *window.GetChild(i);
        const YPoint origin = control.GetWindowOrigin();
        YDrawer shifted(&canvas, origin.x, origin.y);
        shifted.SetClipRect(control.GetVisibleRect());
        control.PaintSelf(shifted, control.GetVisibleRect());
    }
}

inline void Press(YControl& window, uint32_t key)
{
    YControlMessage message;
    message.kind = YMessageKind::KeyDown;
    message.key = key;
    window.DispatchMessage(message);
    message.kind = YMessageKind::KeyUp;
    window.DispatchMessage(message);
}
} // namespace ListFuzzing

inline void FuzzListControls(const uint8_t* data, size_t size)
{
    using namespace ListFuzzing;
    YXMLItem element;
    try
    {
        YMemoryStream stream;
        stream.Write(data, int32_t(size));
        stream.Seek(0, YStream::kSeekFromStart);
        if (!element.Load(stream))
            return;
    }
    catch (const YException&)
    {
        return; // the XML reader's own target covers broken markup
    }
    WindowStateFuzzing::Scope scope;
    FuzzStyle style;
    YControl window(nullptr, "Window");
    window.SetStyle(&style);
    window.EditFlags().automaticSize = false;
    window.EditFlags().autoDetectMinimalSize = false;
    YListBox* list = FixedAt(&window.Make<YListBox>("List"), YRect{0, 0, 119, 59});
    YTreeControl* tree = FixedAt(&window.Make<YTreeControl>("Tree"), YRect{0, 60, 119, 99});
    YMenuBar* bar = FixedAt(&window.Make<YMenuBar>("Bar"), YRect{0, 100, 119, 119});
    window.CreateWindow(nullptr, "Window", 0, YPoint{0, 0}, YSize{120, 120}, false);
    YMenu menu;
    menu.SetStyle(&style);
    for (YControl* control : {static_cast<YControl*>(list), static_cast<YControl*>(tree), static_cast<YControl*>(bar),
                              static_cast<YControl*>(&menu)})
    {
        try
        {
            control->LoadFromXML(element);
        }
        catch (const YException&)
        {
            // A bad content attribute stops the description where it was.
        }
    }
    window.RealizeWindow();
    window.UpdatePositions();
    list->LoadState(element);
    tree->LoadState(element);
    CheckList(*list);
    CheckTree(*tree);
    CheckMenu(menu);
    CheckMenuBar(*bar);

    YBitmap bitmap(120, 120);
    Paint(window, bitmap);
    for (YControl* control : {static_cast<YControl*>(list), static_cast<YControl*>(tree), static_cast<YControl*>(bar)})
    {
        control->SetFocus();
        for (const uint32_t key : {YKeyCode::End, YKeyCode::PageUp, YKeyCode::Down, YKeyCode::Return, YKeyCode::Space})
            Press(window, key);
    }
    CheckList(*list);
    CheckTree(*tree);
    CheckMenuBar(*bar);
    Paint(window, bitmap);
    CheckStateRoundTrip(*list);
    CheckStateRoundTrip(*tree);
}
