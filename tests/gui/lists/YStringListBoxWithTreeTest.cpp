// The grouped string list: folders from the parts of the entries' paths,
// the single list without folders, selection by key and the window's OK,
// Cancel and double click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "framework/core/YStringList.h"
#include "gui/lists/YStringListBoxWithTree.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YSplitter.h"
#include "tests/gui/lists/ListTestSupport.h"

namespace
{
// Holds one grouped list as the client control of the test window. Tests fill it through Add, lay
// it out, switch folders with OpenFolder and compare the result as plain texts from Outline and
// Rows. Switching needs the delivery inside OpenFolder, because the list follows the tree by
// notification.
class GroupedListTest : public TreeWindowTest
{
protected:
    // Each pair is a path and the key that identifies the entry later. The path is split at " - ":
    // the last part becomes the row's text, the parts before it the folders.
    YStringListBoxWithTree& Add(const std::vector<std::pair<std::string, int64_t>>& entries)
    {
        grouped_ = Place(&root_->Make<YStringListBoxWithTree>("Grouped", "Global"), YRect{0, 0, 199, 149});
        root_->SetClientControl(grouped_);
        // The inherited helpers work on tree_, so it is pointed at the tree inside the grouped
        // list.
        tree_ = &grouped_->GetTree();
        for (const auto& [path, key] : entries)
            grouped_->AddItemByPath(YString::FromUTF8Text(path.c_str()), " - ", key);
        return *grouped_;
    }
    // The tree below the root as "Folder(child, ...)" texts.
    static std::string Outline(const YTreeControlItem& item)
    {
        std::string text = item.GetText().ToStdString();
        // An item without children gives its bare text, so a tree without folders reads "Global"
        // and not "Global()".
        if (item.HasNoChildren())
            return text;
        text += "(";
        for (int32_t i = 0; i < item.children.Count(); ++i)
            text += (i ? "," : "") + Outline(*item.children[i]);
        return text + ")";
    }
    static std::vector<std::string> Rows(const YStringListBoxWithTree::StringList& list)
    {
        std::vector<std::string> rows;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            rows.push_back(list.GetItem(i)->GetText().ToStdString());
        return rows;
    }
    YTreeControlItem* Folder(const std::string& text) const { return Find(text); }
    // Makes the folder current as the user does; the list follows when the
    // notification is delivered.
    void OpenFolder(const std::string& text)
    {
        // With true the change is notified as a user's would be; without the delivery after it the
        // list would still show the previous folder.
        grouped_->GetTree().SetCurrentItem(Folder(text), true);
        Deliver();
    }

    YStringListBoxWithTree* grouped_ = nullptr;
};

TEST_F(GroupedListTest, PathPartsBecomeSharedFoldersInTheFormMetFirst)
{
    struct Case
    {
        std::vector<std::pair<std::string, int64_t>> entries;
        std::string outline;
        // The root is not counted: "Global(A,B(C))" has the three folders A, B and C.
        int32_t folders;
    } cases[] = {
        {{{"A - x", 1}, {"a - y", 2}, {"B - C - z", 3}}, "Global(A,B(C))", 3},
        // A leading separator leaves an empty first part: the entry is the root's.
        {{{" - Gain", 1}}, "Global", 0},
        // "A#B" as one part and A, B as two give one path key, one folder.
        {{{"A#B - x", 1}, {"A - B - y", 2}}, "Global(A#B)", 1},
        {{{"Gain", 1}, {"Pan", 2}}, "Global", 0},
        {{{"", 1}}, "Global", 0},
    };
    for (const Case& c : cases)
    {
        YStringListBoxWithTree& grouped = Add(c.entries);
        EXPECT_EQ(Outline(*grouped.GetTree().GetRoot()), c.outline) << c.outline;
        EXPECT_EQ(grouped.GetFolderCount(), c.folders) << c.outline;
        // Add makes a new control for the next case, so the old one is removed first. The checks
        // above are EXPECTs, which do not leave the loop before this line.
        delete grouped_;
    }
}

TEST_F(GroupedListTest, AFolderShowsOnlyItsOwnEntriesInTheOrderOfAdding)
{
    YStringListBoxWithTree& grouped =
        Add({{"Gain", 0}, {"A - x", 1}, {"B - C - z", 2}, {"a - y", 3}, {" - Pan", 4}, {"B - w", 5}});
    LayOut();
    EXPECT_TRUE(grouped.GetSplitter().Flags().visible);
    EXPECT_FALSE(grouped.GetSingleList().Flags().visible);
    // The tree's first item, the root, is current from the first display.
    EXPECT_EQ(Rows(grouped.GetList()), (std::vector<std::string>{"Gain", "Pan"}));
    // "a - y" joins "x" here although its folder is written in lower case and "B - C - z" was
    // added between them.
    OpenFolder("A");
    EXPECT_EQ(Rows(grouped.GetList()), (std::vector<std::string>{"x", "y"}));
    // "z" lies in the nested "C" and must not show up among the rows of "B".
    OpenFolder("B");
    EXPECT_EQ(Rows(grouped.GetList()), (std::vector<std::string>{"w"}));
    OpenFolder("C");
    EXPECT_EQ(Rows(grouped.GetList()), (std::vector<std::string>{"z"}));
}

TEST_F(GroupedListTest, WithoutFoldersOneListShowsEveryEntryAndTheFirstFolderSplitsTheView)
{
    YStringListBoxWithTree& grouped = Add({{"Gain", 7}, {"Pan", 8}, {"Width", 9}});
    LayOut();
    EXPECT_FALSE(grouped.GetSplitter().Flags().visible);
    EXPECT_EQ(root_->GetClientControl(), &grouped);
    // The grouped list stays the window's client control throughout; only its own client control
    // changes, from the single list to the splitter.
    EXPECT_EQ(grouped.GetClientControl(), &grouped.GetSingleList());
    EXPECT_EQ(&grouped.GetShownList(), &grouped.GetSingleList());
    EXPECT_EQ(Rows(grouped.GetSingleList()), (std::vector<std::string>{"Gain", "Pan", "Width"}));
    // Row 1 is "Pan", added with key 8: the result is the key given to Add, not the row number.
    grouped.GetSingleList().SetSelection(1, false);
    EXPECT_EQ(grouped.GetSelectedKey(), 8);

    // The list has already been laid out flat, so this checks a change of layout at run time and
    // not just the choice at the start.
    grouped.AddItemByPath("Comb - Delay", " - ", 10);
    LayOut();
    EXPECT_TRUE(grouped.GetSplitter().Flags().visible);
    EXPECT_EQ(grouped.GetClientControl(), &grouped.GetSplitter());
    EXPECT_EQ(&grouped.GetShownList(), &grouped.GetList());
}

TEST_F(GroupedListTest, SelectingByKeyShowsThatEntrysOwnRowEvenBesideAnEqualText)
{
    YStringListBoxWithTree& grouped =
        Add({{"Gain", 0}, {"Spectral - Bands", 1}, {"Spectral - Bands", 2}, {"Spectral - Low", 3}});
    LayOut();
    // Keys 1 and 2 share folder and text. Key 2 has to give row 1; a search by text would stop at
    // row 0.
    grouped.SelectItemByKey(2);
    EXPECT_EQ(grouped.GetTree().GetCurrentItem(), Folder("Spectral"));
    EXPECT_EQ(grouped.GetList().GetCurrentIndex(), 1);
    EXPECT_EQ(grouped.GetSelectedKey(), 2);
    grouped.SelectItemByKey(1);
    EXPECT_EQ(grouped.GetSelectedKey(), 1);

    // Remembers row 0, chosen by key 1. A failed selection has to leave both the folder and the
    // row as they were.
    const int32_t before = grouped.GetList().GetCurrentIndex();
    try
    {
        grouped.SelectItemByKey(42);
        // Reached only if nothing was thrown. FAIL returns from the test and throws no YException,
        // so the handler below cannot swallow it.
        FAIL() << "an unknown key must throw";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToStdString(), "Unknown item to set.");
    }
    EXPECT_EQ(grouped.GetTree().GetCurrentItem(), Folder("Spectral"));
    EXPECT_EQ(grouped.GetList().GetCurrentIndex(), before);
}

TEST_F(GroupedListTest, TheCurrentRowNumberStaysWithinTheNextFolderAndAnEmptyFolderHasNoKey)
{
    std::vector<std::pair<std::string, int64_t>> entries;
    for (int i = 0; i < 10; ++i)
        entries.push_back({"Many - m" + std::to_string(i), 100 + i});
    for (int i = 0; i < 3; ++i)
        entries.push_back({"Few - f" + std::to_string(i), 200 + i});
    entries.push_back({"Outer - Inner - deep", 300});
    YStringListBoxWithTree& grouped = Add(entries);
    LayOut();
    // Key 107 is the eighth entry of "Many", row 7. "Few" has the rows 0 to 2, so the row number
    // drops to 2 there, which is key 202.
    grouped.SelectItemByKey(107);
    EXPECT_EQ(grouped.GetList().GetCurrentIndex(), 7);
    OpenFolder("Few");
    EXPECT_EQ(grouped.GetList().GetCurrentIndex(), 2);
    EXPECT_EQ(grouped.GetSelectedKey(), 202);
    // A folder that holds only folders has no rows: no key, not 0.
    OpenFolder("Outer");
    EXPECT_EQ(grouped.GetList().GetCount(), 0);
    EXPECT_FALSE(grouped.HasSelectedItem());
    // Keys may be 0, as in other tests here, so "nothing selected" needs a value of its own.
    EXPECT_EQ(grouped.GetSelectedKey(), -1);
}

TEST_F(GroupedListTest, AddingAnEmptyPartListAddsNothing)
{
    YStringListBoxWithTree& grouped = Add({});
    YStringList parts;
    grouped.AddItem(parts, 5);
    EXPECT_EQ(grouped.GetEntryCount(), 0);
    parts.Add("Group");
    parts.Add("Name");
    grouped.AddItem(parts, 6);
    EXPECT_EQ(grouped.GetEntryCount(), 1);
    // AddItem changes its argument: it takes "Name" off as the entry's text and leaves "Group",
    // the folder path. A caller that reuses the list has to add a last part again.
    EXPECT_EQ(parts.Count(), 1); // the last part was taken off
}

TEST_F(GroupedListTest, TheWindowClosesWithOkOnADoubleClickOnlyOverARow)
{
    YStringListBoxWithTreeWindow window("Grouped", "Pick", "Global");
    window.AddItemByPath("Group - x", " - ", 1);
    window.AddItemByPath("Group - Sub - y", " - ", 2);
    EXPECT_FALSE(window.Flags().saveSubControlState);
    EXPECT_FALSE(window.Flags().autoSaveState);
    EXPECT_EQ(window.GetCaptionButtonSet() & 8, 0);
    ASSERT_NE(window.GetButtonBar().ok, nullptr);
    ASSERT_NE(window.GetButtonBar().cancel, nullptr);
    EXPECT_EQ(window.GetButtonBar().ok->GetIdentifier(), "okbutton");
    EXPECT_EQ(window.GetButtonBar().cancel->GetIdentifier(), "cancelbutton");
    // Returns without waiting for an answer, so the test can go on and read the modal result while
    // the window is open.
    window.ShowModalNoWait(root_.get());
    Deliver();

    // This is "Sub", whose one row "y" fills the list. The zero rows found at the root afterwards
    // then show that the list was emptied, not that it was never filled.
    window.GetTree().SetCurrentItem(window.GetTree().GetRoot()->children[0]->children[0], true);
    Deliver();
    ASSERT_EQ(window.GetList().GetCount(), 1);
    window.GetTree().SetCurrentItem(window.GetTree().GetRoot(), true);
    Deliver();
    ASSERT_EQ(window.GetList().GetCount(), 0);
    YOnClickParams click;
    // The handlers are called directly, without a mouse position. Over an empty list they must
    // leave the window open, as there is no row to return.
    window.GetList().GetLeftDoubleClickEvent().CallHandlers(click);
    EXPECT_EQ(window.GetModalResult(), YModalValue::None);

    window.GetTree().SetCurrentItem(window.GetTree().GetRoot()->children[0], true);
    Deliver();
    window.GetList().GetLeftDoubleClickEvent().CallHandlers(click);
    EXPECT_EQ(window.GetModalResult(), YModalValue::Ok);
    // The selection can still be read after the window has closed with OK.
    EXPECT_EQ(window.GetSelectedKey(), 1);
}
} // namespace
