// The tree control's saved state (paths of texts, open and checked items,
// case and accents ignored) and its GUI description.
#include <gtest/gtest.h>

#include "framework/platform/YXMLItem.h"
#include "framework/platform/YXMLItemIterator.h"
#include "gui/lists/YListXmlCreators.h"
#include "tests/gui/lists/ListTestSupport.h"
#include "tests/support/WidgetServicesTestSupport.h"

namespace
{
// Builds a tree whose texts, nesting and one nameless folder cover the cases of saving and
// loading. PathIds and SetPath read and write the path elements of a state by hand, so each
// direction can be tested without the other, and States turns the whole tree into one text to
// compare.
class TreeStateTest : public TreeWindowTest
{
protected:
    // Root > Drums (Kick, Snare), Bass (Sub (Deep)), "" (Hidden), Pads.
    void BuildTree()
    {
        YTreeControlItem* root = AddTree()->GetRoot();
        YTreeControlItem* drums = Add(root, "Drums");
        Add(drums, "Kick");
        Add(drums, "Snare");
        Add(Add(Add(root, "Bass"), "Sub"), "Deep");
        Add(Add(root, ""), "Hidden");
        Add(root, "Pads");
    }
    static std::vector<std::string> PathIds(YXMLItem& element, const char* key)
    {
        std::vector<std::string> ids;
        YXMLItem* path = element.FindSubItem(key);
        // A marker text keeps a missing path element apart from one that exists but holds no
        // items, which gives an empty list.
        if (!path)
            return {"<no element>"};
        YXMLItemIterator it(path, "item");
        while (YXMLItem* id = it.Next())
            ids.push_back(id->GetAttributeWithDefault("id", "").ToStdString());
        return ids;
    }
    static void SetPath(YXMLItem& element, const char* key, const std::vector<std::string>& ids)
    {
        YXMLItem* path = element.AddSubItem(key);
        for (const std::string& id : ids)
            path->AddSubItem("item")->SetAttribute("id", YString::FromUTF8Text(id.c_str()));
    }
    // "text:open,check" for every item of the tree, depth first.
    std::string States() const
    {
        // Closed branches are walked too, so a state hidden from view still shows in the result.
        // Each entry ends with a space, the last one included.
        std::string states;
        std::vector<YTreeControlItem*> pending{tree_->GetRoot()};
        while (!pending.empty())
        {
            YTreeControlItem* item = pending.back();
            pending.pop_back();
            states += TextOf(item) + ":" + (item->IsOpen() ? "o" : "-") +
                      std::to_string(StoredCheckStateOf(item->flags)) + " ";
            // Children go onto the stack in reverse, so the first child is taken off first and the
            // order stays that of the tree. For no children the loop does not run.
            for (int32_t i = item->children.Count(); i-- > 0;)
                pending.push_back(item->children[i]);
        }
        return states;
    }
};

TEST_F(TreeStateTest, PathsNameTheTextsBelowTheRootAndResolveAsFarAsTheyMatch)
{
    BuildTree();
    const struct
    {
        const char* item;
        std::vector<std::string> saved;
        // False for the root, since no text lies below it to name it; its path element exists all
        // the same, without items.
        bool wrote;
    } saves[] = {
        {"Root", {}, false},
        {"Deep", {"Bass", "Sub", "Deep"}, true},
        {"Hidden", {"Hidden"}, true},
    };
    // "Hidden" is saved without the empty text of its parent. That path cannot lead back to it,
    // because "Hidden" is not a direct child of the root.
    for (const auto& c : saves)
    {
        SCOPED_TRACE(c.item);
        YXMLItem element("state");
        EXPECT_EQ(tree_->SaveItemPath(Find(c.item), element, "selected"), c.wrote);
        EXPECT_EQ(PathIds(element, "selected"), c.saved);
    }
    YXMLItem none("state");
    EXPECT_FALSE(tree_->SaveItemPath(nullptr, none, "selected"));
    // For a null item not even an empty path element is added, unlike for the root.
    EXPECT_EQ(none.SubItems().Count(), 0);

    const struct
    {
        std::vector<std::string> path;
        const char* found;
    } finds[] = {
        {{"bass", "SUB", "deep"}, "Deep"},
        {{"Drums", "Sn\xC3\xA1re"}, "Snare"},
        {{"Bass", "Nothing", "Deep"}, "Bass"},
        {{"Nothing"}, "Root"},
        {{}, "Root"},
        {{"", "Hidden"}, "Root"},
    };
    // Matching stops at the first text without a match and gives the item reached so far: "Bass",
    // "Nothing", "Deep" ends at "Bass", and "Deep" is not looked for any further. If the first
    // text already fails, the root is the answer.
    for (const auto& c : finds)
    {
        SCOPED_TRACE(c.found);
        YXMLItem element("state");
        SetPath(element, "selected", c.path);
        EXPECT_EQ(TextOf(tree_->FindItemByPath(element, "selected")), c.found);
    }
    // A missing path element is created empty.
    YXMLItem empty("state");
    EXPECT_EQ(TextOf(tree_->FindItemByPath(empty, "firstvisible")), "Root");
    EXPECT_NE(empty.FindSubItem("firstvisible"), nullptr);
}

TEST_F(TreeStateTest, StateRestoresOpenCheckedCurrentAndFirstVisibleItems)
{
    BuildTree();
    // With check boxes on, closed "Drums" is saved with its children, so the check of "Kick"
    // inside it can come back.
    tree_->SetItemChecks(true);
    LayOut();
    Find("Drums")->SetOpen(false);
    Find("Kick")->flags = WithStoredCheckState(Find("Kick")->flags, 1);
    Find("Deep")->flags = WithStoredCheckState(Find("Deep")->flags, 2);
    tree_->SetCurrentItem(Find("Sub"), false);
    YXMLItem state("Tree");
    EXPECT_TRUE(tree_->SaveState(state));
    EXPECT_EQ(PathIds(state, "selected"), (std::vector<std::string>{"Bass", "Sub"}));
    // The first visible item is the root, so its path element is there but empty.
    EXPECT_EQ(PathIds(state, "firstvisible"), std::vector<std::string>{});
    // A grayed check is kept as its own state.
    YXMLItem* deep = state.FindSubItemWithAttribute("item", "id", "Bass");
    ASSERT_NE(deep, nullptr);
    // State elements nest as the tree does; the item is reached through each of its ancestors.
    deep = deep->FindSubItemWithAttribute("item", "id", "Sub")->FindSubItemWithAttribute("item", "id", "Deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->GetAttributeWithDefault("check", "").ToStdString(), "2");

    // Clears the states and moves the current item away, so what is found after loading must come
    // from the saved state.
    tree_->ResetItemStates(tree_->GetRoot());
    tree_->SetCurrentItem(Find("Pads"), false);
    // Watching starts after the changes above, so the one selection counted below belongs to the
    // load, which moves from "Pads" back to "Sub".
    events_.Watch(*tree_);
    tree_->LoadState(state);
    Deliver();
    // The item without a text is neither kept nor found: it comes back closed.
    EXPECT_EQ(States(), "Root:o0 Drums:-0 Kick:o1 Snare:o0 Bass:o0 Sub:o0 Deep:o2 :-0 Hidden:-0 Pads:o0 ");
    EXPECT_EQ(TextOf(tree_->GetCurrentItem()), "Sub");
    EXPECT_EQ(events_.selections, 1);
}

TEST_F(TreeStateTest, OldFilesWithACheckOfOneLoadChecked)
{
    BuildTree();
    tree_->SetItemChecks(true);
    YXMLItem state("Tree");
    // The root's own state sits on the outer element, not on an item of its own.
    state.SetAttribute("open", "1");
    YXMLItem* pads = state.AddSubItem("item");
    // The ids differ from the texts in case and must still find their items.
    pads->SetAttribute("id", "PADS");
    pads->SetAttribute("check", "1");
    YXMLItem* drums = state.AddSubItem("item");
    drums->SetAttribute("id", "drums");
    drums->SetAttribute("check", "7");
    tree_->LoadState(state);
    EXPECT_EQ(StoredCheckStateOf(Find("Pads")->flags), 1);
    // 7 loads as 3, the value of its two lowest bits; 1 stays 1.
    EXPECT_EQ(StoredCheckStateOf(Find("Drums")->flags), 3);
    // Everything the state does not name is closed and unchecked.
    EXPECT_FALSE(Find("Bass")->IsOpen());
    // "Drums" is named in the state but without an open attribute, which counts as closed.
    EXPECT_FALSE(Find("Drums")->IsOpen());
}

TEST_F(TreeStateTest, ClosedItemsKeepTheirChildrenOnlyWithCheckBoxes)
{
    for (const bool checks : {false, true})
    {
        SCOPED_TRACE(checks);
        BuildTree();
        tree_->SetItemChecks(checks);
        Find("Drums")->SetOpen(false);
        Find("Snare")->flags = WithStoredCheckState(Find("Snare")->flags, 1);
        YXMLItem state("Tree");
        tree_->SaveState(state);
        YXMLItem* drums = state.FindSubItemWithAttribute("item", "id", "Drums");
        // Without check boxes a closed item is left out altogether, and the check set on "Snare"
        // is lost with it. With them the item is written together with its children.
        EXPECT_EQ(drums != nullptr, checks);
        if (drums)
        {
            EXPECT_NE(drums->FindSubItemWithAttribute("item", "id", "Snare"), nullptr);
        }
        // The next pass builds its own tree, so this one is removed first.
        delete tree_;
    }
}

TEST_F(TreeStateTest, SelectedAndFirstVisiblePathsNeverLeadToAHiddenRoot)
{
    const struct
    {
        bool showRoot;
        std::vector<std::string> selected;
        // A path that matches nothing leads to the root. With the root hidden the first item,
        // "Drums", takes its place, both as current and as first visible item; a path that does
        // match, such as "Bass", "Sub", is followed either way.
        const char* current;
        const char* firstVisible;
    } cases[] = {
        {true, {"Nothing"}, "Root", "Root"},
        {false, {"Nothing"}, "Drums", "Drums"},
        {false, {"Bass", "Sub"}, "Sub", "Drums"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(TextOf(nullptr) + (c.showRoot ? " shown root" : " hidden root"));
        BuildTree();
        tree_->SetShowRoot(c.showRoot);
        LayOut();
        YXMLItem state("Tree");
        state.SetAttribute("open", "1");
        SetPath(state, "selected", c.selected);
        // This path matches nothing in all the cases, so the first visible item depends on
        // showRoot alone.
        SetPath(state, "firstvisible", {"Nothing"});
        tree_->LoadState(state);
        tree_->Repaint();
        EXPECT_EQ(TextOf(tree_->GetCurrentItem()), c.current);
        EXPECT_EQ(TextOf(tree_->GetFirstVisibleItem()), c.firstVisible);
        delete tree_;
    }
}

TEST_F(TreeStateTest, AutoExpandLoadingClosesEveryBranch)
{
    BuildTree();
    tree_->SetAutoExpand(true);
    YXMLItem state("Tree");
    state.SetAttribute("open", "1");
    state.AddSubItem("item")->SetAttribute("id", "Drums");
    // The state asks for an open "Drums", and loading with auto expand on must still leave it
    // closed.
    state.SubItems()[0]->SetAttribute("open", "1");
    tree_->LoadState(state);
    EXPECT_FALSE(Find("Drums")->IsOpen());
    // Clicking an item opens its branch alone.
    LayOut();
    // "Bass" is opened from code first, so the click below has another branch to close.
    Find("Bass")->SetOpen(true);
    // With the branches closed, row 1 is "Drums", just below the root; the point lies on its text.
    Mouse(YMessageKind::LeftDown, TreePoint(1, 60));
    EXPECT_TRUE(Find("Drums")->IsOpen());
    EXPECT_FALSE(Find("Bass")->IsOpen());
}

TEST_F(TreeStateTest, DescriptionsBuildTheTreeAndMakeTheLastMarkedItemCurrent)
{
    // The creators have to be registered before the description is loaded, as they make the
    // control for the "treecontrol" element.
    AddXmlRows(&RegisterListXmlCreators);
    YXMLItem element("panel");
    YXMLItem* treeElement = element.AddSubItem("treecontrol");
    treeElement->SetAttribute("checkboxes", "1");
    treeElement->SetAttribute("showroot", "0");
    YXMLItem* root = treeElement->AddSubItem("item");
    root->SetAttribute("text", "Top");
    // Three items are marked as selected. Each mark replaces the one before it, so "Second", the
    // last, ends up current.
    root->SetAttribute("selected", "1");
    YXMLItem* first = root->AddSubItem("item");
    first->SetAttribute("text", "First");
    first->SetAttribute("selected", "1");
    // 6 comes back as check state 2, again the value of the two lowest bits.
    first->SetAttribute("check", "6");
    first->SetAttribute("open", "0");
    first->AddSubItem("item")->SetAttribute("text", "Inner");
    YXMLItem* second = root->AddSubItem("item");
    second->SetAttribute("text", "Second");
    second->SetAttribute("selected", "1");
    second->SetAttribute("enabled", "0");
    second->SetAttribute("hascheckbox", "0");
    root_->LoadChildrenFromXML(element, false);
    // Loading appends the control to the window's children, so it is the last one. The second load
    // below is read the same way.
    tree_ = dynamic_cast<YTreeControl*>(root_->GetChild(root_->GetChildCount() - 1));
    ASSERT_NE(tree_, nullptr);
    EXPECT_TRUE(tree_->HasItemChecks());
    EXPECT_FALSE(tree_->IsShowRoot());
    EXPECT_TRUE(tree_->OwnsRoot());
    // "Inner" is listed although "First" is closed, as States does not stop at closed items.
    EXPECT_EQ(States(), "Top:o0 First:-2 Inner:o0 Second:o0 ");
    EXPECT_EQ(TextOf(tree_->GetCurrentItem()), "Second");
    // The flags are compared as a whole: with enabled and hascheckbox set to 0, nothing but Open
    // may remain.
    EXPECT_EQ(Find("Second")->flags, YListItemFlag::Open);
    // Levels count from the root at 0: "First" has 1, "Inner" 2.
    EXPECT_EQ(Find("Inner")->level, 2);

    // "open" closes (or opens) everything below the root; no items: an empty root.
    YXMLItem bare("panel");
    bare.AddSubItem("treecontrol")->SetAttribute("open", "0");
    root_->LoadChildrenFromXML(bare, false);
    tree_ = dynamic_cast<YTreeControl*>(root_->GetChild(root_->GetChildCount() - 1));
    ASSERT_NE(tree_, nullptr);
    ASSERT_NE(tree_->GetRoot(), nullptr);
    EXPECT_TRUE(tree_->GetRoot()->HasNoChildren());
    EXPECT_EQ(TextOf(tree_->GetRoot()), "");
}

TEST_F(TreeStateTest, HelpDescribesTheTreeGestures)
{
    AddTree();
    YXMLItem help("help");
    tree_->CollectHelpInfo(help);
    EXPECT_EQ(help.GetAttributeWithDefault("controlname", "").ToStdString(), "Tree-control");
    // The count is exact, so adding or dropping an entry of the help needs a change here.
    EXPECT_EQ(help.SubItems().Count(), 5);
}
} // namespace
