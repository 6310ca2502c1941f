#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/module/YAlertResponder.h"
#include "framework/platform/YClipboard.h"
#include "framework/platform/YClipboardBackend.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/content/YTimer.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "tests/gui/control/ControlTestSupport.h"
#include "tests/gui/control/ControlWindowTestSupport.h"
#include "tests/gui/raster/RasterTestSupport.h"
#include "tests/support/WidgetServicesTestSupport.h"

// The test style with a font of fixed advances: every printable character
// and the blank is 6 pixels wide, a line 10 pixels high. Scroll bars are 10
// pixels thick, edits 120 x 20 by default.
class WidgetTestStyle : public TestStyle
{
public:
    static constexpr int32_t kAdvance = 6;
    static constexpr int32_t kLineHeight = FixedTestFont::kLineHeight;

    WidgetTestStyle() : font_(kAdvance)
    {
        defaultSizes[YControlType::Edit] = YSize{120, 20};
        defaultSizes[YControlType::VScrollBar] = YSize{10, 10};
        defaultSizes[YControlType::HScrollBar] = YSize{10, 10};
        defaultSizes[YControlType::Button] = YSize{20, 20};
        defaultSizes[YControlType::NoBackground] = YSize{20, 20};
    }
    YFont* GetStdFont(YStdFont, const YControl*, uint8_t) override { return &font_; }
    YColor GetStdColor(YStdColor, YControl*, uint8_t) override { return YColor(0, 0, 0, 255); }

private:
    FixedTestFont font_;
};

// Records the alerts and error boxes shown meanwhile.
class AlertRecorder final : public YAlertResponder
{
public:
    AlertRecorder() : previous_(SetAlertResponder(this)) {}
    ~AlertRecorder() override { SetAlertResponder(previous_); }
    void ShowAlert(const YString& text) override { shown.push_back(text.ToStdString()); }

    std::vector<std::string> shown;

private:
    YAlertResponder* previous_;
};

// Shows no menu, but keeps the rows of the last one and lets the test
// choose a row (or close it) as the user would. Menus may outlive it.
class MenuRecorder final : public YPopupMenuPresenter
{
public:
    MenuRecorder() : previous_(SwapPopupMenus(this)) {}
    ~MenuRecorder() override
    {
        *self_ = nullptr;
        RestorePopupMenus(previous_);
    }

    std::unique_ptr<YOpenPopupMenu> Show(YControl& owner, const std::vector<YPopupMenuRow>& rows,
                                         ChoiceHandler onClosed) override
    {
        this->owner = &owner;
        this->rows = rows;
        columns = 1;
        ++shownCount;
        handler_ = std::move(onClosed);
        auto menu = std::make_unique<OpenMenu>(self_);
        open_ = menu.get();
        return menu;
    }
    std::unique_ptr<YOpenPopupMenu> ShowInColumns(YControl& owner, const std::vector<YPopupMenuRow>& rows,
                                                  int32_t count, ChoiceHandler onClosed) override
    {
        std::unique_ptr<YOpenPopupMenu> menu = Show(owner, rows, std::move(onClosed));
        columns = count;
        return menu;
    }
    bool IsOpen() const noexcept { return open_ != nullptr; }
    // Chooses the row with the id (-1: closes the menu without a choice).
    void Choose(int32_t id)
    {
        ASSERT_TRUE(IsOpen());
        open_ = nullptr;
        auto handler = std::move(handler_);
        handler(id);
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const YPopupMenuRow& row : rows)
            texts.push_back(row.text.ToStdString());
        return texts;
    }
    std::vector<bool> Enabled() const
    {
        std::vector<bool> enabled;
        for (const YPopupMenuRow& row : rows)
            enabled.push_back(row.enabled);
        return enabled;
    }

    YControl* owner = nullptr;
    std::vector<YPopupMenuRow> rows;
    int32_t columns = 1;
    int shownCount = 0;

private:
    class OpenMenu final : public YOpenPopupMenu
    {
    public:
        explicit OpenMenu(std::shared_ptr<MenuRecorder*> recorder) : recorder_(std::move(recorder)) {}
        ~OpenMenu() override
        {
            if (MenuRecorder* recorder = *recorder_; recorder && recorder->open_ == this)
                recorder->open_ = nullptr;
        }

    private:
        std::shared_ptr<MenuRecorder*> recorder_;
    };

    std::shared_ptr<MenuRecorder*> self_ = std::make_shared<MenuRecorder*>(this);
    YPopupMenuPresenter* previous_;
    ChoiceHandler handler_;
    OpenMenu* open_ = nullptr;
};

// Counts the notifications of an event as they are delivered.
class NotifyCounter : public YEventTarget
{
public:
    void Watch(YControlNotifyEvent& event) { event.AddHandler(this, &NotifyCounter::OnNotify); }
    void OnNotify(const YOnNotifyParams&) { ++count; }
    int count = 0;
};

// A headless window in the widget test style, a fresh in-process clipboard,
// and helpers that type into the focused control through the window system.
class WidgetWindowTest : public ControlWindowTest
{
protected:
    WidgetWindowTest()
    {
        root_->SetStyle(&style_);
        SetClipboardBackend(nullptr);
    }
    ~WidgetWindowTest() override
    {
        root_.reset();
        SetClipboardBackend(nullptr);
        Deliver();
    }

    // An edit at a fixed rectangle of the window, with the focus once shown.
    template <class Edit = YEdit>
    Edit* AddEdit(const char* text, YRect rect = YRect{10, 10, 129, 29}, bool withKeyboard = false)
    {
        Edit* edit = nullptr;
        if constexpr (std::is_constructible_v<Edit, YControl*, const char*, const char*, bool>)
            edit = &root_->Make<Edit>("Edit", text, withKeyboard);
        else
            edit = &root_->Make<Edit>("Edit", text);
        edit->EditFlags().automaticSize = false;
        edit->EditFlags().autoDetectMinimalSize = false;
        edit->SetPosition(YPoint{rect.left, rect.top});
        edit->SetSizeValue(YSize{rect.right - rect.left + 1, rect.bottom - rect.top + 1});
        return edit;
    }
    void ShowFocused(YControl& control)
    {
        Show();
        control.SetFocus();
        Deliver();
    }
    // Types the characters as a keyboard does: each one a character message.
    void Type(const std::u16string& text, uint8_t modifiers = 0)
    {
        for (char16_t c : text)
            system_->InjectKey(*root_, YMessageKind::Character, 0, c, modifiers);
        system_->ProcessEvents();
    }
    // A key press and release; returns what the press answered.
    int32_t Press(uint32_t key, uint8_t modifiers = 0) { return Stroke(key, modifiers); }
    static std::string Text(const YEdit& edit) { return edit.GetText().ToStdString(); }
    static void PutOnClipboard(const char* text) { CopyTextToClipboard(YString::FromUTF8Text(text)); }
    static std::string ClipboardText() { return PasteTextFromClipboard().ToStdString(); }

    // Runs the action on the newest window once a modal loop has started
    // (the script's wait lets a timer fire inside the loop); the action
    // queues the input the loop then delivers.
    void WhenModalRuns(std::function<void(YControl& window)> action)
    {
        modalScript_ = std::make_unique<ModalScript>(manager_, std::move(action));
        modalScript_->Start(5);
        system_->InjectWait(10);
    }

    WidgetTestStyle style_;

private:
    class ModalScript final : public YTimer
    {
    public:
        ModalScript(YWindowsCore& manager, std::function<void(YControl&)> action)
            : manager_(manager), action_(std::move(action))
        {
        }
        void OnTimer() override
        {
            Stop();
            YArray<YControl*>& windows = manager_.GetWindows();
            if (windows.Count() > 0)
                action_(*windows[windows.Count() - 1]);
        }

    private:
        YWindowsCore& manager_;
        std::function<void(YControl&)> action_;
    };
    std::unique_ptr<ModalScript> modalScript_;
};
