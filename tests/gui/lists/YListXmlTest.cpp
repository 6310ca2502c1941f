// GUI descriptions of the list controls: the rows the list library adds to
// the loader, and how list boxes, trees, menus and menu bars read their items.
#include <iterator>
#include <string>

#include "gui/control/xml/YXmlLoader.h"
#include "gui/lists/YDirectoryTreeControl.h"
#include "gui/lists/YFileListBox.h"
#include "gui/lists/YFileSelector.h"
#include "gui/lists/YListBox.h"
#include "gui/lists/YListXmlCreators.h"
#include "gui/lists/YTreeControl.h"
#include "tests/gui/control/xml/XmlTestSupport.h"
#include "tests/gui/lists/MenuTestSupport.h"
#include "tests/support/WidgetServicesTestSupport.h"

namespace
{
using Loader = YControl::YXmlLoader;

// The list rows registered so far, each with what its control must be.
struct Row
{
    // The element name, written as it stands in a description.
    const char* element;
    // A plain function pointer, so the lambdas in the table cannot capture anything. Each casts
    // first and returns false for a control of another type before using it.
    bool (*built)(YControl&);
};

// Two tests depend on this table: one builds each element in it, the other adds its length to the
// expected number of loader rows. An element added to the list creators therefore needs an entry
// here.
const Row kRows[] = {
    {"listbox",
     [](YControl& c)
     {
         auto* list = dynamic_cast<YListBox*>(&c);
         return list && list->OwnsItems() && list->GetCount() == 0 && c.GetControlType() == YControlType::ListBox;
     }},
    {"treecontrol",
     [](YControl& c)
     {
         // A tree made without a description already has a root of its own, just one without
         // children.
         auto* tree = dynamic_cast<YTreeControl*>(&c);
         return tree && tree->OwnsRoot() && tree->GetRoot() && tree->GetRoot()->HasNoChildren();
     }},
    {"menubar",
     [](YControl& c)
     {
         auto* bar = dynamic_cast<YMenuBar*>(&c);
         return bar && bar->GetEntryCount() == 0 && bar->GetCurrentEntry() == -1 && !bar->IsMenuMode() &&
                c.GetControlType() == YControlType::MenuBar && c.GetLayoutRatio().y == 0;
     }},
    {"directorytree",
     [](YControl& c)
     {
         auto* tree = dynamic_cast<YDirectoryTreeControl*>(&c);
         return tree && tree->GetRootPath() == "/" && tree->GetItemHeightSetting() >= 18;
     }},
    {"filelistbox",
     [](YControl& c)
     {
         auto* list = dynamic_cast<YFileListBox*>(&c);
         return list && !list->ShowsFolders() && list->ShowsIcons() && list->GetCount() == 0;
     }},
    {"fileselector",
     [](YControl& c)
     {
         auto* selector = dynamic_cast<YFileSelector*>(&c);
         return selector && selector->GetSplitter() && !selector->GetFilters();
     }},
};

// Adding a row set only notes the function, so the count stays 0. The first look-up fills the
// table with 10 other rows and the 6 listed here, 16 together. The look-up also ignores case:
// "MenuBar" finds "menubar".
TEST(ListXml, TheListRowsJoinTheLayoutsOnTheFirstLookUp)
{
    Loader loader;
    loader.AddRowSet(&RegisterListXmlCreators);
    EXPECT_EQ(loader.GetElementCount(), 0);
    EXPECT_NE(loader.FindXmlCreator("MenuBar"), nullptr);
    EXPECT_EQ(loader.GetElementCount(), 10 + int32_t(std::size(kRows)));
}

TEST(ListXml, EachRowBuildsItsControlAsItsConstructorMakesIt)
{
    DescriptionManager manager({&RegisterListXmlCreators});
    for (const Row& row : kRows)
    {
        // Each row gets a fresh window, so its two controls are children 0 and 1.
        YControl window(nullptr, "W");
        LoadRowBothWays(window, row.element);
        ASSERT_EQ(window.GetChildCount(), 2) << row.element;
        // The same check runs on both children, so a control built within a layout must not differ
        // from one built directly.
        EXPECT_TRUE(row.built(*window.GetChild(0))) << row.element;
        EXPECT_TRUE(row.built(*window.GetChild(1))) << row.element;
        EXPECT_EQ(window.GetChild(1)->GetIdentifier(), "InLayout");
    }
}

// Only the low byte decides whether a row is enabled: 256 is 0x100 with a low byte of 0 and
// disables it, while 257 is 0x101 and leaves it enabled. A row without attributes is a plain new
// row.
TEST(ListXml, ListItemsTakeTheirFlagsFromTheLowByteOfEachAttribute)
{
    struct Case
    {
        const char* attribute;
        const char* value;
        YListItemFlag flags;
    };
    const Case cases[] = {
        {nullptr, nullptr, YListItemFlag::NewRow},
        {"check", "1", WithStoredCheckState(YListItemFlag::NewRow, 1)},
        {"check", "6", WithStoredCheckState(YListItemFlag::NewRow, 2)},
        {"enabled", "0", YListItemFlag::HasCheckBox},
        {"enabled", "256", YListItemFlag::HasCheckBox},
        {"enabled", "257", YListItemFlag::NewRow},
        {"hascheckbox", "0", YListItemFlag::Enabled},
        {"selected", "1", YListItemFlag::NewRow | YListItemFlag::Selected},
    };
    for (const Case& c : cases)
    {
        // A list without a parent is enough here, since the flags are read straight after loading
        // and no layout is needed.
        YListBox list(nullptr, "List");
        YXMLItem element("listbox");
        YXMLItem* item = element.AddSubItem("item");
        item->SetAttribute("text", "Row");
        if (c.attribute)
            item->SetAttribute(c.attribute, c.value);
        list.LoadFromXML(element);
        // The lines below read item 0, so the test must stop here if the row was not made.
        ASSERT_EQ(list.GetCount(), 1);
        // The flags are compared whole, so an attribute that changed a second flag would fail too.
        EXPECT_EQ(int(list.GetItem(0)->flags), int(c.flags)) << (c.attribute ? c.attribute : "none") << " " << c.value;
        EXPECT_EQ(list.GetItem(0)->GetText().ToStdString(), "Row");
    }
}

TEST(ListXml, AListSelectsItsRowSilentlyAndATreeWithoutItemsGainsAnEmptyOne)
{
    // This test has no fixture to provide the event processor. An existing one is kept, because it
    // is shared by the whole process.
    if (!GetGlobalEventProcessor())
        CreateGlobalEventProcessor();
    std::unique_ptr<YXMLItem> description =
        ParseXml("<listbox selected=\"1\" checkboxes=\"1\"><item text=\"A\"/><item text=\"B\"/></listbox>");
    YListBox list(nullptr, "List");
    NotifyRecorder selections;
    // Watching starts before the description is read, as the selection is made during the reading.
    selections.Watch(list.OnSelectionChange);
    list.LoadFromXML(*description);
    // Pending events have to be handled first; otherwise an empty recorder would prove nothing.
    GetGlobalEventProcessor()->ProcessEvents();
    EXPECT_EQ(list.GetCurrentIndex(), 1);
    EXPECT_TRUE(list.HasItemChecks());
    EXPECT_TRUE(selections.values.empty());

    YTreeControl tree(nullptr, "Tree");
    YXMLItem bare("treecontrol");
    tree.LoadFromXML(bare);
    ASSERT_NE(tree.GetRoot(), nullptr);
    EXPECT_TRUE(tree.GetRoot()->HasNoChildren());
    // The empty item is added to the description itself, so reading a tree without items changes
    // the element passed in.
    ASSERT_EQ(bare.SubItems().Count(), 1);
    EXPECT_EQ(bare.SubItems()[0]->GetName().ToStdString(), "item");
}

// Adds nothing to its base; it gives these tests a suite name of their own.
class MenuXmlTest : public MenuTest
{
};

// An item holding further items becomes a row with a sub-menu, at any depth shown here. An unknown
// icon does not stop the row from being read, an item without attributes still makes a row, with
// id 0, and negative ids are kept.
TEST_F(MenuXmlTest, MenuRowsComeFromItemsAndNestedItemsBecomeOwnedSubMenus)
{
    std::unique_ptr<YXMLItem> description = ParseXml(R"(<menu>
        <item text="Open" icon="load" id="7"/>
        <item text="Recent" icon="nosuchicon" columncount="2">
            <item text="a&lt;b" id="-3"/>
            <item text="Deeper"><item text="Inner" id="9"/></item>
        </item>
        <item/>
    </menu>)");
    YMenu menu;
    menu.LoadFromXML(*description);
    ASSERT_EQ(menu.GetCount(), 3);
    // The column count stands on the nested item, so the menu around it keeps its single column.
    EXPECT_EQ(menu.GetColumnCount(), 1);
    EXPECT_EQ(menu.GetItem(0)->id, 7);
    EXPECT_EQ(menu.GetItem(0)->GetSubMenu(), nullptr);
    EXPECT_EQ(menu.GetItem(2)->id, 0);
    YMenuItem& recent = *menu.GetItem(1);
    ASSERT_NE(recent.GetSubMenu(), nullptr);
    // The row owns its sub-menu, so nothing in the test has to delete it.
    EXPECT_TRUE(recent.OwnsSubMenu());
    YMenu& sub = *recent.GetSubMenu();
    // The element's list attributes apply to the sub-menu read from it.
    EXPECT_EQ(sub.GetColumnCount(), 2);
    ASSERT_EQ(sub.GetCount(), 2);
    EXPECT_EQ(sub.GetItem(0)->id, -3);
    ASSERT_NE(sub.GetItem(1)->GetSubMenu(), nullptr);
    EXPECT_EQ(sub.GetItem(1)->GetSubMenu()->GetItem(0)->id, 9);

    // The row with a sub-menu shows the arrow once the menu is measured.
    Open(menu);
    EXPECT_TRUE(menu.HasSubMenuColumn());
}

// The loop runs from 0 up to and including the limit and so nests one item more than allowed: a
// limit of 3 would give 4 levels. The reading must then throw rather than cut the menu short.
TEST_F(MenuXmlTest, NestingBeyondTheLimitFailsTheDescription)
{
    YXMLItem element("menu");
    YXMLItem* item = &element;
    for (int32_t i = 0; i <= YMenu::kMaxXmlNesting; ++i)
        item = item->AddSubItem("item");
    YMenu menu;
    EXPECT_THROW(menu.LoadFromXML(element), YException);
}

// Nested items decide the kind of entry: File gets a menu it owns, while Run has none and remains
// a command. Both are enabled without saying so.
TEST_F(MenuXmlTest, MenuBarItemsWithItemsOwnAMenuAndTheOthersAreCommands)
{
    std::unique_ptr<YXMLItem> description = ParseXml(R"(<window><menubar>
        <item text="File" minvisiblerows="5"><item text="New" id="1"/><item text="Quit" id="2"/></item>
        <item text="Run" alignment="left,top"/>
    </menubar></window>)");
    // Registered before the window is read, since the menu bar is an element the list library
    // adds.
    AddXmlRows(&RegisterListXmlCreators);
    owner_->LoadFromXML(*description);
    YMenuBar* bar = dynamic_cast<YMenuBar*>(owner_->GetChild(owner_->GetChildCount() - 1));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetEntryCount(), 2);
    YMenuBar::Item& file = *bar->GetEntry(0);
    ASSERT_NE(file.GetMenu(), nullptr);
    EXPECT_TRUE(file.OwnsMenu());
    EXPECT_TRUE(file.IsEnabled());
    EXPECT_EQ(file.GetMenu()->GetCount(), 2);
    // The attribute stands on the bar's item but applies to the menu made from it.
    EXPECT_EQ(file.GetMenu()->GetMinVisibleRows(), 5);
    EXPECT_EQ(file.content.GetText().ToStdString(), "File");
    YMenuBar::Item& run = *bar->GetEntry(1);
    EXPECT_EQ(run.GetMenu(), nullptr);
    EXPECT_TRUE(run.IsEnabled());
    // Measuring centres every caption, whatever the description said.
    bar->MeasureEntries(20);
    EXPECT_EQ(YContentData::Of(run.content).alignment, YPlacement::CenterCenter);
}
} // namespace
