/*
 * Checks how spacers, wrapping texts, panels and tabbed containers size themselves, switch pages
 * and report changes. The simple widgets are built on the stack and queried directly. Tests that
 * count change notifications attach a counter first, trigger the change and then call Deliver(),
 * since the notifications are posted rather than sent at once. The tabbed container is driven
 * through its tab set, and the result is read from the visibility of its pages. The last test
 * takes another route: creators are registered, a description is parsed and loaded into a plain
 * control, and the children this produces are examined.
 */
#include <gtest/gtest.h>

#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutSwitch.h"
#include "gui/control/xml/YXmlCreators.h"
#include "gui/widgets/YContainerWithTabSet.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSpacer.h"
#include "gui/widgets/YStaticMultiLine.h"
#include "gui/widgets/YWidgetXmlCreators.h"
#include "tests/gui/control/xml/XmlTestSupport.h"
#include "tests/gui/widgets/ContainerTestSupport.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/support/WidgetServicesTestSupport.h"

namespace
{
TEST(YSpacer, TakesItsSizeAndDoesNotStretch)
{
    YSpacer spacer(nullptr, "spacer", YSize{8, 6});
    EXPECT_EQ(spacer.GetControlType(), YControlType::Empty);
    EXPECT_EQ(spacer.GetMinimalClientSize(), (YSize{8, 6}));
    // A ratio of zero in both directions keeps the layout from giving the spacer extra room beyond
    // its 8 by 6.
    EXPECT_EQ(spacer.GetLayoutRatio(), (YPoint{0, 0}));
}

// The single-line bit (16) is dropped, the others stay.
TEST(YStaticMultiLine, WrapsWhateverTextFlagsItIsGiven)
{
    // Pairs of given and expected flags. 24 is 16 + 8 and becomes 8, 25 is 16 + 8 + 1 and becomes
    // 9, and 16 alone becomes 0. Values without that bit, such as 8 and 0, pass unchanged.
    const std::pair<uint8_t, uint8_t> flags[] = {{24, 8}, {8, 8}, {25, 9}, {16, 0}, {0, 0}};
    for (auto [given, expected] : flags)
    {
        YStaticMultiLine text(nullptr, "Text", "Some words", given);
        // The cast to int makes a failure print the number, since a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(text.GetContentPtr()->GetData()->textFlags, expected) << int(given);
        EXPECT_EQ(text.GetContentPtr()->GetText(), "Some words");
        EXPECT_EQ(text.GetLayoutRatio(), (YPoint{100, 100}));
        EXPECT_FALSE(text.Flags().upperCase);
        EXPECT_EQ(text.GetControlType(), YControlType::Static);
    }
}

class ContainerWithTabSetTest : public ContainerWindowTest
{
};

// Panels and containers post their change notification from the hook; a
// plain control's hook posts nothing.
TEST_F(ContainerWithTabSetTest, PanelsPostTheirChangeFromTheNotifyHook)
{
    YPanel panel(nullptr, "Panel", true);
    YContainer container(nullptr, "Container");
    YControl plain(nullptr, "Plain");
    const struct
    {
        // Held by reference, so that the hook is called on the same object the counter watches,
        // with its own derived type.
        YControl& control;
        int posted;
    } cases[] = {{panel, 1}, {container, 1}, {plain, 0}};
    NotifyCounter counters[3];
    for (int i = 0; i < 3; ++i)
    {
        counters[i].Watch(cases[i].control.GetChangeEvent());
        cases[i].control.NotifyHook();
    }
    // One delivery serves all three controls, after every hook has run.
    Deliver();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(counters[i].count, cases[i].posted) << cases[i].control.GetIdentifier().ToStdString();
}

// The tab set at the top switches the pages of the container below; a null
// page gives a tab without page; the panel's change notification follows
// the tab set's.
TEST_F(ContainerWithTabSetTest, TheTabSetSwitchesThePages)
{
    auto* container = &root_->Make<YContainerWithTabSet>("Settings", true, false);
    root_->SetClientControl(container);
    YTabSet& tabs = container->GetTabSet();
    EXPECT_EQ(tabs.GetIdentifier(), "Settings");
    EXPECT_TRUE(tabs.IsFitAllButtons());
    EXPECT_TRUE(tabs.ArePopupsAllowed());
    // No vertical share: the tab strip keeps its height and leaves spare height to the pages.
    EXPECT_EQ(tabs.GetLayoutRatio().y, 0);
    EXPECT_EQ(tabs.GetHelp(), "<name>Tab selector</name> switches between subsections.");
    EXPECT_EQ(container->GetPages().GetIdentifier(), "SettingsPanel");
    EXPECT_EQ(container->GetPages().GetControlType(), YControlType::Empty);
    EXPECT_EQ(container->GetControlType(), YControlType::Panel);
    // Both flags are the reverse of those used above, and the pages container is now a Panel
    // instead of Empty.
    YContainerWithTabSet panels(nullptr, "Other", false, true);
    EXPECT_EQ(panels.GetPages().GetControlType(), YControlType::Panel);

    // The pages are made as children of the pages container before they are handed to AddPage(),
    // which ties each one to its tab.
    auto* first = &container->GetPages().Make<ProbeControl>("First", YRect{0, 0, 49, 29});
    auto* second = &container->GetPages().Make<ProbeControl>("Second", YRect{0, 0, 69, 19});
    container->AddPage(YContent::FromText("One"), first);
    container->AddPage(YContent::FromText("Two"), second);
    YTabSet::Button& none = container->AddPage(YContent::FromText("Three"), nullptr);
    EXPECT_EQ(none.GetPage(), nullptr);
    EXPECT_EQ(tabs.GetTabCount(), 3);
    // Three tabs but only two switched controls: the tab with the null page adds nothing to the
    // switch. Tab indexes and switch indexes therefore need not agree.
    EXPECT_EQ(container->GetPageSwitch().GetControlCount(), 2);
    NotifyCounter changes;
    changes.Watch(container->GetChangeEvent());
    Show();
    // The first page is visible without any selection made by the test.
    EXPECT_TRUE(first->Flags().visible);
    EXPECT_FALSE(second->Flags().visible);
    // Index 1 is the tab "Two". The checks wait for Deliver() so that the queued effects of the
    // selection have taken place.
    tabs.SetSelected(YIntLink::Value(1), true);
    Deliver();
    EXPECT_FALSE(first->Flags().visible);
    EXPECT_TRUE(second->Flags().visible);
    // The counter has been watching since before Show(), so showing the window and selecting a tab
    // must together give one change, not two.
    EXPECT_EQ(changes.count, 1);
}

// The GUI description rows: "multilinestatic" an empty wrapping text,
// "tabset" a tab set with all buttons fitted unless "fitallbuttons" says
// otherwise, its tabs from the "item" elements of "items".
TEST(ContainerXml, DescriptionsBuildTabSetsAndMultiLineStatics)
{
    // The creators must be registered before the load, because they turn the element names into
    // widgets.
    DescriptionManager manager({&RegisterWidgetXmlCreators});
    // The parsed tree is kept in a variable because loading also writes to it, which is checked
    // below. In the last tab set, 256 has all low 8 bits clear and so reads as false, although it
    // is not zero.
    const auto description = ParseXml(R"(<window>
          <multilinestatic id="Text" text="Long text"/>
          <tabset id="Fitted"><items><item text="One"/><item text="Two"/><other/><item text="Three"/></items></tabset>
          <tabset id="Scrolling" fitallbuttons="0"/>
          <tabset id="Odd" fitallbuttons="256"/>
        </window>)");
    YControl window(nullptr, "W");
    window.LoadFromXML(*description);
    // Stops the test here if a child is missing, since the lines below index the children without
    // checking.
    ASSERT_EQ(window.GetChildCount(), 4);
    auto* text = dynamic_cast<YStaticMultiLine*>(window.GetChild(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetContentPtr()->GetText(), "Long text");
    EXPECT_EQ(text->GetContentPtr()->GetData()->textFlags, 8);
    auto* fitted = dynamic_cast<YTabSet*>(window.GetChild(1));
    ASSERT_NE(fitted, nullptr);
    EXPECT_TRUE(fitted->IsFitAllButtons());
    // "items" has four children, but the "other" element is skipped without leaving a gap, so
    // "Three" is tab 2.
    ASSERT_EQ(fitted->GetTabCount(), 3);
    EXPECT_EQ(fitted->GetTab(2).GetCaption().GetText(), "Three");
    EXPECT_EQ(fitted->GetTab(0).GetPage(), nullptr);
    auto* scrolling = dynamic_cast<YTabSet*>(window.GetChild(2));
    ASSERT_NE(scrolling, nullptr);
    EXPECT_FALSE(scrolling->IsFitAllButtons());
    EXPECT_EQ(scrolling->GetTabCount(), 0);
    // A tab set without items gets an empty "items" element in its description.
    EXPECT_NE(description->SubItems()[2]->FindSubItem("items"), nullptr);
    // Only the low 8 bits of a flag count.
    EXPECT_FALSE(dynamic_cast<YTabSet*>(window.GetChild(3))->IsFitAllButtons());
}
} // namespace
