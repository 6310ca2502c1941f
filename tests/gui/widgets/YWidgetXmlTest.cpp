/*
 * Checks that XML element names build the expected widgets and that a nested description becomes
 * the matching tree of controls and layouts. The table of rows drives the first two tests: its
 * length enters the expected element count, and its predicates judge the controls that
 * LoadRowBothWays puts into a window. The last test loads a small window description and follows
 * each control through both the child lists and the layouts, since a control placed by a layout
 * appears in both.
 */
#include <gtest/gtest.h>

#include <functional>

#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/control/xml/YXmlCreators.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YColorEditor.h"
#include "gui/widgets/YColorSelectButton.h"
#include "gui/widgets/YComboEdit.h"
#include "gui/widgets/YControlContainer.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YKnob.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YRepeaterButton.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YSplitter.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YStaticMultiLine.h"
#include "gui/widgets/YSwitcher.h"
#include "gui/widgets/YTabSet.h"
#include "gui/widgets/YTracker.h"
#include "gui/widgets/YValueButton.h"
#include "gui/widgets/YVector2DEditor.h"
#include "gui/widgets/YWidgetXmlCreators.h"
#include "gui/widgets/YZoomer.h"
#include "tests/gui/control/xml/XmlTestSupport.h"
#include "tests/support/WidgetServicesTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
using Loader = YControl::YXmlLoader;

// The widget rows registered so far, each with what its control must be.
struct Row
{
    // The element name given to the loader. It is also streamed into most of the row checks, so a
    // failure in the loop says which widget it concerns.
    const char* element;
    // Answers whether a freshly built control has the right class and starting state. It runs
    // twice for each row, so it must not change the control.
    std::function<bool(YControl&)> built;
};

// The element count test adds this table's length to a fixed number, so registering another widget
// element without adding a row here makes that test fail.
const Row kRows[] = {
    {"control",
     [](YControl& c)
     {
         // A failed dynamic_cast gives null, which ends the chain as false. The predicates rely on
         // this order: the class is settled before anything specific to it is read.
         return dynamic_cast<YControlContainer*>(&c) && c.GetControlType() == YControlType::Control &&
                c.Flags().tabStop && !c.Flags().staticLook;
     }},
    {"panel",
     [](YControl& c)
     {
         // The second cast keeps a container from passing as a plain panel. The help flags
         // separate them too: both are clear here and both are set in the container row.
         return dynamic_cast<YPanel*>(&c) && !dynamic_cast<YContainer*>(&c) &&
                c.GetControlType() == YControlType::Panel && !c.Flags().tabStop && c.Flags().staticLook &&
                !c.Flags().useParentHelp && !c.Flags().helpPanel;
     }},
    {"container",
     [](YControl& c)
     {
         return dynamic_cast<YContainer*>(&c) && c.GetControlType() == YControlType::Empty && !c.Flags().tabStop &&
                c.Flags().staticLook && c.Flags().useParentHelp && c.Flags().helpPanel;
     }},
    {"edit",
     [](YControl& c)
     {
         auto* edit = dynamic_cast<YEdit*>(&c);
         // The pointer is tested first because the calls after it would dereference null if the
         // element had built another class.
         return edit && !edit->IsMultiLine() && edit->GetKeyboardButton() && c.GetControlType() == YControlType::Edit;
     }},
    {"multilineedit",
     [](YControl& c)
     {
         auto* edit = dynamic_cast<YMultiLineEdit*>(&c);
         return edit && edit->IsMultiLine() && edit->GetKeyboardButton();
     }},
    {"comboedit",
     [](YControl& c)
     {
         auto* combo = dynamic_cast<YComboEdit*>(&c);
         return combo && combo->GetKeyboardButton() && combo->GetMenuButton();
     }},
    {"multilinestatic",
     [](YControl& c)
     {
         auto* text = dynamic_cast<YStaticMultiLine*>(&c);
         // Content data is compared as a raw number: 8 here and for the button, 24 for the static
         // and the repeater button.
         return text && text->GetContentPtr()->GetData()->textFlags == 8 && text->GetContentPtr()->GetText().IsEmpty();
     }},
    {"tabset",
     [](YControl& c)
     {
         auto* tabs = dynamic_cast<YTabSet*>(&c);
         return tabs && tabs->IsFitAllButtons() && tabs->GetTabCount() == 0 &&
                c.GetControlType() == YControlType::TabSet;
     }},
    {"static",
     [](YControl& c)
     {
         auto* text = dynamic_cast<YStatic*>(&c);
         // Excluding YLabel matters because the label has its own row, and a static element that
         // built a label should fail.
         return text && !dynamic_cast<YLabel*>(&c) && text->GetLayoutRatio().x == 0 &&
                text->GetContentPtr()->GetData()->textFlags == 24;
     }},
    {"label",
     [](YControl& c) { return dynamic_cast<YLabel*>(&c) && c.GetLayoutPlacement() == YPlacement::LeftCenter; }},
    {"progressbar",
     [](YControl& c)
     {
         auto* bar = dynamic_cast<YProgressBar*>(&c);
         return bar && bar->GetMinimum() == 0 && bar->GetMaximum() == 100;
     }},
    {"button",
     [](YControl& c)
     {
         auto* button = dynamic_cast<YButton*>(&c);
         // The repeater button is ruled out by class and also differs in its text flags, 24
         // against 8, so swapping the two creators would fail both rows.
         return button && !dynamic_cast<YRepeaterButton*>(&c) && button->GetContentPtr()->GetData()->textFlags == 8;
     }},
    {"repeaterbutton",
     [](YControl& c)
     {
         auto* button = dynamic_cast<YRepeaterButton*>(&c);
         return button && button->GetContentPtr()->GetData()->textFlags == 24;
     }},
    {"checkbox",
     [](YControl& c)
     {
         auto* box = dynamic_cast<YCheckBox*>(&c);
         return box && box->GetState() == 0 && c.GetControlType() == YControlType::CheckBox;
     }},
    {"switcher",
     [](YControl& c)
     {
         auto* switcher = dynamic_cast<YSwitcher*>(&c);
         return switcher && switcher->GetLeftButton() && switcher->GetRightButton() && !switcher->GetValue();
     }},
    {"tracker",
     [](YControl& c)
     {
         auto* tracker = dynamic_cast<YTracker*>(&c);
         return tracker && !tracker->GetValue() && !tracker->GetMaximum();
     }},
    {"knob", [](YControl& c)
     { return dynamic_cast<YKnob*>(&c) && !dynamic_cast<YRotator*>(&c) && c.GetControlType() == YControlType::Knob; }},
    {"rotator", [](YControl& c) { return dynamic_cast<YRotator*>(&c) && c.GetControlType() == YControlType::Rotator; }},
    {"valuebutton",
     [](YControl& c) { return dynamic_cast<YValueButton*>(&c) && c.GetControlType() == YControlType::Edit; }},
    {"scrollbar",
     [](YControl& c)
     {
         auto* bar = dynamic_cast<YScrollBar*>(&c);
         // Without attributes the bar is vertical, with a maximum of 100 and a page of 10.
         return bar && !bar->IsHorizontal() && bar->GetMaximum() == 100 && bar->GetPageSize() == 10;
     }},
    {"zoomer",
     [](YControl& c)
     {
         auto* zoomer = dynamic_cast<YZoomer*>(&c);
         return zoomer && zoomer->GetScrollBar() && zoomer->GetZoomInButton() && zoomer->GetZoomOutButton() &&
                zoomer->GetZoomDefaultButton();
     }},
    {"splitter",
     [](YControl& c)
     {
         auto* splitter = dynamic_cast<YSplitter*>(&c);
         // A new splitter already counts as one column by one row, not as zero by zero.
         return splitter && splitter->GetColumnCount() == 1 && splitter->GetRowCount() == 1 &&
                c.GetControlType() == YControlType::NoBackground;
     }},
    {"coloreditor",
     [](YControl& c)
     {
         auto* editor = dynamic_cast<YColorEditor*>(&c);
         return editor && editor->GetColor() == YColor(255, 255, 255, 255) && !c.Flags().saveSubControlState &&
                c.GetControlType() == YControlType::Panel;
     }},
    {"colorselectbutton",
     [](YControl& c)
     {
         auto* button = dynamic_cast<YColorSelectButton*>(&c);
         // The colour reads as opaque white although none has been set, so callers must ask
         // IsColorSet to tell the default from a chosen white.
         return button && button->GetColor() == YColor(255, 255, 255, 255) && !button->IsColorSet();
     }},
    {"vector2deditor",
     [](YControl& c)
     {
         auto* editor = dynamic_cast<YVector2DEditor*>(&c);
         return editor && c.Flags().tabStop && c.GetLayoutPlacement() == YPlacement::CenterCenter;
     }},
};

TEST(WidgetXml, TheWidgetRowsJoinTheLayoutsOnTheFirstLookUp)
{
    Loader loader;
    loader.AddRowSet(&RegisterWidgetXmlCreators);
    // Adding a row set only notes the function. Nothing is registered until something is looked
    // up, so this check has to come before FindXmlCreator.
    EXPECT_EQ(loader.GetElementCount(), 0);
    // This first look-up triggers the registration. It also asks for "Panel" while the table
    // spells the element "panel".
    EXPECT_NE(loader.FindXmlCreator("Panel"), nullptr);
    // The 25 rows of the table and 10 further elements give 35. The cast keeps both sides of the
    // comparison signed.
    EXPECT_EQ(loader.GetElementCount(), 10 + int32_t(std::size(kRows)));
    EXPECT_EQ(loader.GetValueCount(), 30);
}

TEST(WidgetXml, EachRowBuildsItsWidgetAsItsConstructorMakesIt)
{
    // One manager serves the whole loop, while each row gets a new window so that its children are
    // numbered from 0 again.
    DescriptionManager manager({&RegisterWidgetXmlCreators});
    for (const Row& row : kRows)
    {
        YControl window(nullptr, "W");
        LoadRowBothWays(window, row.element);
        // A fatal check, because both children are dereferenced below. It ends the whole test, so
        // later rows are not tried after a wrong count.
        ASSERT_EQ(window.GetChildCount(), 2) << row.element;
        EXPECT_TRUE(row.built(*window.GetChild(0))) << row.element;
        // The first child was loaded directly into the window, so no layout has marked it as
        // placed.
        EXPECT_FALSE(window.GetChild(0)->Flags().layoutPlaced);
        EXPECT_TRUE(row.built(*window.GetChild(1))) << row.element;
        EXPECT_EQ(window.GetChild(1)->GetIdentifier(), "InLayout");
        // The layout refers to the same object as the window's child list; it does not hold a
        // second control.
        EXPECT_EQ(window.GetLayout(0)->GetControl(0), window.GetChild(1));
    }
}

// Stand-ins for the widgets of the example that are not built yet: they
// join only where no widget library registered the name.
class StandIn : public YControl
{
public:
    using YControl::YControl;
};

// Has to be listed after the widget rows, because it asks the loader which names are already
// taken. Run first, it would claim the names itself.
void StandInRows(Loader& loader)
{
    // The widget rows already supply both names, as the table above shows, so in that order the
    // loop registers nothing.
    for (const char* name : {"label", "knob"})
        if (!loader.FindXmlCreator(name))
            RegisterXmlControl<StandIn>(loader, name);
}

// A window loads "top" with a "label", then a "control" that becomes its
// client control and holds a "grid" with two "knob" elements.
TEST(WidgetXml, TheLoaderBuildsTheExampleTree)
{
    DescriptionManager manager({&RegisterWidgetXmlCreators, &StandInRows});
    const auto description = ParseXml(R"(<window>
          <top><label id="Title"/></top>
          <control id="C" clientlayout="1">
            <grid><knob id="K1"/><knob id="K2"/></grid>
          </control>
        </window>)");
    YControl window(nullptr, "W");
    window.LoadFromXML(*description);

    // Only the "top" element makes a layout of the window. The "control" element is a child
    // control, and the grid belongs to that control.
    ASSERT_EQ(window.GetLayoutCount(), 1);
    auto* top = dynamic_cast<YLayoutTop*>(window.GetLayout(0));
    ASSERT_NE(top, nullptr);
    // The label counts as a child of the window although it is written inside "top": layouts
    // arrange controls but do not become their parents.
    ASSERT_EQ(window.GetChildCount(), 2);
    YControl& label = *window.GetChild(0);
    EXPECT_EQ(label.GetIdentifier(), "Title");
    ASSERT_EQ(top->GetControlCount(), 1);
    EXPECT_EQ(top->GetControl(0), &label);

    auto* container = dynamic_cast<YControlContainer*>(window.GetChild(1));
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetIdentifier(), "C");
    EXPECT_EQ(window.GetClientControl(), container);
    // A client control is tied to the window itself, so no layout owns it even though it was
    // loaded beside one.
    EXPECT_EQ(container->GetOwningLayout(), nullptr);

    ASSERT_EQ(container->GetLayoutCount(), 1);
    auto* grid = dynamic_cast<YLayoutGrid*>(container->GetLayout(0));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(container->GetChildCount(), 2);
    ASSERT_EQ(grid->GetControlCount(), 2);
    for (int32_t i = 0; i < 2; ++i)
    {
        // Child order and grid order both follow the document, so K1 is at index 0 and K2 at index
        // 1 in each list.
        EXPECT_EQ(grid->GetControl(i), container->GetChild(i));
        EXPECT_EQ(container->GetChild(i)->GetIdentifier(), i == 0 ? "K1" : "K2");
        EXPECT_EQ(container->GetChild(i)->GetChildCount(), 0);
    }
}
} // namespace
