#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/YEventTarget.h"
#include "gui/lists/YListBox.h"
#include "gui/lists/YTreeControl.h"
#include "gui/widgets/YScrollBar.h"
#include "tests/gui/control/ControlTestSupport.h"
#include "tests/gui/control/ControlWindowTestSupport.h"
#include "tests/gui/raster/RasterTestSupport.h"

// A style for list tests: no borders and no layout spacing, rows 16 pixels
// high, check boxes 10 pixels, a 10-pixel scroll bar, a font of fixed
// advances (6 pixels, lines 10 high); it records what it is asked to paint.
class ListTestStyle : public TestStyle
{
public:
    struct Row
    {
        YRect rect;
        YListItemFlag flags;
        bool current;
        uint8_t state; // the drawer's paint state
    };
    struct Check
    {
        YCheckBoxState state;
        YRect rect;
    };
    struct Line
    {
        YPoint from;
        YPoint to;
    };
    struct Box
    {
        YRect rect;
        bool open;
    };

    ListTestStyle() : font_(6)
    {
        layoutSpace = 0;
        defaultSizes[YControlType::VScrollBar] = YSize{10, 10};
        defaultSizes[YControlType::ListBox] = YSize{100, 60};
        defaultSizes[YControlType::TreeControl] = YSize{100, 60};
    }
    int32_t GetMetric(YStdSize metric) override
    {
        switch (metric)
        {
        case YStdSize::DefaultListBoxItemHeight:
        case YStdSize::DefaultTreeItemHeight:
            return 16;
        case YStdSize::ListBoxItemCheckBoxSize:
        case YStdSize::TreeItemCheckBoxSize:
            return 10;
        default:
            return TestStyle::GetMetric(metric);
        }
    }
    YFont* GetStdFont(YStdFont, const YControl*, uint8_t) override { return &font_; }
    bool PaintListItem(YControl&, YDrawer& drawer, const YRect& rect, YListItemFlag flags, bool current) override
    {
        rows.push_back(Row{rect, flags, current, drawer.GetPaintState()});
        return false;
    }
    void PaintCheckMark(YControl&, YDrawer&, YCheckBoxState state, const YRect& rect) override
    {
        checks.push_back(Check{state, rect});
    }
    void PaintTreeLine(YControl&, YDrawer&, YPoint from, YPoint to) override { lines.push_back(Line{from, to}); }
    void PaintTreeExpander(YControl&, YDrawer&, const YRect& rect, int32_t, int32_t, bool open) override
    {
        boxes.push_back(Box{rect, open});
    }
    void ClearRecords()
    {
        rows.clear();
        checks.clear();
        lines.clear();
        boxes.clear();
    }

    std::vector<Row> rows;
    std::vector<Check> checks;
    std::vector<Line> lines;
    std::vector<Box> boxes;

private:
    FixedTestFont font_;
};

// Counts the notifications of the list controls as they are delivered and
// keeps the item events' values.
class ListEventRecorder : public YEventTarget
{
public:
    void Watch(YListBoxBase& list)
    {
        list.OnSelectionChange.AddHandler(this, &ListEventRecorder::OnSelection);
        list.OnScroll.AddHandler(this, &ListEventRecorder::OnScrolled);
        list.OnEnter.AddHandler(this, &ListEventRecorder::OnEntered);
    }
    void WatchMoves(YListBoxCore& list)
    {
        list.OnItemMoving.AddHandler(this, &ListEventRecorder::OnMoving);
        list.OnItemMoved.AddHandler(this, &ListEventRecorder::OnMoved);
    }
    template <class Item>
    void WatchChecks(YListBoxT<Item>& list)
    {
        list.OnItemCheck.AddHandler(this, &ListEventRecorder::OnItemChecked<Item>);
    }
    void WatchTree(YTreeControl& tree)
    {
        Watch(tree);
        tree.OnItemCheck.AddHandler(this, &ListEventRecorder::OnTreeCheck);
        tree.OnItemOpen.AddHandler(this, &ListEventRecorder::OnTreeOpen);
    }

    void OnSelection(const YOnNotifyParams&) { ++selections; }
    void OnScrolled(const YOnNotifyParams&) { ++scrolls; }
    void OnEntered(const YOnNotifyParams&) { ++enters; }
    void OnMoving(const YOnItemParams<YVector2DT<int32_t>>& p) { moving.push_back(p.item); }
    void OnMoved(const YOnItemParams<YVector2DT<int32_t>>& p) { moved.push_back(p.item); }
    template <class Item>
    void OnItemChecked(const YOnItemParams<Item*>& p)
    {
        checked.push_back(p.item);
    }
    void OnTreeCheck(const YOnItemParams<YTreeControlItem*>& p) { treeChecks.push_back(p.item); }
    void OnTreeOpen(const YOnItemParams<YTreeControlItem*>& p) { treeOpens.push_back(p.item); }

    int selections = 0;
    int scrolls = 0;
    int enters = 0;
    std::vector<YVector2DT<int32_t>> moving;
    std::vector<YVector2DT<int32_t>> moved;
    std::vector<const void*> checked;
    std::vector<YTreeControlItem*> treeChecks;
    std::vector<YTreeControlItem*> treeOpens;
};

inline std::unique_ptr<YListBoxItem> TextRow(const std::string& text, YListItemFlag flags = YListItemFlag::NewRow)
{
    auto row = std::make_unique<YListBoxItem>(YContent::FromText(YString::FromUTF8Text(text.c_str())), flags);
    return row;
}

// A headless window in the list test style; list controls placed at fixed
// rectangles of it, and the mouse and keys injected through the window system.
class ListWindowTest : public ControlWindowTest
{
protected:
    ListWindowTest() { root_->SetStyle(&style_); }
    ~ListWindowTest() override
    {
        root_.reset();
        Deliver();
    }

    template <class Control>
    Control* Place(Control* control, YRect rect)
    {
        control->EditFlags().automaticSize = false;
        control->EditFlags().autoDetectMinimalSize = false;
        control->SetPosition(YPoint{rect.left, rect.top});
        control->SetSizeValue(YSize{rect.right - rect.left + 1, rect.bottom - rect.top + 1});
        return control;
    }
    // A list of rows "Row 0", "Row 1", ... at the rectangle: with the
    // 10-pixel scroll bar its client area is 10 pixels narrower.
    YListBox* AddList(int rows, YRect rect = YRect{10, 10, 109, 49})
    {
        YListBox* list = Place(&root_->Make<YListBox>("List"), rect);
        list->CreateItemList();
        for (int i = 0; i < rows; ++i)
            list->GetItemList()->Add(TextRow("Row " + std::to_string(i)));
        return list;
    }
    // Shows the window the first time, lays it out again afterwards (for
    // controls added since).
    void LayOut()
    {
        if (!shown_)
            Show();
        else
            root_->UpdatePositions();
        shown_ = true;
    }
    // Lays the list out again at a new size (window coordinates kept).
    static void Resize(YListBoxBase& list, YSize size)
    {
        list.SetSizeValue(size);
        list.UpdatePosition();
    }
    void Click(YPoint point, uint8_t modifiers = 0)
    {
        Mouse(YMessageKind::LeftDown, point, modifiers);
        Mouse(YMessageKind::LeftUp, point, modifiers);
    }
    void Wheel(YPoint point, int32_t delta)
    {
        system_->InjectWheel(*root_, point, delta);
        system_->ProcessEvents();
    }
    // The window point of row i of a list placed at (10, 10) (fixed rows, one column).
    static YPoint RowPoint(int32_t row, int32_t x = 40) { return YPoint{10 + x, 10 + row * 16 + 8}; }

    static std::vector<int32_t> Selected(const YListBoxCore& list)
    {
        std::vector<int32_t> selected;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            if (HasAnyFlag(list.GetItemFlagsAt(i), YListItemFlag::Selected))
                selected.push_back(i);
        return selected;
    }
    static std::vector<std::string> Texts(const YListBox& list)
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            texts.push_back(list.GetItem(i)->GetText().ToStdString());
        return texts;
    }

    ListTestStyle style_;
    ListEventRecorder events_;

private:
    bool shown_ = false;
};

// A tree control at (10, 10), 100 x 110: with the scroll bar its client
// area is 90 x 110, six whole rows of 16 pixels and a partial seventh.
class TreeWindowTest : public ListWindowTest
{
protected:
    YTreeControl* AddTree(YRect rect = YRect{10, 10, 109, 119})
    {
        tree_ = Place(&root_->Make<YTreeControl>("Tree"), rect);
        tree_->CreateRoot()->content = YContent::FromText("Root");
        return tree_;
    }
    static YTreeControlItem* Add(YTreeControlItem* parent, const std::string& text)
    {
        auto item = std::make_unique<YTreeControlItem>();
        item->content = YContent::FromText(YString::FromUTF8Text(text.c_str()));
        return parent->AddChild(std::move(item));
    }
    // The item of that text, searched through the whole tree.
    YTreeControlItem* Find(const std::string& text) const
    {
        std::vector<YTreeControlItem*> pending{tree_->GetRoot()};
        while (!pending.empty())
        {
            YTreeControlItem* item = pending.back();
            pending.pop_back();
            if (item->GetText().ToStdString() == text)
                return item;
            for (YTreeControlItem* child : item->children)
                pending.push_back(child);
        }
        return nullptr;
    }
    static std::string TextOf(const YTreeControlItem* item) { return item ? item->GetText().ToStdString() : "<none>"; }
    // The texts of the shown order.
    std::vector<std::string> ShownOrder() const
    {
        std::vector<std::string> texts;
        for (YTreeControlItem* x = tree_->GetFirstItem(); x; x = tree_->GetNextShownItem(x))
            texts.push_back(TextOf(x));
        return texts;
    }
    // The window point of a row of the tree, x in control coordinates.
    static YPoint TreePoint(int32_t row, int32_t x) { return YPoint{10 + x, 10 + row * 16 + 8}; }

    YTreeControl* tree_ = nullptr;
};
