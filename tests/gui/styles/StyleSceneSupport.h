#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/module/YGlobalEventProcessor.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControl.h"
#include "gui/styles/YStyledControls.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/window/YWindowSystemHeadless.h"
#include "tests/gui/styles/StyleTestSupport.h"
#include "tests/gui/window/HeadlessTestSupport.h"

// A control at a fixed rectangle of its parent, of a type, painting what it
// is given, with a draw state of the test's choice when one is set.
class SceneControl : public YControl
{
public:
    SceneControl(YControl* parent, YControlType type, YRect rect) : YControl(parent, "")
    {
        SetControlType(type);
        EditFlags().automaticSize = false;
        EditFlags().autoDetectMinimalSize = false;
        SetPosition(YPoint{rect.left, rect.top});
        SetSizeValue(YSize{rect.right - rect.left + 1, rect.bottom - rect.top + 1});
    }
    uint8_t GetDrawState() override { return forcedState >= 0 ? uint8_t(forcedState) : YControl::GetDrawState(); }
    void Paint(YDrawer& drawer) override
    {
        if (onPaint)
            onPaint(drawer);
    }

    int32_t forcedState = -1;
    std::function<void(YDrawer&)> onPaint;
};

// A scroll bar whose locator covers the middle half of the bar.
class SceneScrollBar : public SceneControl, public YStyledScrollBar
{
public:
    using SceneControl::SceneControl;
    void ComputeLocator(int32_t arrowSize, int32_t minimalLength, int32_t& start, int32_t& end) override
    {
        const YSize size = GetSize();
        const int32_t length = GetControlType() == YControlType::VScrollBar ? size.height : size.width;
        const int32_t room = length - 2 * arrowSize;
        start = arrowSize + room / 4;
        end = start + std::max(minimalLength, room / 2) - 1;
    }
};

class SceneCheckBox : public SceneControl, public YStyledCheckBox
{
public:
    using SceneControl::SceneControl;
    bool IsRadioLook() const override { return radio; }
    YCheckBoxState GetCheckState() const override { return checkState; }

    bool radio = false;
    YCheckBoxState checkState = YCheckBoxState::Off;
};

// Style tests that show a window of a style through the headless window
// system (a 1920 x 1080 work area) and paint it with the software drawer.
class StyleSceneTest : public StyleTest
{
protected:
    void SetUp() override
    {
        StyleTest::SetUp();
        if (!GetGlobalEventProcessor())
            CreateGlobalEventProcessor();
        system_ = InstallHeadlessWindowSystem(manager_);
    }
    void TearDown() override
    {
        window_.reset();
        style_.reset();
        GetGlobalEventProcessor()->ProcessEvents();
        YWindowsCore::SetInstance(nullptr);
        StyleTest::TearDown();
    }

    // The package of the shipped style folder, initialised.
    void LoadShippedStyle(const char* name)
    {
        style_ = std::make_unique<YTexturedStyle>();
        style_->SetResourcePathSetting(YSTYLE_FOLDER);
        YXMLItem settings;
        settings.SetAttribute("Style", name);
        style_->LoadSettings(settings);
        style_->Initialize(manager_);
    }
    // A window root of the style with a normal caption.
    void MakeWindow(YSize size, const char* caption)
    {
        window_ = std::make_unique<YControl>(nullptr, "Scene");
        window_->SetStyle(style_.get());
        window_->SetControlType(YControlType::Window);
        window_->SetCaption(caption, YCaptionType::Normal);
        window_->EditFlags().automaticSize = false;
        window_->SetSizeValue(size);
    }
    template <class Control>
    Control& Place(YControl* parent, YControlType type, YRect rect)
    {
        return parent->Make<Control>(type, rect);
    }
    // Opens, realizes and shows the window, then (resizable in both
    // directions, laid out again) paints it.
    void ShowAndPaint()
    {
        window_->CreateWindowLock();
        window_->SetPosition(YPoint{100, 50});
        system_->CreateWindow(*window_, window_->GetCaption(), 0, YPoint{100, 50}, window_->GetSize(), false);
        window_->EditFlags().window = true;
        manager_.AddWindow(window_.get());
        window_->RealizeWindow();
        system_->ShowWindow(*window_);
        window_->EditFlags().resizableX = window_->EditFlags().resizableY = true;
        window_->PerformLayout();
        window_->UpdatePositions();
        window_->Invalidate();
        system_->PumpMessagesFor(*window_, 0);
    }

    YWindowSystemHeadless* system_ = nullptr;
    std::unique_ptr<YTexturedStyle> style_;
    std::unique_ptr<YControl> window_;
};
