#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/YEventTarget.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "gui/control/YControlEventParams.h"
#include "gui/lists/YMenu.h"
#include "gui/lists/YMenuBar.h"
#include "tests/gui/control/ControlTestSupport.h"
#include "tests/gui/control/ControlWindowTestSupport.h"
#include "tests/gui/raster/RasterTestSupport.h"

// The style of the menu tests: no borders, list rows 20 pixels high, check
// boxes 10 pixels, the arrow icon "right" 8 x 8, menu bar entries with 5
// pixels at either side overlapping by 2, a font of fixed advances (6
// pixels, lines 10 high), black texts and red shapes; the icon column of
// row templates is as wide as a test asks (none by default).
class MenuTestStyle : public TestStyle
{
public:
    static constexpr int32_t kRowHeight = 20;
    static constexpr int32_t kArrowSize = 8;

    MenuTestStyle() : font_(6)
    {
        layoutSpace = 0;
        defaultSizes[YControlType::VScrollBar] = YSize{10, 10};
        arrow_.SetSize(kArrowSize, kArrowSize);
        arrow_.Fill(255);
    }
    int32_t GetMetric(YStdSize metric) override
    {
        switch (metric)
        {
        case YStdSize::DefaultListBoxItemHeight:
            return kRowHeight;
        case YStdSize::ListBoxItemCheckBoxSize:
            return 10;
        case YStdSize::MenuBarLeftSize:
        case YStdSize::MenuBarRightSize:
            return 5;
        case YStdSize::MenuBarOverlapSize:
            return 2;
        case YStdSize::MaxStdIconSizeX:
            return iconColumn;
        default:
            return TestStyle::GetMetric(metric);
        }
    }
    YFont* GetStdFont(YStdFont, const YControl*, uint8_t) override { return &font_; }
    YColor GetStdColor(YStdColor color, YControl*, uint8_t) override
    {
        return color == YStdColor::Shape ? YColor(255, 0, 0, 255) : YColor(0, 0, 0, 255);
    }
    YAlphaMask* GetStdIcon(YStdIcon icon, const YControl*, uint8_t) override { return icon == 1 ? &arrow_ : nullptr; }
    bool PaintMenuBarItem(YControl&, YDrawer&, const YRect& rect, bool pressed, bool enabled) override
    {
        barItems.push_back(BarItem{rect, pressed, enabled});
        return false;
    }

    struct BarItem
    {
        YRect rect;
        bool pressed;
        bool enabled;
    };
    std::vector<BarItem> barItems;
    int32_t iconColumn = 0;

private:
    FixedTestFont font_;
    YAlphaMask arrow_;
};

// Records what menus and menu bars report, in the order it is delivered.
class MenuEventRecorder : public YEventTarget
{
public:
    void WatchClosing(YControl& menu) { menu.GetCloseEvent().AddHandler(this, &MenuEventRecorder::OnClosed); }
    void WatchRow(YMenuItem& row) { row.event.AddHandler(this, &MenuEventRecorder::OnRow); }
    void WatchBar(YMenuBar& bar) { bar.OnMenu.AddHandler(this, &MenuEventRecorder::OnMenu); }

    void OnClosed(const YOnNotifyParams& params) { log.push_back("closed " + Name(GetNotifySender(params))); }
    void OnRow(const YOnNotifyParams& params)
    {
        log.push_back("row " + std::to_string(GetNotifiedMenuItem(params)->id));
    }
    void OnMenu(const YOnMenuParams& params)
    {
        menus.push_back(params);
        log.push_back(params.row ? "menu row " + std::to_string(params.row->id) : "menu command");
    }

    std::vector<std::string> log;
    std::vector<YOnMenuParams> menus;

private:
    static std::string Name(const YControl* control) { return control ? control->GetIdentifier().ToStdString() : ""; }
};

// Keeps the values of a notify event's notifications.
class NotifyRecorder : public YEventTarget
{
public:
    void Watch(YControlNotifyEvent& event) { event.AddHandler(this, &NotifyRecorder::OnNotify); }
    void OnNotify(const YOnNotifyParams& params) { values.push_back(params.value); }
    std::vector<int64_t> values;
};

// A row showing a plain text, with an id.
inline std::unique_ptr<YMenuItem> PlainRow(const std::string& text, int64_t id)
{
    return YMenuItem::YMenuItemContent(YContent::FromText(YString::FromUTF8Text(text.c_str())), id);
}

// A headless screen 1600 x 1000 with an owner window at (100, 50), 200 x
// 150, all in the menu test style; menus are shown at the pointer and
// driven with injected input.
class MenuTest : public HeadlessTest
{
protected:
    static YWindowSystemHeadless::Options Screen()
    {
        YWindowSystemHeadless::Options options;
        options.workArea = YRect{0, 0, 1599, 999};
        return options;
    }

    MenuTest() : HeadlessTest(Screen())
    {
        if (!GetGlobalEventProcessor())
            CreateGlobalEventProcessor();
        Deliver();
        auto style = std::make_unique<MenuTestStyle>();
        style_ = style.get();
        manager_.SetStyle(std::move(style));
        owner_ = std::make_unique<ProbeControl>(nullptr, "Owner", YRect{0, 0, 199, 149});
        owner_->EditFlags().resizableX = false;
        owner_->EditFlags().resizableY = false;
        OpenWindow(*owner_, YPoint{100, 50}, owner_->GetSize());
        Realize(*owner_);
    }
    ~MenuTest() override
    {
        owner_.reset();
        Deliver();
    }

    static void Deliver() { GetGlobalEventProcessor()->ProcessEvents(); }

    // A menu of plain rows "Row 0", "Row 1", ... with the ids 100, 101, ...
    static std::unique_ptr<YMenu> MakeMenu(int rows, const char* identifier = "Menu")
    {
        auto menu = std::make_unique<YMenu>(nullptr, identifier);
        for (int i = 0; i < rows; ++i)
            menu->AddItem(PlainRow("Row " + std::to_string(i), 100 + i));
        return menu;
    }
    // Shows the menu without blocking, the pointer at the screen point.
    void Open(YMenu& menu, YPoint pointer = YPoint{150, 100})
    {
        system_->SetPointer(pointer);
        menu.ShowModalNoWait(owner_.get());
    }
    void Mouse(YControl& window, YMessageKind kind, YPoint point)
    {
        system_->InjectMouse(window, kind, point);
        system_->ProcessEvents();
    }
    void Click(YControl& window, YPoint point)
    {
        Mouse(window, YMessageKind::LeftDown, point);
        Mouse(window, YMessageKind::LeftUp, point);
    }
    void Key(YControl& window, uint32_t key)
    {
        system_->InjectKey(window, YMessageKind::KeyDown, key);
        system_->InjectKey(window, YMessageKind::KeyUp, key);
        system_->ProcessEvents();
    }
    // The window point of a row of a menu in one column.
    static YPoint RowPoint(const YMenuCore& menu, int32_t row)
    {
        const int32_t height = menu.GetItemHeightSetting();
        return YPoint{10, row * height + height / 2};
    }
    bool Shown(YControl& window) { return window.IsWindowVisible(); }
    YRect ScreenRect(YControl& window) { return system_->GetRecord(window)->screenRect; }

    MenuTestStyle* style_ = nullptr;
    std::unique_ptr<ProbeControl> owner_;
    MenuEventRecorder events_;
};
