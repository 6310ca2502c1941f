#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/core/YEventTarget.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControlEventParams.h"
#include "tests/gui/control/ControlTestSupport.h"
#include "tests/gui/control/ControlWindowTestSupport.h"
#include "tests/gui/raster/RasterTestSupport.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

// The test style of the tab sets, grids, selectors and scrollers: fixed
// fonts (the normal ones 6 pixels a character, the small one 1 pixel, every
// line 10 pixels high), settable metrics and a shape colour of the test's
// choice.
class ContainerTestStyle : public TestStyle
{
public:
    static constexpr int32_t kAdvance = 6;
    static constexpr int32_t kLineHeight = FixedTestFont::kLineHeight;

    ContainerTestStyle() : font_(kAdvance), smallFont_(1)
    {
        defaultSizes[YControlType::Button] = YSize{16, 16};
        defaultSizes[YControlType::NoBackground] = YSize{16, 16};
        defaultSizes[YControlType::HScrollBar] = YSize{10, 10};
        defaultSizes[YControlType::VScrollBar] = YSize{10, 10};
    }
    int32_t GetMetric(YStdSize metric) override
    {
        const auto it = metrics.find(metric);
        return it != metrics.end() ? it->second : TestStyle::GetMetric(metric);
    }
    YFont* GetStdFont(YStdFont font, const YControl*, uint8_t) override
    {
        return font == YStdFont::Small ? &smallFont_ : &font_;
    }
    YColor GetStdColor(YStdColor color, YControl*, uint8_t) override
    {
        return color == YStdColor::Shape ? shape : YColor(0, 0, 0, 255);
    }

    std::map<YStdSize, int32_t> metrics;
    YColor shape{0, 0, 0, 255};

private:
    FixedTestFont font_;
    FixedTestFont smallFont_;
};

// A headless window in the container test style.
class ContainerWindowTest : public ControlWindowTest
{
protected:
    ContainerWindowTest()
    {
        root_->SetStyle(&style_);
        // The window runs its layout pass; it keeps its size.
        root_->EditFlags().autoDetectMinimalSize = true;
    }
    // The window goes before the style it refers to.
    ~ContainerWindowTest() override
    {
        root_.reset();
        Deliver();
    }

    // Places a control at a fixed rectangle of the window.
    template <class Control>
    static Control& Place(Control& control, YRect rect)
    {
        control.EditFlags().automaticSize = false;
        control.SetPosition(YPoint{rect.left, rect.top});
        control.SetSizeValue(YSize{rect.right - rect.left + 1, rect.bottom - rect.top + 1});
        return control;
    }
    // A press (and release) of a mouse button at a window point.
    void Click(YPoint point, uint8_t modifiers = 0, bool right = false)
    {
        Mouse(right ? YMessageKind::RightDown : YMessageKind::LeftDown, point, modifiers);
        Mouse(right ? YMessageKind::RightUp : YMessageKind::LeftUp, point, modifiers);
    }

    ContainerTestStyle style_;
};

inline std::vector<std::string> SubItemTexts(const YXMLItem& element, const char* name)
{
    std::vector<std::string> texts;
    const YXMLItemList& items = element.SubItems();
    for (int32_t i = 0; i < items.Count(); ++i)
        if (YString::Compare(items[i]->GetName(), name) == 0)
            texts.push_back(items[i]->GetText().ToStdString());
    return texts;
}
