// The list box's saved state (keyed by the rows' texts, case and accents
// ignored), its GUI description, its help text, and the two row types.
#include <gtest/gtest.h>

#include "framework/platform/YXMLItem.h"
#include "framework/platform/YXMLItemIterator.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/xml/YXmlLoader.h"
#include "gui/lists/YListXmlCreators.h"
#include "tests/gui/lists/ListTestSupport.h"
#include "tests/support/WidgetServicesTestSupport.h"

namespace
{
// Saves and restores list boxes through XML elements, and checks what a description, a help
// request and the string row type produce. Saving writes the current row's text as one attribute,
// and checks and marks as item elements; loading looks the texts up again, so rows may have moved
// in between. Layout comes before marks are compared, because the first layout of a
// multi-selection list marks its current row by itself. The helpers turn elements and flags into
// plain vectors, so that one comparison covers the values and their order.
class ListStateTest : public ListWindowTest
{
protected:
    YListBox* AddNamedList(const std::vector<std::string>& names)
    {
        // The list is 140 pixels high, room for eight rows of 16, so these short lists fit without
        // scrolling.
        YListBox* list = AddList(0, YRect{10, 10, 109, 149});
        for (const std::string& name : names)
            list->GetItemList()->Add(TextRow(name));
        return list;
    }
    static std::string Attribute(YXMLItem& element, const char* name)
    {
        // The default stands for a missing attribute, which keeps it apart from one that is
        // present but empty.
        return element.GetAttributeWithDefault(name, "<none>").ToStdString();
    }
    static std::vector<std::string> SavedItems(YXMLItem& element)
    {
        std::vector<std::string> items;
        YXMLItemIterator it(&element, "item");
        // Items are visited in the order of the element, so the result also pins the order in
        // which they were saved.
        while (YXMLItem* item = it.Next())
            items.push_back(Attribute(*item, "id") + " check=" + Attribute(*item, "check") +
                            " selected=" + Attribute(*item, "selected"));
        return items;
    }
    static std::vector<int32_t> Checks(const YListBox& list)
    {
        // Reads the flags directly, so a check stored in a row shows up whether or not the list
        // displays check boxes.
        std::vector<int32_t> checks;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            checks.push_back(StoredCheckStateOf(list.GetItem(i)->flags));
        return checks;
    }
};

// Lead is the current row but carries neither a check nor a mark, so it appears only in the
// "selected" attribute and has no item of its own. Bass is marked because the first layout
// selected row 0, and moving the current row to 1 left that mark in place.
TEST_F(ListStateTest, StateKeepsTheCurrentTextChecksAndSelectionByText)
{
    YListBox* list = AddNamedList({"Bass", "Lead", "", "Pad"});
    list->SetMultiSelect(true);
    list->SetItemChecks(true);
    LayOut();
    list->SetItemCheck(0, 2, false);
    // This row has a check worth saving but no text, so there is no key under which it could be
    // found again.
    list->SetItemCheck(2, 1, false);
    list->SetItemSelected(3, true, false);
    list->SetSelection(1, false);
    YXMLItem state("List");
    EXPECT_TRUE(list->SaveState(state));
    EXPECT_EQ(Attribute(state, "selected"), "Lead");
    // The row without a text is not kept.
    EXPECT_EQ(SavedItems(state), (std::vector<std::string>{"Bass check=2 selected=1", "Pad check=<none> selected=1"}));

    // Restored into rows in another order and case.
    YListBox* other = AddNamedList({"pad", "LEAD", "Strings", "bass"});
    other->SetMultiSelect(true);
    other->SetItemChecks(true);
    LayOut();
    events_.Watch(*other);
    // No saved item is called Strings; loading must reset this check to 0 rather than leave it,
    // since a state replaces the old checks.
    other->SetItemCheck(2, 1, false);
    other->LoadState(state);
    Deliver();
    EXPECT_EQ(other->GetCurrentIndex(), 1);
    EXPECT_EQ(Checks(*other), (std::vector<int32_t>{0, 0, 0, 2}));
    // The marks follow the texts: Bass and Pad were rows 0 and 3 and are now rows 3 and 0. The
    // mark is a property of the text, not of the position.
    EXPECT_EQ(Selected(*other), (std::vector<int32_t>{0, 3}));
    EXPECT_GE(events_.selections, 1);
}

// Both saved items fold to the same key, and the later check, 2, replaces the earlier 1. The first
// matching row uses the entry up, so the second and the accented third row are left at 0 although
// their texts match too.
TEST_F(ListStateTest, NamesDifferingOnlyInCaseShareOneEntryThatTheFirstRowTakes)
{
    // The escapes are the UTF-8 bytes of an a with two dots. A hex escape runs on over any hex
    // digits that follow; the "s" ends it here.
    YListBox* list = AddNamedList({"Bass", "bass", "B\xC3\xA4ss"});
    list->SetItemChecks(true);
    LayOut();
    YXMLItem state("List");
    YXMLItem* first = state.AddSubItem("item");
    first->SetAttribute("id", "BASS");
    first->SetAttribute("check", "1");
    YXMLItem* second = state.AddSubItem("item");
    second->SetAttribute("id", "bass");
    second->SetAttribute("check", "2");
    list->LoadState(state);
    EXPECT_EQ(Checks(*list), (std::vector<int32_t>{2, 0, 0}));
    // The first row that matches wins, even though row 1 has exactly this spelling.
    EXPECT_EQ(list->FindItemByText("bass"), 0);
    EXPECT_EQ(list->FindItemByText("BASS"), 0);
}

TEST_F(ListStateTest, APlainListKeepsOnlyItsCurrentRow)
{
    YListBox* list = AddNamedList({"One", "Two"});
    LayOut();
    // The check is written into the flags because this list has no check boxes. It must not reach
    // the state: without check boxes or multi-selection no items are saved.
    list->GetItem(0)->flags = WithStoredCheckState(list->GetItem(0)->flags, 1);
    list->SetSelection(1, false);
    YXMLItem state("List");
    list->SaveState(state);
    EXPECT_EQ(Attribute(state, "selected"), "Two");
    EXPECT_TRUE(SavedItems(state).empty());
}

// Finding no row for "Four" leaves the current row at 2, but it does not end the loading: the
// check on row 1 is still cleared, as the state has no item for it.
TEST_F(ListStateTest, AStateWhoseCurrentTextIsGoneStillClearsChecksAndMarks)
{
    YListBox* list = AddNamedList({"One", "Two", "Three"});
    list->SetItemChecks(true);
    LayOut();
    list->SetSelection(2, false);
    list->SetItemCheck(1, 1, false);
    YXMLItem state("List");
    state.SetAttribute("selected", "Four");
    list->LoadState(state);
    EXPECT_EQ(list->GetCurrentIndex(), 2);
    EXPECT_EQ(Checks(*list), (std::vector<int32_t>{0, 0, 0}));
}

// Row 0 is already current, and -1 and 3 lie just outside the three rows. Each call asks for a
// notice, yet none may arrive.
TEST_F(ListStateTest, SelectionOfTheCurrentOrAMissingRowChangesNothing)
{
    YListBox* list = AddNamedList({"One", "Two", "Three"});
    events_.Watch(*list);
    LayOut();
    for (int32_t index : {0, -1, 3})
        list->SetSelection(index, true);
    Deliver();
    EXPECT_EQ(list->GetCurrentIndex(), 0);
    EXPECT_EQ(events_.selections, 0);
}

TEST_F(ListStateTest, DescriptionsGiveOptionsRowsAndTheirFlags)
{
    // The element names must be known to the loader before the panel's children are read.
    AddXmlRows(&RegisterListXmlCreators);
    YXMLItem element("panel");
    YXMLItem* listElement = element.AddSubItem("listbox");
    listElement->SetAttribute("multiselect", "1");
    listElement->SetAttribute("itemheight", "20");
    listElement->SetAttribute("minvisiblerows", "3");
    listElement->SetAttribute("itemmovable", "1");
    listElement->SetAttribute("selected", "2");
    listElement->SetAttribute("checkboxes", "1");
    const struct
    {
        const char* text;
        const char* check;
        const char* enabled;
        const char* hascheckbox;
    } rows[] = {{"Alpha", "1", nullptr, nullptr}, {"Beta", "6", "0", nullptr}, {"Gamma", nullptr, nullptr, "0"}};
    for (const auto& row : rows)
    {
        YXMLItem* item = listElement->AddSubItem("item");
        item->SetAttribute("text", row.text);
        if (row.check)
            item->SetAttribute("check", row.check);
        if (row.enabled)
            item->SetAttribute("enabled", row.enabled);
        if (row.hascheckbox)
            item->SetAttribute("hascheckbox", row.hascheckbox);
    }
    root_->LoadChildrenFromXML(element, false);
    // The new list is the last child, whatever the window held before. The cast gives null for
    // another type, which the next line catches.
    auto* list = dynamic_cast<YListBox*>(root_->GetChild(root_->GetChildCount() - 1));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsMultiSelect());
    EXPECT_TRUE(list->IsItemMovable());
    EXPECT_TRUE(list->HasItemChecks());
    EXPECT_EQ(list->GetItemHeightSetting(), 20);
    EXPECT_EQ(list->GetMinVisibleRows(), 3);
    EXPECT_EQ(Texts(*list), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    // Row 2 can be chosen although the attribute stands on the list element, ahead of its items.
    EXPECT_EQ(list->GetCurrentIndex(), 2);
    LayOut();
    // The first layout selects the current row of a multi-selection list.
    EXPECT_EQ(Selected(*list), std::vector<int32_t>{2});
    // Takes away the mark that the layout added, so that the flags compared below are those from
    // the description alone.
    list->GetItem(2)->flags &= ~YListItemFlag::Selected;
    // A new row is enabled and has a check box. Compared for equality, the flags also show any bit
    // that should not be there: a check of 6 is stored as 2, "enabled" 0 leaves only the check box
    // flag, and "hascheckbox" 0 leaves only Enabled.
    EXPECT_EQ(list->GetItem(0)->flags, WithStoredCheckState(YListItemFlag::NewRow, 1));
    EXPECT_EQ(list->GetItem(1)->flags, WithStoredCheckState(YListItemFlag::HasCheckBox, 2));
    EXPECT_EQ(list->GetItem(2)->flags, YListItemFlag::Enabled);
    // Rows read from descriptions are single lines placed left and centred.
    EXPECT_EQ(YContentData::Of(list->GetItem(0)->content).alignment, YPlacement::LeftCenter);
    EXPECT_EQ(list->GetItem(0)->content.GetData()->textFlags, YContentRecord::kPlainTextFormat);
}

// A plain list has five sentences, movable rows add one and multi-selection adds two: 5 + 1 + 2 =
// 8.
TEST_F(ListStateTest, HelpNamesTheListAndItsGestures)
{
    const struct
    {
        bool multiSelect;
        bool movable;
        const char* name;
        size_t sentences;
    } cases[] = {{false, false, "Listbox", 5}, {false, true, "Listbox", 6}, {true, true, "Multi-selection listbox", 8}};
    for (const auto& c : cases)
    {
        YListBox* list = AddNamedList({});
        list->SetMultiSelect(c.multiSelect);
        list->SetItemMovable(c.movable);
        YXMLItem help("help");
        list->CollectHelpInfo(help);
        EXPECT_EQ(Attribute(help, "controlname"), c.name);
        EXPECT_EQ(help.SubItems().Count(), int32_t(c.sentences));
        delete list;
    }
}

// A data object that reports its deletion.
class Tracked : public YObject
{
public:
    explicit Tracked(bool& deleted) : deleted_(deleted) {}
    ~Tracked() override { deleted_ = true; }

private:
    // The destructor writes through this reference, so the flag must still exist when the object
    // is deleted.
    bool& deleted_;
};

// Texts are compared without case and accents, so "creme" finds the accented row 0 before the
// plain row 1. An empty text finds nothing.
TEST_F(ListStateTest, StringRowsFindTheirTextAndPaintOneLine)
{
    YListBoxT<YStringListBoxItem> list(nullptr, "Strings");
    // The list has no parent window here, so the style is handed to it directly.
    list.SetStyle(&style_);
    list.AddItem(std::make_unique<YStringListBoxItem>(YString::FromUTF8Text("Cr\xC3\xA8me")));
    list.AddItem(std::make_unique<YStringListBoxItem>("CREME"));
    list.AddItem(std::make_unique<YStringListBoxItem>("two\nlines"));
    EXPECT_EQ(list.FindItemByText("creme"), 0);
    EXPECT_EQ(list.FindItemByText(YString::FromUTF8Text("CR\xC3\x88ME")), 0);
    EXPECT_EQ(list.FindItemByText(""), -1);
    list.SelectByText("Two\nLines", false);
    EXPECT_EQ(list.GetCurrentIndex(), 2);
    const YContent content = list.GetItem(2)->GetContent();
    // The format makes the row a single line when painted, while the text itself keeps its line
    // break.
    EXPECT_EQ(content.GetData()->textFlags, YContentRecord::kPlainTextFormat);
    EXPECT_EQ(content.GetText().ToStdString(), "two\nlines");

    // This flag is declared after the list and so ends before it. The row that owns the object has
    // to be removed within the test, as happens below.
    bool ownedDeleted = false;
    auto owner = std::make_unique<YStringListBoxItem>("Owner");
    owner->data.SetObject(std::make_unique<Tracked>(ownedDeleted));
    list.AddItem(std::move(owner));
    auto valued = std::make_unique<YStringListBoxItem>("Valued");
    valued->data.SetValue(42);
    list.AddItem(std::move(valued));
    // Removing the row deletes the object it owns, and the following row moves from index 4 to 3
    // with its value intact.
    list.RemoveItemAt(3);
    EXPECT_TRUE(ownedDeleted);
    EXPECT_EQ(list.GetItem(3)->data.GetKind(), YListItemData::Value);
    EXPECT_EQ(list.GetItem(3)->data.GetValue(), 42);
}
} // namespace
