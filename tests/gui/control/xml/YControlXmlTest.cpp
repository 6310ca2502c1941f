#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "framework/core/YException.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/xml/YXmlCreators.h"
#include "tests/gui/control/xml/XmlTestSupport.h"
#include "tests/support/WidgetServicesTestSupport.h"
#include "tests/support/YExceptionTesting.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// A control that the test rows build from "probe" elements.
class Probe : public YControl
{
public:
    using YControl::YControl;
};

void ProbeRows(YControl::YXmlLoader& loader)
{
    RegisterXmlControl<Probe>(loader, "probe");
}

class ControlXml : public ::testing::Test
{
protected:
    // Loads the description into the window root.
    void Load(const char* text)
    {
        description_ = ParseXml(text);
        window_.LoadFromXML(*description_);
    }
    YControl& Child(int32_t index) { return *window_.GetChild(index); }

    DescriptionManager manager_{{&ProbeRows}};
    YControl window_{nullptr, "Window"};
    std::unique_ptr<YXMLItem> description_;
};

// Each attribute alone on a child of the window: what the child then holds.
TEST_F(ControlXml, EachAttributeIsReadByItsRule)
{
    struct Case
    {
        const char* attribute;
        const char* text;
        std::function<bool(YControl&)> holds;
    };
    using C = YControl&;
    const Case cases[] = {
        {"id", "Knob1", [](C c) { return c.GetIdentifier() == "Knob1"; }},
        {"visible", "0", [](C c) { return !c.Flags().visible; }},
        {"visible", "true", [](C c) { return !c.Flags().visible; }},
        {"visible", "2", [](C c) { return c.Flags().visible; }},
        {"controltype", "Button", [](C c) { return c.GetControlType() == YControlType::Button; }},
        {"controltype", "nonsense", [](C c) { return c.GetControlType() == YControlType::Empty; }},
        {"enabled", "0", [](C c) { return !c.Flags().enabled; }},
        {"tabstop", "0", [](C c) { return !c.Flags().tabStop; }},
        {"tabstop", "true", [](C c) { return !c.Flags().tabStop; }},
        {"font", "large2", [](C c) { return c.GetFont() == YStdFont(5); }},
        {"font", "huge", [](C c) { return c.GetFont() == YStdFont(0); }},
        {"posx", "-20",
         [](C c) {
             return c.GetPosition() == YPoint{-20, 0};
         }},
        {"posy", "12px",
         [](C c) {
             return c.GetPosition() == YPoint{0, 12};
         }},
        {"sizex", "abc",
         [](C c) {
             return c.GetSize() == YSize{0, 0};
         }},
        {"sizey", "48",
         [](C c) {
             return c.GetSize() == YSize{0, 48};
         }},
        {"minclientsizex", "40",
         [](C c) {
             return c.GetMinimalClientSize() == YSize{40, 0};
         }},
        {"minclientsizey", "30",
         [](C c) {
             return c.GetMinimalClientSize() == YSize{0, 30};
         }},
        {"autodetectminimalsize", "0", [](C c) { return !c.Flags().autoDetectMinimalSize; }},
        {"overlaycontrol", "1", [](C c) { return c.Flags().overlayControl; }},
        {"adaptsize", "0", [](C c) { return !c.Flags().adaptSize; }},
        {"plastic", "1", [](C c) { return c.Flags().plastic; }},
        {"plasticadaptsize", "1", [](C c) { return c.Flags().plasticAdaptSize; }},
        {"collapsable", "1", [](C c) { return c.Flags().collapsable && !c.IsCollapsed(); }},
        {"layoutratiox", "0",
         [](C c) {
             return c.GetLayoutRatio() == YPoint{0, 100};
         }},
        {"layoutratioy", "250",
         [](C c) {
             return c.GetLayoutRatio() == YPoint{100, 250};
         }},
        {"layoutborderx", "3",
         [](C c) {
             return c.GetLayoutBorder() == YPoint{3, 0};
         }},
        {"layoutbordery", "-2",
         [](C c) {
             return c.GetLayoutBorder() == YPoint{0, -2};
         }},
        {"clientlayout", "1", [](C c) { return c.GetParent()->GetClientControl() == &c; }},
        {"clientlayout", "0", [](C c) { return c.GetParent()->GetClientControl() == nullptr; }},
        {"layoutplacement", "left,top", [](C c) { return c.GetLayoutPlacement() == 5; }},
        {"layoutplacement", "RIGHT,BOTTOM", [](C c) { return c.GetLayoutPlacement() == 10; }},
        {"layoutplacement", "", [](C c) { return c.GetLayoutPlacement() == 0; }},
        {"layoutsaveratio", "1", [](C c) { return c.Flags().layoutSaveRatio; }},
        {"caption", "Title",
         [](C c) { return c.GetCaption() == "Title" && c.GetCaptionType() == YCaptionType::Normal; }},
        {"captiontype", "large", [](C c) { return c.GetCaptionType() == YCaptionType::Large; }},
        {"help", "<b>Gain</b>", [](C c) { return c.GetHelp() == "<b>Gain</b>"; }},
        {"useparenthelp", "1", [](C c) { return c.Flags().useParentHelp; }},
        {"closeonescape", "0", [](C c) { return !c.Flags().closeOnEscape; }},
        {"movetoscreencenter", "0", [](C c) { return !c.Flags().moveToScreenCenter; }},
        {"autosavestate", "0", [](C c) { return !c.Flags().autoSaveState; }},
        {"savewindowpos", "0", [](C c) { return !c.Flags().saveWindowPos; }},
        {"savewindowsize", "0", [](C c) { return !c.Flags().saveWindowSize; }},
        {"enablesavestate", "0", [](C c) { return !c.Flags().enableSaveState; }},
        {"savesubcontrolstate", "0", [](C c) { return !c.Flags().saveSubControlState; }},
        {"unknown", "1", [](C c) { return c.GetIdentifier() != "unknown"; }},
    };
    for (const Case& c : cases)
    {
        YControl window(nullptr, "Window");
        Probe child(&window, "Child");
        YXMLItem element("probe");
        element.SetAttribute(c.attribute, c.text);
        child.LoadFromXML(element);
        EXPECT_TRUE(c.holds(child)) << c.attribute << "=\"" << c.text << "\"";
    }
}

// Descriptions are outside input: numbers stay within what layout and
// painting can carry, and ratios never go negative.
TEST_F(ControlXml, NumbersAreLimitedToTheirRanges)
{
    struct Case
    {
        const char* attribute;
        const char* text;
        std::function<int32_t(YControl&)> read;
        int32_t expected;
    };
    using C = YControl&;
    const int32_t limit = 1 << 16;
    const Case cases[] = {
        {"posx", "99999999999999999999999999", [](C c) { return c.GetPosition().x; }, limit},
        {"posy", "-4000000000", [](C c) { return c.GetPosition().y; }, -limit},
        {"sizex", "-5", [](C c) { return c.GetSize().width; }, 0},
        {"sizey", "70000", [](C c) { return c.GetSize().height; }, limit},
        {"minclientsizex", "-1", [](C c) { return c.GetMinimalClientSize().width; }, 0},
        {"layoutratiox", "-100", [](C c) { return c.GetLayoutRatio().x; }, 0},
        {"layoutratioy", "2147483648", [](C c) { return c.GetLayoutRatio().y; }, limit},
        {"layoutborderx", "-99999", [](C c) { return c.GetLayoutBorder().x; }, -limit},
        {"posx", "65536", [](C c) { return c.GetPosition().x; }, limit},
        {"posx", "000000000000000000000042", [](C c) { return c.GetPosition().x; }, 42},
    };
    for (const Case& c : cases)
    {
        YControl control(nullptr, "C");
        YXMLItem element("probe");
        element.SetAttribute(c.attribute, c.text);
        control.LoadFromXML(element);
        EXPECT_EQ(c.read(control), c.expected) << c.attribute << "=\"" << c.text << "\"";
    }
}

TEST_F(ControlXml, AnElementWithoutAttributesOnlyAddsTheHelpButton)
{
    YControl control(nullptr, "Kept");
    control.SetCaptionButtonSet(7);
    const YControlFlags before = control.Flags();
    YXMLItem element("probe");
    element.AddSubItem("probe");
    control.LoadFromXML(element);
    EXPECT_EQ(control.GetCaptionButtonSet(), 15);
    EXPECT_EQ(control.GetIdentifier(), "Kept");
    EXPECT_EQ(std::memcmp(&before, &control.Flags(), sizeof before), 0);
    EXPECT_EQ(control.GetPosition(), (YPoint{0, 0}));
    EXPECT_EQ(control.GetLayoutRatio(), (YPoint{100, 100}));
    EXPECT_EQ(control.GetLayoutPlacement(), 1);
    EXPECT_EQ(control.GetCaptionType(), YCaptionType::None);
    ASSERT_EQ(control.GetChildCount(), 1);
    EXPECT_NE(dynamic_cast<Probe*>(control.GetChild(0)), nullptr);
}

TEST_F(ControlXml, ShowHelpZeroKeepsTheHelpBitAsItWas)
{
    for (const uint8_t set : {uint8_t(7), uint8_t(15)})
    {
        YControl control(nullptr, "C");
        control.SetCaptionButtonSet(set);
        YXMLItem element("probe");
        element.SetAttribute("showhelp", "0");
        control.LoadFromXML(element);
        EXPECT_EQ(control.GetCaptionButtonSet(), set);
        element.SetAttribute("showhelp", "1");
        control.LoadFromXML(element);
        EXPECT_EQ(control.GetCaptionButtonSet(), 15);
    }
}

TEST_F(ControlXml, LaterAttributesWinOverEarlierOnes)
{
    Load(R"(<w><probe caption="Title" captiontype="small" collapsable="1" collapsed="1"/></w>)");
    YControl& child = Child(0);
    EXPECT_EQ(child.GetCaption(), "Title");
    EXPECT_EQ(child.GetCaptionType(), YCaptionType::Small);
    EXPECT_TRUE(child.IsCollapsed());
}

TEST_F(ControlXml, ClientLayoutNeedsAParent)
{
    YControl lone(nullptr, "Lone");
    YXMLItem element("probe");
    element.SetAttribute("clientlayout", "1");
    lone.LoadFromXML(element);
    EXPECT_EQ(lone.GetClientControl(), nullptr);
    EXPECT_FALSE(lone.Flags().layoutPlaced);
}

TEST_F(ControlXml, ControlsInsideAControlElementStayOutOfLayouts)
{
    Load(R"(<w><vertical/><probe posx="7" posy="9"/><probe clientlayout="1"/></w>)");
    ASSERT_EQ(window_.GetChildCount(), 2);
    EXPECT_EQ(window_.GetLayout(0)->GetControlCount(), 0);
    EXPECT_FALSE(Child(0).Flags().layoutPlaced);
    EXPECT_EQ(Child(0).GetPosition(), (YPoint{7, 9}));
    EXPECT_EQ(window_.GetClientControl(), &Child(1));
}

TEST_F(ControlXml, ControlsInsideALayoutElementGoIntoTheLastLayout)
{
    Load(R"(<w>
              <vertical>
                <probe id="A" space="4"/>
                <grid columns="2">
                  <probe id="B" hspan="2"/>
                  <probe id="C" clientlayout="1"/>
                </grid>
                <probe id="D"/>
              </vertical>
            </w>)");
    ASSERT_EQ(window_.GetLayoutCount(), 2);
    YLayout& column = *window_.GetLayout(0);
    auto& grid = dynamic_cast<YLayoutGrid&>(*window_.GetLayout(1));
    ASSERT_EQ(window_.GetChildCount(), 4);
    // The grid is the newer layout: controls after it go there too.
    ASSERT_EQ(column.GetControlCount(), 1);
    EXPECT_EQ(column.GetControl(0)->GetIdentifier(), "A");
    EXPECT_EQ(column.GetControl(0)->GetLayoutSpan(), 4);
    ASSERT_EQ(grid.GetControlCount(), 2);
    EXPECT_EQ(grid.GetControl(0)->GetIdentifier(), "B");
    EXPECT_EQ(YLayoutGrid::GetColumnSpan(*grid.GetControl(0)), 2);
    EXPECT_EQ(grid.GetControl(1)->GetIdentifier(), "D");
    EXPECT_EQ(grid.GetColumns(), 2);
    EXPECT_EQ(window_.GetClientControl()->GetIdentifier(), "C");
    EXPECT_EQ(window_.GetClientControl()->GetOwningLayout(), nullptr);
}

TEST_F(ControlXml, UnknownElementsAreSkippedWithTheirSubtrees)
{
    Load(R"(<w><value type="int"/><item><probe/></item><Probe id="P"/><vertical><maxvalue/></vertical></w>)");
    ASSERT_EQ(window_.GetChildCount(), 1);
    EXPECT_EQ(Child(0).GetIdentifier(), "P");
    EXPECT_EQ(window_.GetLayoutCount(), 1);
}

// A description knows the rows of the window manager that is alive: a
// manager given none knows only the layouts, and the first one's rows come
// back with it.
TEST_F(ControlXml, ElementsAreTheRowsOfTheLiveWindowManager)
{
    {
        DescriptionManager withoutRows({});
        Load(R"(<w><probe id="Hidden"/><vertical/></w>)");
        EXPECT_EQ(window_.GetChildCount(), 0);
        EXPECT_EQ(window_.GetLayoutCount(), 1);
    }
    Load(R"(<w><probe id="Shown"/></w>)");
    ASSERT_EQ(window_.GetChildCount(), 1);
    EXPECT_EQ(Child(0).GetIdentifier(), "Shown");
}

// A placement missing from the table stops the load: what came before
// stays, the failing control stays its parent's child outside the layout,
// and neither its children nor its later siblings are made.
TEST_F(ControlXml, ABadPlacementStopsTheLoadWhereItIs)
{
    description_ = ParseXml(R"(<w>
          <vertical>
            <probe id="A"/>
            <probe id="B" posx="3" layoutplacement="top" caption="Never"><probe id="Inner"/></probe>
            <probe id="C"/>
          </vertical>
        </w>)");
    ExpectYException([&] { window_.LoadFromXML(*description_); }, "Invalid YAlignment identifier to parse (top).");
    ASSERT_EQ(window_.GetChildCount(), 2);
    YControl& failed = Child(1);
    EXPECT_EQ(failed.GetIdentifier(), "B");
    EXPECT_EQ(failed.GetPosition().x, 3);
    EXPECT_EQ(failed.GetCaption(), "");
    EXPECT_EQ(failed.GetChildCount(), 0);
    EXPECT_EQ(failed.GetOwningLayout(), nullptr);
    EXPECT_EQ(window_.GetLayout(0)->GetControlCount(), 1);
}

std::string Nested(int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<probe>";
    for (int i = 0; i < levels; ++i)
        text += "</probe>";
    return text;
}

int Depth(const YControl& control)
{
    int depth = 0;
    for (const YControl* c = &control; c->GetChildCount() > 0; c = c->GetChild(0))
        ++depth;
    return depth;
}

TEST_F(ControlXml, NestingIsBounded)
{
    Load(Nested(127).c_str());
    EXPECT_EQ(Depth(window_), 126);

    YControl deep(nullptr, "Deep");
    const auto tooDeep = ParseXml(Nested(129).c_str());
    ExpectYException([&] { deep.LoadFromXML(*tooDeep); }, "Elements are nested too deeply.");
    EXPECT_EQ(Depth(deep), 128);
    // The count goes back after a failure.
    YControl again(nullptr, "Again");
    const auto fits = ParseXml(Nested(128).c_str());
    EXPECT_NO_THROW(again.LoadFromXML(*fits));
}
} // namespace
