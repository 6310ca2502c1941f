// The value controls under the textured style: a window of the shipped
// "Graphite" style holding buttons in each draw state, a switch and a flat
// button, check boxes and radio buttons in each check state, trackers (one
// value, an interval, disabled), progress bars (0 %, 45 %, over 100 %),
// knobs and a rotator with their labels, value buttons, a switcher, scroll
// bars, a zoomer, a splitter of two panels, a label, a colour box, a
// gradient panel and a collapsed and an expanded collapsable container,
// shown by the headless window system and painted by the software drawer,
// compared byte for byte with tests/data/golden/value-controls.png; and
// three knobs at 0, 50 and 100 % (tests/data/golden/knobs.png). The
// fonts are DejaVu Sans from fonts-dejavu-core.
// tools/regenerate_value_controls_golden.sh rewrites the images
// (YGOLDEN_REGENERATE=1); a changed image is reviewed in the commit that
// changes it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/values/YValueList.h"
#include "framework/values/YValueNumber.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YCheckBoxGroup.h"
#include "gui/widgets/YCollapsableContainer.h"
#include "gui/widgets/YColorBox.h"
#include "gui/widgets/YKnob.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YPanelGradient.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YRepeaterButton.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YSplitter.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YSwitcher.h"
#include "gui/widgets/YTracker.h"
#include "gui/widgets/YValueButton.h"
#include "gui/widgets/YZoomer.h"
#include "tests/gui/drawing/GoldenImage.h"
#include "tests/gui/styles/StyleSceneSupport.h"

namespace
{
const char* const kGolden = "golden/value-controls.png";
// Three knobs at 0, 50 and 100 %.
const char* const kKnobsGolden = "golden/knobs.png";
constexpr uint8_t E = YDrawState::Enabled;

// A widget shown in a draw state of the test's choice.
template <class Widget>
class Shown : public Widget
{
public:
    template <class... Args>
    Shown(YControl* parent, uint8_t state, Args&&... args) : Widget(parent, std::forward<Args>(args)...), state_(state)
    {
    }
    uint8_t GetDrawState() override { return state_; }

private:
    uint8_t state_;
};

class ValueControlGolden : public StyleSceneTest
{
protected:
    template <class Control>
    Control& At(Control* control, YRect rect)
    {
        control->EditFlags().automaticSize = false;
        control->EditFlags().autoDetectMinimalSize = false;
        control->YControl::SetPosition(YPoint{rect.left, rect.top});
        control->SetSizeValue(YSize{rect.right - rect.left + 1, rect.bottom - rect.top + 1});
        return *control;
    }
    YValueDouble* Number(double value)
    {
        numbers_.push_back(std::make_unique<YValueDouble>(YValueLink<double>::Initial(value), 0.0, 100.0));
        return numbers_.back().get();
    }

    void Build()
    {
        LoadShippedStyle("Graphite");
        MakeWindow(YSize{420, 330}, "Value controls");
        YControl* w = window_.get();
        const YContent text = YContent::FromText("Play", 25);

        // Buttons: normal, hot, focused, pressed, disabled; a switch on; flat.
        const uint8_t states[] = {E, E | YDrawState::Highlighted, E | YDrawState::Focused,
                                  E | YDrawState::Clicked | YDrawState::Highlighted, 0};
        for (int i = 0; i < 5; ++i)
            At(&w->Make<Shown<YButton>>(states[i], "", text), YRect{10 + 50 * i, 30, 55 + 50 * i, 51});
        auto& sw = At(&w->Make<YButton>("Switch", text), YRect{260, 30, 305, 51});
        sw.SetSwitchable(true);
        sw.SetSwitched(true);
        // A flat button takes the default size of its type: placed afterwards.
        auto* flat = &w->Make<Shown<YButton>>(E | YDrawState::Clicked, "Flat",
                                              YButton(nullptr, "", YStdButton::Ok).GetContent());
        flat->SetShowBackground(false);
        At(flat, YRect{310, 30, 355, 51});
        At(&w->Make<YRepeaterButton>("Repeat", YContent::FromText("+", 25)), YRect{360, 30, 405, 51});

        // Check boxes: off, on, grayed; a radio group.
        for (uint8_t state = 0; state < 3; ++state)
            At(&w->Make<YCheckBox>("", YContent::FromText("Box"), YByteLink::Value(state)),
               YRect{10 + 60 * state, 58, 65 + 60 * state, 77});
        group_ = std::make_unique<YCheckBoxGroup>();
        for (int i = 0; i < 2; ++i)
        {
            auto& radio = At(&w->Make<YCheckBox>("", YContent::FromText("Radio"), YByteLink::Value(i == 0 ? 1 : 0)),
                             YRect{190 + 70 * i, 58, 255 + 70 * i, 77});
            AddCheckBoxToGroup(*group_, radio);
        }

        // Trackers: one value, an interval, disabled.
        At(&w->Make<YTracker>("", YValueBinding::To(*Number(30)), YValueBinding()), YRect{10, 84, 129, 103});
        At(&w->Make<YTracker>("", YValueBinding::To(*Number(20)), YValueBinding::To(*Number(70))),
           YRect{140, 84, 259, 103});
        auto& off =
            At(&w->Make<YTracker>("", YValueBinding::To(*Number(80)), YValueBinding()), YRect{270, 84, 389, 103});
        off.SetEnabled(false);

        // Progress bars.
        for (int i = 0; i < 3; ++i)
        {
            auto& bar = At(&w->Make<YProgressBar>("", 0, 100), YRect{10 + 130 * i, 110, 129 + 130 * i, 123});
            bar.SetValue(i == 0 ? 0.0 : i == 1 ? 45.0 : 150.0);
        }

        // Knobs and a rotator with labels; value buttons.
        const double dials[] = {0, 50, 100};
        for (int i = 0; i < 3; ++i)
        {
            auto& knob = At(&w->Make<YKnob>("", YValueBinding::To(*Number(dials[i]))),
                            YRect{10 + 85 * i, 130, 89 + 85 * i, 169});
            knob.SetLabel(YContent::FromText("Gain"));
        }
        At(&w->Make<YRotator>("", YValueBinding::To(*Number(25))), YRect{265, 130, 344, 169});
        At(&w->Make<YValueButton>("", YValueBinding::To(*Number(25)), false), YRect{10, 176, 109, 195});
        At(&w->Make<YValueButton>("", YValueBinding::To(*Number(75)), true), YRect{120, 176, 219, 195});

        // A switcher over a list.
        items_.Add("Low");
        items_.Add("Mid");
        items_.Add("High");
        list_ = std::make_unique<YValueStringList>(YValueLink<int>::Initial(1), items_, 3);
        At(&w->Make<YSwitcher>("", YValueBinding::To(*list_), true), YRect{230, 176, 349, 195});

        // Scroll bars and a zoomer.
        At(&w->Make<YScrollBar>("", YOrientation::Horizontal, 0, 99, 30, 20, 1), YRect{10, 202, 209, 215});
        At(&w->Make<YScrollBar>("", YOrientation::Vertical, 0, 99, 60, 40, 1), YRect{395, 60, 408, 199});
        auto& zoomer = At(&w->Make<YZoomer>("", YOrientation::Horizontal, 7, 0, 1, 0.1), YRect{220, 202, 389, 217});
        zoomer.ZoomIn(false);

        // A splitter of two panels.
        auto& splitter = At(&w->Make<YSplitter>("", false), YRect{10, 222, 209, 271});
        splitter.SetGridSize(2, 1);
        for (int i = 0; i < 2; ++i)
            splitter.SetCellControl(i, 0, &splitter.Make<YPanel>("", true));

        // A label, a colour box, a gradient panel, collapsable containers.
        At(&w->Make<YLabel>("", YContent::FromText("Label")), YRect{220, 224, 269, 241});
        auto& box = At(&w->Make<YColorBox>(""), YRect{275, 224, 299, 241});
        box.SetCornerRadius(4);
        auto& gradient =
            At(&w->Make<YPanelGradient>("", YContent::FromText("Gradient", 25)), YRect{305, 224, 408, 241});
        gradient.SetBorder(YPanelGradient::Bottom, YStdColor::Text);
        for (int i = 0; i < 2; ++i)
        {
            auto* container = &w->Make<YCollapsableContainer>("", YSide::Top, 2);
            if (i == 1)
                container->SetCollapsedLink(YBoolLink::Value(true));
            At(container, YRect{220 + 95 * i, 248, 309 + 95 * i, 318});
        }
    }

    std::vector<std::unique_ptr<YValueDouble>> numbers_;
    YStringList items_;
    std::unique_ptr<YValueStringList> list_;
    std::unique_ptr<YCheckBoxGroup> group_;
};

// Under the shipped style a knob's dial shows its value (its pointer turns
// with it), and the label and value text stand beside the dial, not over it.
TEST_F(ValueControlGolden, AKnobsDialShowsItsValueBesideItsText)
{
    LoadShippedStyle("Graphite");
    MakeWindow(YSize{420, 100}, "Knobs");
    std::vector<YKnob*> knobs;
    for (int i = 0; i < 3; ++i)
    {
        knobs.push_back(&At(&window_->Make<YKnob>("", YValueBinding::To(*Number(50.0 * i))),
                            YRect{10 + 130 * i, 30, 129 + 130 * i, 69}));
        knobs.back()->SetLabel(YContent::FromText("Gain"));
    }
    ShowAndPaint();
    YBitmap scene;
    ASSERT_TRUE(system_->GrabWindowImage(*window_, scene));
    std::vector<std::vector<YColor>> dials;
    for (YKnob* knob : knobs)
    {
        const YRect dial = style_->DialRect(*knob);
        ASSERT_GT(dial.right, dial.left);
        // The text starts at the dial box's last column, which the round
        // dial leaves empty.
        EXPECT_GE(knob->GetContentRect().left, dial.right) << "the text overlaps the dial";
        const YPoint at = knob->GetWindowOrigin();
        std::vector<YColor> pixels;
        for (int32_t y = dial.top; y <= dial.bottom; ++y)
            for (int32_t x = dial.left; x <= dial.right; ++x)
                pixels.push_back(scene.GetRow(at.y + y)[at.x + x]);
        dials.push_back(std::move(pixels));
    }
    EXPECT_NE(dials[0], dials[1]);
    EXPECT_NE(dials[1], dials[2]);
    EXPECT_NE(dials[0], dials[2]);
    EXPECT_MATCHES_GOLDEN_IMAGE(scene, kKnobsGolden);
    window_.reset();
}

TEST_F(ValueControlGolden, MatchesTheCommittedImage)
{
    Build();
    ShowAndPaint();
    YBitmap scene;
    ASSERT_TRUE(system_->GrabWindowImage(*window_, scene));
    EXPECT_MATCHES_GOLDEN_IMAGE(scene, kGolden);
    // The window goes before the values and the group its controls refer to.
    window_.reset();
}
} // namespace
