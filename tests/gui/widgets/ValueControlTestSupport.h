#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/module/YGlobalEventProcessor.h"
#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueList.h"
#include "framework/values/YValueNumber.h"
#include "gui/control/YControlEventParams.h"
#include "gui/widgets/YValueMenu.h"
#include "tests/gui/control/ControlTestSupport.h"
#include "tests/gui/control/ControlWindowTestSupport.h"
#include "tests/gui/raster/RasterTestSupport.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

// The value controls' test style: a font of fixed 6-pixel advances and
// 10-pixel lines, fixed colours (text black, shape a half-transparent grey)
// and default sizes for the value controls.
class ValueTestStyle : public TestStyle
{
public:
    static constexpr YColor kShape{100, 100, 100, 200};

    ValueTestStyle() : font_(6)
    {
        for (YControlType type : {YControlType::Button, YControlType::NoBackground, YControlType::CheckBox})
            defaultSizes[type] = YSize{20, 20};
        defaultSizes[YControlType::Tracker] = YSize{100, 20};
        defaultSizes[YControlType::Knob] = YSize{40, 40};
        defaultSizes[YControlType::Edit] = YSize{60, 20};
    }
    YFont* GetStdFont(YStdFont, const YControl*, uint8_t) override { return &font_; }
    YColor GetStdColor(YStdColor color, YControl*, uint8_t) override
    {
        return color == YStdColor::Shape ? kShape : YColor(0, 0, 0, 255);
    }
    YRect DialRect(YControl& control) override { return centredDial ? *centredDial : TestStyle::DialRect(control); }
    int32_t GetMetric(YStdSize metric) override
    {
        if (metric == YStdSize::LabelSpace)
            return 5;
        if (metric == YStdSize::VSplitterSize || metric == YStdSize::HSplitterSize)
            return 1;
        return TestStyle::GetMetric(metric);
    }

    // Where a style that centres its dials paints one; none: the default.
    std::optional<YRect> centredDial;

private:
    FixedTestFont font_;
};

// Records the plain value menus shown and chooses a row as the user would.
class ValueMenuRecorder final : public YValueMenuPresenter
{
public:
    ValueMenuRecorder() : previous_(SwapValueMenus(this)) {}
    ~ValueMenuRecorder() override { RestoreValueMenus(previous_); }

    std::unique_ptr<OpenMenu> Show(YControl&, const std::vector<Row>& shown, int32_t columnCount,
                                   ChoiceHandler onClosed) override
    {
        rows = shown;
        columns = columnCount;
        ++count;
        handler = std::move(onClosed);
        return std::make_unique<OpenMenu>();
    }
    // Chooses a row's index (-1: closes without a choice).
    void Choose(int32_t index)
    {
        ASSERT_TRUE(handler);
        auto chosen = std::move(handler);
        handler = nullptr;
        chosen(index);
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Row& row : rows)
            texts.push_back(row.content.GetText().ToStdString());
        return texts;
    }

    std::vector<Row> rows;
    int32_t columns = 0;
    int count = 0;
    ChoiceHandler handler;

private:
    YValueMenuPresenter* previous_;
};

// Counts the notifications of an event as they are delivered, and what the
// watched change counter read meanwhile.
class NotificationCounter : public YEventTarget
{
public:
    void Watch(YControlNotifyEvent& event) { event.AddHandler(this, &NotificationCounter::OnNotify); }
    void OnNotify(const YOnNotifyParams&)
    {
        ++count;
        if (counter)
            countersSeen.push_back(*counter);
    }
    int count = 0;
    const int32_t* counter = nullptr;
    std::vector<int32_t> countersSeen;
};

// A headless window (of the widget tests) in the value test style with
// helpers that place controls and drive them with injected input.
class ValueControlTest : public WidgetWindowTest
{
protected:
    ValueControlTest() { root_->SetStyle(&valueStyle_); }
    // The window goes before its style.
    ~ValueControlTest() override
    {
        root_.reset();
        Deliver();
    }

    // Fixes a control at a rectangle of the window.
    template <class Control>
    Control& Place(Control* control, YRect rect)
    {
        control->EditFlags().automaticSize = false;
        control->EditFlags().autoDetectMinimalSize = false;
        control->YControl::SetPosition(YPoint{rect.left, rect.top});
        control->SetSizeValue(YSize{rect.right - rect.left + 1, rect.bottom - rect.top + 1});
        return *control;
    }
    void Wheel(YPoint point, int32_t delta, uint8_t modifiers = 0)
    {
        system_->InjectWheel(*root_, point, delta, modifiers);
        system_->ProcessEvents();
    }
    // A press, moves through the points and a release, of one button.
    void Drag(YMessageKind down, const std::vector<YPoint>& points, uint8_t modifiers = 0)
    {
        Mouse(down, points.front(), modifiers);
        for (size_t i = 1; i < points.size(); ++i)
            Mouse(YMessageKind::MouseMove, points[i], modifiers);
        Mouse(YMessageKind(int32_t(down) + 3), points.back(), modifiers);
    }
    // Where the pointer is, in window coordinates.
    YPoint Pointer()
    {
        const YPoint screen = system_->GetMousePosition();
        return YPoint{screen.x - 100, screen.y - 50};
    }

    ValueTestStyle valueStyle_;
};

// A number value from minimum to maximum holding the value (also its
// default), stepping by inc.
inline std::unique_ptr<YValueDouble> MakeDouble(double value, double minimum, double maximum, double inc = 1.0)
{
    auto made = std::make_unique<YValueDouble>(YValueLink<double>::Initial(value), minimum, maximum);
    YXMLItem definition("value");
    definition.SetAttribute("inc", YString::FromDouble(inc, 6));
    definition.SetAttribute("maxinc", YString::FromDouble(inc * 16, 6));
    made->LoadDefinition(definition);
    return made;
}

// An item list of the texts.
class TextListValue
{
public:
    explicit TextListValue(std::vector<std::string> texts, int initial = 0) : texts_(std::move(texts))
    {
        for (const std::string& text : texts_)
            list_.Add(YString::CopyText(text.c_str()));
        value = std::make_unique<YValueStringList>(YValueLink<int>::Initial(initial), list_, int(texts_.size()));
    }
    std::unique_ptr<YValueStringList> value;

private:
    std::vector<std::string> texts_;
    YStringList list_;
};
