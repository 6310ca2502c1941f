// The preset window's folder tree: folders built from the store (sorted,
// randomizer folders hidden, a nameless folder refused), their captions and
// counts with and without a filter, clicks and closing folders,
// its saved state, and presets dragged from the list onto a folder.
#include <gtest/gtest.h>

#include "framework/core/YException.h"
#include "tests/presets/PresetBrowserTestSupport.h"

namespace
{
const char* const kPresetTreeStore =
    "<Widenerpresets><preset name=\"Top pad\" value=\"1\"/>"
    "<Directory Name=\"beta\"><preset name=\"b1\" info=\"PAD info\" value=\"2\"/>"
    "<Directory Name=\"Inner\"><preset name=\"deep\" value=\"3\"/></Directory></Directory>"
    "<Directory Name=\"Alpha\"><preset name=\"a1\" value=\"4\"/></Directory>"
    "<Directory Name=\"gamma\"/>"
    "<Directory Name=\"randomizer\"><preset name=\"r Pad\" value=\"5\"/></Directory>"
    "<Directory Name=\"Randomizer Multi\"><preset name=\"m\" value=\"6\"/></Directory></Widenerpresets>";

std::string PresetTreeNames(const YPresetTree& node)
{
    std::string names;
    for (const YPresetTree* child : node.children)
    {
        names += child->name.ToStdString();
        if (!child->HasNoChildren())
            names += "(" + PresetTreeNames(*child) + ")";
        names += child->next ? " " : "";
    }
    return names;
}

using PresetTreeTest = PresetBrowserTest;

TEST_F(PresetTreeTest, FoldersAreSortedWithoutTheRandomizerWhoseCountsStillIncludeIt)
{
    FakePresetWindow& window = OpenBrowser(kPresetTreeStore);
    YPresetTree& root = *window.tree.GetRoot();
    EXPECT_EQ(PresetTreeNames(root), "Alpha beta(Inner) gamma");
    EXPECT_EQ(window.Folder("Inner")->level, 2);
    EXPECT_EQ(window.Folder("gamma")->previous, window.Folder("beta"));
    EXPECT_EQ(FindFolderNode(root, window.Folder("Inner")->element), window.Folder("Inner"));
    const struct
    {
        const char* filter;
        int32_t root, beta, inner, alpha, gamma;
    } cases[] = {
        {"", 6, 2, 1, 1, 0},
        // Name or info, any letter case; the randomizer's presets count.
        {"pad", 3, 1, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.filter);
        window.choice.filter = c.filter;
        window.Refresh();
        EXPECT_EQ(root.presetCount, c.root);
        EXPECT_EQ(window.Folder("beta")->presetCount, c.beta);
        EXPECT_EQ(window.Folder("Inner")->presetCount, c.inner);
        EXPECT_EQ(window.Folder("Alpha")->presetCount, c.alpha);
        EXPECT_EQ(window.Folder("gamma")->presetCount, c.gamma);
    }
    // A name that looks like markup is shown as typed.
    EXPECT_EQ(MakeFolderCaptionMarkup("A<b>", 3, true).ToStdString(), "<b>A&lt;b&gt;</b> <alpha value=120><i>(3)");
    EXPECT_EQ(MakeFolderCaptionMarkup("Leads", 0, false).ToStdString(), "Leads <alpha value=120><i>(0)");
}

TEST_F(PresetTreeTest, AFolderWithoutANameIsRefused)
{
    YXMLItem store;
    ParseInto(store, "<s><Directory Name=\"A\"><Directory/></Directory></s>");
    YPresetTree root;
    try
    {
        ReadPresetDirectory(root, store);
        FAIL() << "no exception";
    }
    catch (const YException& failure)
    {
        EXPECT_NE(failure.GetMessage().ToStdString().find("Could not find required attribute"), std::string::npos);
    }
}

TEST_F(PresetTreeTest, ClicksAndClosingMoveTheCurrentFolder)
{
    FakePresetWindow& window = OpenBrowser(kPresetTreeStore);
    YPresetTreeControl& tree = window.tree;
    events_.Watch(tree);
    tree.SetFocus();
    // Rows: Root, Alpha, beta, Inner, gamma.
    Click(TreeRow(3));
    Deliver();
    EXPECT_EQ(tree.GetCurrentItem(), window.Folder("Inner"));
    EXPECT_EQ(events_.selections, 1);
    // Closing beta moves the current folder there and reports it, so the
    // window can show that folder's presets.
    tree.ToggleOpen(window.Folder("beta"));
    Deliver();
    EXPECT_EQ(tree.GetCurrentItem(), window.Folder("beta"));
    EXPECT_EQ(events_.selections, 2);
    // Auto-open: a click leaves only the way to the folder open.
    tree.SetAutoExpand(true);
    tree.SetBranchOpen(tree.GetRoot(), true, true);
    Click(TreeRow(3));
    EXPECT_EQ(tree.GetCurrentItem(), window.Folder("Inner"));
    Click(TreeRow(1));
    EXPECT_EQ(tree.GetCurrentItem(), window.Folder("Alpha"));
    EXPECT_FALSE(HasAnyFlag(window.Folder("beta")->flags, YListItemFlag::Open));
    EXPECT_TRUE(HasAnyFlag(tree.GetRoot()->flags, YListItemFlag::Open));
}

TEST_F(PresetTreeTest, SavedStateFindsTheDeepestFolderLeftAndAutoOpenClosesTheRest)
{
    FakePresetWindow& window = OpenBrowser(kPresetTreeStore);
    YPresetTreeControl& tree = window.tree;
    tree.SetCurrentItem(window.Folder("Inner"), false);
    YXMLItem state("tree");
    tree.SaveState(state);
    // Inner is renamed in the store; the tree is built again.
    window.Folder("Inner")->element->SetAttribute("Name", "Soft");
    RebuildPresetTree(tree, folders_.manager_.GetStoreRoot());
    window.Show(tree.GetRoot());
    tree.LoadState(state);
    EXPECT_EQ(tree.GetCurrentItem(), window.Folder("beta"));

    tree.SetCurrentItem(window.Folder("Soft"), false);
    tree.SaveState(state);
    tree.SetAutoExpand(true);
    tree.LoadState(state);
    EXPECT_EQ(tree.GetCurrentItem(), window.Folder("Soft"));
    EXPECT_FALSE(HasAnyFlag(window.Folder("beta")->flags, YListItemFlag::Open));
}

TEST_F(PresetTreeTest, APresetDroppedOnAFolderMovesThereAndTheTreeShowsTheWindowsFolderAgain)
{
    FakePresetWindow& window = OpenBrowser(kPresetTreeStore);
    window.list.SetItemMovable(true);
    ListEventRecorder moves;
    moves.WatchMoves(window.list);
    // The root lists "Top pad" alone; it is dragged over Alpha, then gamma.
    ASSERT_EQ(window.Listed(), std::vector<std::string>{"Top pad"});
    Mouse(YMessageKind::LeftDown, ListRow(0));
    Mouse(YMessageKind::MouseMove, ListRow(0), YModifier::LeftButton);
    Mouse(YMessageKind::MouseMove, TreeRow(1), YModifier::LeftButton);
    EXPECT_EQ(window.tree.GetCurrentItem(), window.Folder("Alpha"));
    Mouse(YMessageKind::MouseMove, TreeRow(4), YModifier::LeftButton);
    EXPECT_EQ(window.tree.GetCurrentItem(), window.Folder("gamma"));
    Mouse(YMessageKind::LeftUp, TreeRow(4));
    Deliver();
    EXPECT_TRUE(moves.moved.empty());
    EXPECT_EQ(window.dragRefreshes, 1);
    EXPECT_EQ(window.tree.GetCurrentItem(), window.tree.GetRoot());
    EXPECT_TRUE(window.Listed().empty());
    YXMLItem saved;
    ParseInto(saved, folders_.Store());
    YXMLItem* gamma = saved.FindSubItemWithAttribute("Directory", "Name", "gamma");
    ASSERT_NE(gamma, nullptr);
    ASSERT_EQ(gamma->SubItems().Count(), 1);
    EXPECT_EQ(gamma->SubItems()[0]->GetAttributeWithDefault("name", "").ToStdString(), "Top pad");
    EXPECT_FALSE(saved.FindSubItem("preset"));

    // Dropped on its own folder, a preset goes to its end; below the last
    // folder nothing is accepted.
    window.Show(window.Folder("beta"));
    ASSERT_EQ(window.Listed(), std::vector<std::string>{"b1"});
    folders_.manager_.GetStoreRoot().FindSubItemWithAttribute("Directory", "Name", "beta")->AddSubItem("x");
    window.Refresh();
    Mouse(YMessageKind::LeftDown, ListRow(0));
    Mouse(YMessageKind::MouseMove, ListRow(0), YModifier::LeftButton);
    Mouse(YMessageKind::LeftUp, TreeRow(2));
    const YXMLItem& beta = *window.Folder("beta")->element;
    EXPECT_EQ(beta.SubItems()[beta.SubItems().Count() - 1]->GetAttributeWithDefault("name", "").ToStdString(), "b1");
    EXPECT_EQ(window.tree.AcceptDrop(&window.list, YPoint{40, 7 * 16 + 8}), 0);
}
} // namespace
